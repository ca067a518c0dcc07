#pragma once
// The desktop window: a resizable SDL window with a renderer whose 1280 x 720 logical screen
// is letterboxed into any window size, crisp on high-DPI screens. Events become input: the
// mouse is touch 0, fingers are real touches, keys and a game controller are mapped as
// docs/controls.md says: keys by SDL's names, every connected pad's buttons as "pad ..." keys
// (InputSystem turns both into actions). F11 and Alt+Enter toggle fullscreen.

#include <set>
#include <string>
#include <vector>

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

    // Whether the environment names a display (X11, Wayland, or a video driver chosen through
    // SDL_VIDEODRIVER); before SDL_Init, so that SDL does not go looking.
    static bool displayNamed();
    // Whether SDL reached a real display: an offscreen or dummy video driver counts only when
    // chosen through SDL_VIDEODRIVER; after SDL_Init.
    static bool realDisplay();
    // False (with error()) when no window can be opened.
    bool open(const std::string& title, int width, int height, bool fullscreen);
    // Adds the pad mappings of a gamecontrollerdb.txt; the number added, -1 when the file is
    // missing or unreadable. Call before open() so that pads present at start use them.
    static int addPadMappings(const std::string& file);
    // The window's icon, from an SVG file (nothing happens when it cannot be drawn).
    void setIcon(const std::string& svgFile);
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
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Waits for the display's refresh on present (when the renderer can).
    void setVsync(bool on);
    // The display's refresh rate in Hz; 0 when unknown.
    int refreshRate() const;
    const std::string& error() const { return error_; }

private:
    void openController(int index);
    void closeController(int instanceId, InputSystem& input);
    void padKeyChange(int instanceId, const std::string& key, bool down, InputSystem& input);
    struct Pad {
        SDL_GameController* controller;
        int id;                      // the joystick's instance id
        std::set<std::string> held;  // its "pad ..." keys that are down
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Pad> pads_;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool mouseDown_ = false;
    std::string error_;
};

}  // namespace eng
