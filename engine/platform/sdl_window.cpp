#include "engine/platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"

namespace eng {

namespace {
std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}
}  // namespace

SdlWindow::~SdlWindow() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open(const std::string& title, int width, int height, bool fullscreen) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = fullscreen;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) { openController(i); break; }
    return true;
}

void SdlWindow::openController(int index) {
    if (controller_) return;
    controller_ = SDL_GameControllerOpen(index);
}

void SdlWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

float SdlWindow::pixelScale() const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return 1.f;
    return std::min(float(w) / kScreenWidth, float(h) / kScreenHeight);
}

bool SdlWindow::pumpEvents(InputSystem& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) focused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) focused_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                input.touchDown(0, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) input.touchMove(0, {float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                input.touchUp(0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                float lx = 0, ly = 0;
                SDL_RenderWindowToLogical(renderer_, int(e.tfinger.x * w), int(e.tfinger.y * h), &lx, &ly);
                int id = 1 + int(e.tfinger.fingerId % 80);
                if (e.type == SDL_FINGERDOWN) input.touchDown(id, {lx, ly});
                else if (e.type == SDL_FINGERMOTION) input.touchMove(id, {lx, ly});
                else input.touchUp(id);
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    if (!e.key.repeat) toggleFullscreen();
                    break;
                }
                if (e.key.repeat) break;
                input.pressKey(keyName(k));
                break;
            }
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                input.releaseKey(keyName(k));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                    SDL_GameControllerClose(controller_);
                    controller_ = nullptr;
                    input.holdHalf(InputSystem::Half::Left, false);
                    input.holdHalf(InputSystem::Half::Right, false);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                auto b = e.cbutton.button;
                if (b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
                    input.holdHalf(InputSystem::Half::Left, down);
                } else if (b == SDL_CONTROLLER_BUTTON_X || b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
                    input.holdHalf(InputSystem::Half::Right, down);
                } else if (b == SDL_CONTROLLER_BUTTON_START) {
                    if (down) input.keyDown("escape");
                    else input.keyUp("escape");
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    bool held = e.caxis.value > 12000;
                    if (held != triggerHeld_) input.holdHalf(InputSystem::Half::Right, held);
                    triggerHeld_ = held;
                }
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace eng
