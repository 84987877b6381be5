#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/display/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class FrameLoop;
class Stage;

// The desktop front of a stage: an SDL2 window that shows the stage's surface
// after every render (uploading only the redrawn regions) and feeds the
// user's input into the stage's input functions:
// - the left mouse button stands in for a finger (press, move, release; the
//   pointer leaving the window rolls out);
// - the wheel with Ctrl held is a pinch zoom (each notch 10 %), with Shift a
//   two-finger turn (each notch 5 degrees); the gesture ends when the key is
//   released; the plain wheel is "mouseWheel";
// - keys become "keyDown"/"keyUp" with the runtime's key codes; Escape, and
//   Backspace while no text entry is active, are the back key;
// - typed text goes to Stage::textInput while text entry is active.
// The window follows the stage's size and orientation requests, staying on
// its display, and resizing the window resizes the stage. Closing it quits the frame loop (closeRequested
// may be connected instead).
class StageWindow {
public:
    struct Options {
        std::string title = "Brisola Mobile";
        bool resizable = true;
        // Window pixels per stage pixel.
        double scale = 1;
        // Create the window hidden (tests on the offscreen driver).
        bool hidden = false;
    };

    StageWindow(std::shared_ptr<Stage> stage, FrameLoop* loop = nullptr);
    StageWindow(std::shared_ptr<Stage> stage, FrameLoop* loop, Options options);
    ~StageWindow();
    StageWindow(const StageWindow&) = delete;
    StageWindow& operator=(const StageWindow&) = delete;

    // Opens the window; false (with lastError()) when SDL has no display.
    // SDL's offscreen and dummy drivers count as no display unless
    // SDL_VIDEODRIVER names them.
    bool open();
    void close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& lastError() const { return error_; }

    // Handles the pending SDL events (also run at every turn of the frame loop).
    void pumpEvents();
    // Handles one event (public for tests).
    void handleEvent(const SDL_Event& event);
    // Shows the stage's current picture.
    void present();
    // The window's current picture, as 0xAARRGGBB rows (for checks).
    std::vector<uint32_t> readPixels(int& width, int& height);

    // Emitted when the user closes the window. Without listeners the frame
    // loop quits.
    Signal<> closeRequested;

    // The runtime's key code for an SDL key (0: none).
    static uint32_t keyCodeFor(int sdlKey, bool textInputActive);

    // Tells Capabilities the density and resolution of the display the
    // window is on (done by open(); what SDL cannot tell is left as it was).
    void reportScreen();

private:
    void upload(const std::vector<Rectangle>& regions);
    void endGesture();
    // Sets the window's size and moves it back onto its display where the
    // new size would run over an edge (a phone turned to landscape).
    void resizeOnDisplay(int width, int height);

    std::shared_ptr<Stage> stage_;
    FrameLoop& loop_;
    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    std::string error_;
    bool sdlStarted_ = false;
    enum class Gesture { None, Zoom, Rotate } gesture_ = Gesture::None;
    double gestureX_ = 0, gestureY_ = 0;
    std::vector<ScopedConnection> connections_;
};

}  // namespace platform
