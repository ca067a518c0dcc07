/*
 * Owns the SDL window, its renderer and the open game controllers, and turns SDL events into the
 * input system's touches and named keys. open() must succeed before anything is drawn;
 * pumpEvents() then drains the event queue and reports whether to go on. Mouse and fingers both
 * become touches, while pad buttons, triggers and the left stick become keys that start with "pad
 * ". Each pad keeps the set of keys it holds, which is what turns a stream of axis values into
 * single presses and releases.
 */
#include "engine/platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/render/svg_raster.h"

namespace eng {

namespace {
// Key names are SDL's in lower case, so "Left Shift" becomes "left shift". The lambda takes
// unsigned char because tolower is undefined for negative values.
std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

// SDL's name lookups return null for a button or axis they do not know, and a null must not reach
// the string concatenation.
std::string padKey(const char* name) { return std::string("pad ") + (name ? name : "?"); }

// A stick or trigger counts as a button once pushed past this, and lets go below the lower one.
constexpr int kAxisOn = 16000;
// The gap stops a stick resting near the threshold from chattering: 17000 presses, 12000 keeps the
// key held, and 8000 lets it go.
constexpr int kAxisOff = 9000;
}  // namespace

namespace {
bool envSet(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}
}  // namespace

// Reads just the environment, so it can be asked before SDL's video is started.
bool SdlWindow::displayNamed() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER"); }

// Needs SDL's video running, since there is no current driver before that. A driver named in
// SDL_VIDEODRIVER counts even when it is "offscreen" or "dummy", because it was asked for.
bool SdlWindow::realDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name.empty() || SDL_GetNumVideoDisplays() < 1) return false;
    return envSet("SDL_VIDEODRIVER") || (name != "offscreen" && name != "dummy");
}

SdlWindow::~SdlWindow() {
    for (auto& pad : pads_) SDL_GameControllerClose(pad.controller);
    // The renderer draws into the window, so it goes first.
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
    // Without an accelerated renderer, the software one is tried before giving up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // From here on drawing uses kScreenWidth by kScreenHeight units, which SDL scales to the
    // window with its proportions kept. SDL converts mouse event positions to the same units, so
    // pumpEvents() passes them on unchanged.
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    return true;
}

int SdlWindow::addPadMappings(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return -1;  // no such file: nothing to add
    // The final 1 makes SDL close rw. The result is the number of mappings added, or -1 on
    // failure.
    return SDL_GameControllerAddMappingsFromRW(rw, 1);
}

void SdlWindow::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    // A device index shifts as pads come and go, but the instance id stays with the connection, so
    // pads are stored and looked up by id. A pad already open is left alone, which lets open() and
    // the device-added event both report it.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (auto& pad : pads_)
        if (pad.id == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(index)) pads_.push_back({c, id, {}});
}

void SdlWindow::closeController(int instanceId, InputSystem& input) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->id != instanceId) continue;
        // A pad that is gone sends no more releases, so the keys it held are let go here or they
        // would stay down.
        for (const auto& key : it->held) input.keyUp(key);
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
        return;
    }
}

void SdlWindow::padKeyChange(int instanceId, const std::string& key, bool down, InputSystem& input) {
    for (auto& pad : pads_) {
        if (pad.id != instanceId) continue;
        // An axis reports each small movement; comparing with the held state lets through just the
        // changes.
        bool was = pad.held.count(key) > 0;
        if (down == was) return;
        if (down) pad.held.insert(key);
        else pad.held.erase(key);
        // Two pads holding the same button count as one until both let go.
        bool other = false;
        for (const auto& p : pads_)
            if (&p != &pad && p.held.count(key)) other = true;
        if (!other) {
            if (down) input.keyDown(key);
            else input.keyUp(key);
        }
        return;
    }
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void SdlWindow::setFullscreen(bool on) {
    // With no window the flag stays as it was, so it does not claim a mode that was never set.
    if (on == fullscreen_ || !window_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::setVsync(bool on) {
    if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    // 0 means the rate is not known; SDL also reports 0 for an unspecified rate.
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::setIcon(const std::string& svgFile) {
    std::string error;
    Bitmap icon = rasteriseSvgFile(svgFile, 128, 128, {SvgFit::Contain, AlphaMode::Straight}, &error);
    if (!error.empty() || icon.placeholder || !window_) return;
    // The surface borrows the bitmap's pixels instead of copying them, so icon must outlive it.
    // The pitch is in bytes: 128 pixels of 4 bytes make 512.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.w, icon.h, 32, icon.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

float SdlWindow::pixelScale() const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return 1.f;
    // The smaller ratio is the one that fits: output twice as wide but 1.5 times as high as the
    // logical screen gives 1.5.
    return std::min(float(w) / kScreenWidth, float(h) / kScreenHeight);
}

bool SdlWindow::pumpEvents(InputSystem& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Quitting returns at once and leaves later events in the queue.
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) focused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) focused_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes up mouse events from touches. They are skipped because the finger
                // cases below already handle them, and one tap would otherwise count twice.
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
                // The mouse is touch 0, so fingers are shifted up by one: fingerId 85 becomes 85 %
                // 80 + 1 = 6.
                int id = 1 + int(e.tfinger.fingerId % 80);
                if (e.type == SDL_FINGERDOWN) input.touchDown(id, {lx, ly});
                else if (e.type == SDL_FINGERMOTION) input.touchMove(id, {lx, ly});
                else input.touchUp(id);
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    // Holding the shortcut toggles once, and its key press is not passed to the
                    // game.
                    if (!e.key.repeat) toggleFullscreen();
                    break;
                }
                if (e.key.repeat) break;
                input.keyDown(keyName(k));
                break;
            }
            case SDL_KEYUP: input.keyUp(keyName(e.key.keysym.sym)); break;
            // Here `which` is a device index, while in the removal, button and axis events it is
            // an instance id.
            case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which, input); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                padKeyChange(e.cbutton.which,
                             padKey(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button))),
                             e.type == SDL_CONTROLLERBUTTONDOWN, input);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                auto axis = SDL_GameControllerAxis(e.caxis.axis);
                int v = e.caxis.value;
                // The key's present state picks the threshold: the lower one to stay held, the
                // higher one to become held. An unknown pad reads as not held, and padKeyChange()
                // then finds no pad to change.
                auto edge = [&](const std::string& key, int signedValue) {
                    bool was = false;
                    for (auto& pad : pads_)
                        if (pad.id == e.caxis.which) was = pad.held.count(key) > 0;
                    padKeyChange(e.caxis.which, key, was ? signedValue > kAxisOff : signedValue > kAxisOn, input);
                };
                if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    edge(padKey(SDL_GameControllerGetStringForAxis(axis)), v);
                } else if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    // Both directions are updated from each reading: at 20000 "right" goes down,
                    // while "left" sees -20000 and is released if it was held.
                    edge("pad leftstick right", v);
                    edge("pad leftstick left", -v);
                } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    edge("pad leftstick down", v);
                    edge("pad leftstick up", -v);
                }
                break;
            }
            default: break;
        }
    }
    return true;
}

}  // namespace eng
