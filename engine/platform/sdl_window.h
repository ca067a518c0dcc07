#pragma once
// The desktop window: a resizable SDL window with a renderer whose 1280 x 720 logical screen
// is letterboxed into any window size, crisp on high-DPI screens. Events become input: the
// mouse is touch 0, fingers are real touches, keys and a game controller are mapped as
// docs/controls.md says. F11 and Alt+Enter toggle fullscreen.

#include <string>

struct SDL_Window;
struct SDL_Renderer;
typedef struct _SDL_GameController SDL_GameController;

namespace eng {

class InputSystem;

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (with error()) when no window can be opened.
    bool open(const std::string& title, int width, int height, bool fullscreen);
    SDL_Renderer* renderer() const { return renderer_; }
    // Output pixels per logical pixel of the letterboxed screen (2 on a high-DPI screen at
    // double size); it changes when the window is resized or goes fullscreen.
    float pixelScale() const;
    // Handles pending events. False once the player has closed the window.
    bool pumpEvents(InputSystem& input);
    // The window has the player's attention (the game's clock stops while it does not).
    bool focused() const { return focused_; }
    void present();
    void toggleFullscreen();
    const std::string& error() const { return error_; }

private:
    void openController(int index);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool mouseDown_ = false;
    bool triggerHeld_ = false;
    std::string error_;
};

}  // namespace eng
