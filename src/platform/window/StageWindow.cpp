/*
 * Shows a stage in an SDL window and feeds the window's input back to it. When the stage has
 * rendered, the changed regions are copied from its cairo surface into a texture, which is then
 * drawn scaled to the window. A poller on the frame loop drains SDL's queue and turns events into
 * stage calls, dividing window positions by the same scale. open() must succeed before anything is
 * drawn or read; close() undoes it and also serves as cleanup for some of its failures.
 */
#include "platform/window/StageWindow.h"

#include <cairo.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Diagnostics.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Capabilities.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TransformGestureEvent.h"
#include "platform/window/SdlLibrary.h"

namespace platform {

namespace {
// The library open() loaded (the calls outside open() come after it, or
// from tests, which have it).
const SdlLibrary& sdl() {
    // Once loaded, the library is only handed back here, so asking for it at each SDL call costs
    // little.
    std::string error;
    if (const SdlLibrary* library = SdlLibrary::load(error)) return *library;
    throw std::runtime_error(error);
}
}  // namespace

StageWindow::StageWindow(std::shared_ptr<Stage> stage, FrameLoop* loop)
    : StageWindow(std::move(stage), loop, Options()) {}

StageWindow::StageWindow(std::shared_ptr<Stage> stage, FrameLoop* loop, Options options)
    : stage_(std::move(stage)), loop_(loop ? *loop : FrameLoop::main()), options_(std::move(options)) {
    // Event positions are divided by the scale, so zero must not get through; negative values
    // become 1 as well.
    if (options_.scale <= 0) options_.scale = 1;
}

StageWindow::~StageWindow() { close(); }

void StageWindow::reportScreen() {
    if (!window_) return;
    int display = sdl().GetWindowDisplayIndex(window_);
    // When SDL cannot name the window's display, the first one is used.
    if (display < 0) display = 0;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    double dpi = 0;
    // The horizontal density is preferred, with the diagonal one standing in when it is not given.
    if (sdl().GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0) dpi = hdpi > 0 ? hdpi : ddpi;
    SDL_DisplayMode mode;
    double w = 0, h = 0;
    if (sdl().GetDesktopDisplayMode(display, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    // What SDL cannot tell keeps the value held.
    Capabilities::setScreen(dpi, w, h);
}

namespace {
// SDL falls back to a driver that draws nowhere when no display answers; a
// window on it would run unseen. Only a caller that asks for such a driver
// by name (tests) gets one.
std::string missingDisplay() {
    const char* driver = sdl().GetCurrentVideoDriver();
    if (!driver) return "no video driver";
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return "";
    const char* asked = sdl().getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return "";
    return "no display: SDL found only its " + name + " driver";
}
}  // namespace

// Returns true at once for an open window. On failure error_ holds the reason, and the call may be
// repeated: sdlStarted_ keeps a second try from starting the video subsystem twice, as close()
// stops it only once.
bool StageWindow::open() {
    if (window_) return true;
    if (!SdlLibrary::load(error_)) return false;
    if (!sdlStarted_) {
        if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = sdl().GetError();
            return false;
        }
        sdlStarted_ = true;
    }
    // Can only be asked after InitSubSystem, which is what chooses the driver.
    if (std::string why = missingDisplay(); !why.empty()) {
        error_ = why;
        close();
        return false;
    }
    // The stage's size is in its own units: 400 x 300 at scale 1.5 opens a window of 600 x 450.
    int w = int(std::lround(stage_->stageWidth() * options_.scale));
    int h = int(std::lround(stage_->stageHeight() * options_.scale));
    Uint32 flags = (options_.resizable ? SDL_WINDOW_RESIZABLE : 0) | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = sdl().CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = sdl().GetError();
        return false;
    }
    // Index -1 takes the first driver that fits; the software renderer is tried only if that
    // fails.
    renderer_ = sdl().CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = sdl().CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = sdl().GetError();
        close();
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (sdl().GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0)
        stage_->setWindowFrame(left + right, top + bottom);
    reportScreen();

    // The connections kept here tie the stage and the loop to this object; their handlers use
    // window_ and renderer_, so close() drops them before it destroys either.
    connections_.emplace_back(stage_->rendered.connect([this](const std::vector<Rectangle>& r) {
        upload(r);
        present();
    }));
    connections_.emplace_back(loop_.addPoller([this] { pumpEvents(); }));
    connections_.emplace_back(stage_->textInputChanged.connect([this](bool active, const Rectangle& area) {
        if (active) {
            // The area comes in stage units and SDL wants window units: x = 10.5 at scale 2
            // becomes 21.
            SDL_Rect r{int(area.x * options_.scale), int(area.y * options_.scale), int(area.width * options_.scale),
                       int(area.height * options_.scale)};
            sdl().SetTextInputRect(&r);
            sdl().StartTextInput();
        } else {
            sdl().StopTextInput();
        }
    }));
    connections_.emplace_back(stage_->windowResizeRequested.connect([this](int ww, int wh) {
        // The size asked for includes the frame, while SDL sets the inside. With borders of 1
        // left, right and bottom and 30 on top, 800 x 600 gives an inside of 798 x 569. Borders
        // SDL cannot tell count as 0.
        int top = 0, left = 0, bottom = 0, right = 0;
        sdl().GetWindowBordersSize(window_, &top, &left, &bottom, &right);
        resizeOnDisplay(std::max(1, ww - left - right), std::max(1, wh - top - bottom));
    }));
    connections_.emplace_back(stage_->orientationRequested.connect([this](const std::string& o) {
        // A desktop window turns to the orientation asked for.
        int ww = 0, wh = 0;
        sdl().GetWindowSize(window_, &ww, &wh);
        // Width and height are swapped only when the window lies the other way: 800 x 600 turns to
        // 600 x 800 for "portrait", and a square window stays as it is.
        if ((o == "landscape" && wh > ww) || (o == "portrait" && ww > wh)) resizeOnDisplay(wh, ww);
    }));
    // SDL2 can switch text input on by itself when video starts; here it stays off until the stage
    // asks for it.
    sdl().StopTextInput();
    stage_->invalidateAll();
    // Puts the stage's present picture in the window at once, without waiting for the next
    // rendering.
    upload({Rectangle(0, 0, stage_->stageWidth(), stage_->stageHeight())});
    present();
    return true;
}

// Sets the inside size, then moves the window so that its frame lies within the usable part of its
// display. If the display or its bounds are unknown, the window is resized but not moved.
void StageWindow::resizeOnDisplay(int width, int height) {
    sdl().SetWindowSize(window_, width, height);
    SDL_Rect usable;
    int display = sdl().GetWindowDisplayIndex(window_);
    if (display < 0 || sdl().GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    sdl().GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    int x = 0, y = 0;
    sdl().GetWindowPosition(window_, &x, &y);
    // Shifts a span into the range starting at `low`: 800 wide at 1500 on a display of 1920 moves
    // to 1120. When it is larger than the range, the outer max wins and it starts at `low`, which
    // keeps the top and left edges in view.
    auto fit = [](int at, int size, int low, int span) { return std::max(low, std::min(at, low + span - size)); };
    // SDL's position is that of the inside, so the left border is taken off to fit the whole frame
    // and added again afterwards.
    int nx = fit(x - left, width + left + right, usable.x, usable.w) + left;
    int ny = fit(y - top, height + top + bottom, usable.y, usable.h) + top;
    if (nx != x || ny != y) sdl().SetWindowPosition(window_, nx, ny);
}

// Takes things down in reverse order of their making: handlers, texture, renderer, window,
// subsystem. Each is cleared once gone, so a second call does nothing, and closing a window never
// opened does not load SDL.
void StageWindow::close() {
    connections_.clear();
    if (texture_) sdl().DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_) sdl().DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) sdl().DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) {
        sdl().QuitSubSystem(SDL_INIT_VIDEO);
        sdlStarted_ = false;
    }
}

void StageWindow::upload(const std::vector<Rectangle>& regions) {
    if (!renderer_) return;
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    bool whole = false;
    // A new texture has no defined content, so after a change of the stage's size the given
    // regions are ignored and the whole surface is uploaded.
    if (!texture_ || textureW_ != w || textureH_ != h) {
        if (texture_) sdl().DestroyTexture(texture_);
        texture_ = sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW_ = w;
        textureH_ = h;
        whole = true;
        if (!texture_) {
            warn("StageWindow", std::string("no texture: ") + sdl().GetError());
            return;
        }
    }
    cairo_surface_t* s = stage_->surface();
    // Cairo may hold back drawing; the flush brings it into the bytes before they are read
    // directly.
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<Rectangle> parts = whole ? std::vector<Rectangle>{Rectangle(0, 0, w, h)} : regions;
    for (auto& r : parts) {
        Rectangle c = r.roundedOut().intersection({0, 0, double(w), double(h)});
        if (c.isEmpty()) continue;
        SDL_Rect rect{int(c.x), int(c.y), int(c.width), int(c.height)};
        // Points at the rectangle's first pixel, at 4 bytes each: for (10, 5) and a stride of 1600
        // that is 5 * 1600 + 10 * 4 = 8040. The stride passed is the whole surface's, so SDL steps
        // over the rest of each row.
        sdl().UpdateTexture(texture_, &rect, data + size_t(rect.y) * stride + size_t(rect.x) * 4, stride);
    }
}

void StageWindow::present() {
    if (!renderer_ || !texture_) return;
    sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl().RenderClear(renderer_);
    // The target follows the texture's size, not the window's; any window area beyond it keeps the
    // black of the clear.
    SDL_Rect dst{0, 0, int(std::lround(textureW_ * options_.scale)), int(std::lround(textureH_ * options_.scale))};
    sdl().RenderCopy(renderer_, texture_, nullptr, &dst);
    sdl().RenderPresent(renderer_);
}

// Returns the frame as rows of ARGB values without padding, in the renderer's output pixels rather
// than stage units. Without a renderer, or when reading fails, the result is empty and both sizes
// are 0.
std::vector<uint32_t> StageWindow::readPixels(int& width, int& height) {
    width = height = 0;
    if (!renderer_) return {};
    // The software and offscreen renderers keep the last presented frame.
    present();
    sdl().GetRendererOutputSize(renderer_, &width, &height);
    std::vector<uint32_t> px(size_t(width) * height);
    if (sdl().RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) != 0) {
        width = height = 0;
        return {};
    }
    return px;
}

void StageWindow::pumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (sdl().PollEvent(&e)) handleEvent(e);
}

// Maps an SDL key to the stage's key code, or 0 for a key it does not know, which handleEvent()
// then drops.
uint32_t StageWindow::keyCodeFor(int key, bool textInputActive) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return Keyboard::BACK;
    // Backspace deletes only while text is being typed; otherwise it acts as the back key, like
    // Escape.
    if (key == SDLK_BACKSPACE) return textInputActive ? Keyboard::BACKSPACE : Keyboard::BACK;
    // SDL names letter keys by their lower-case character: 'b' (98) becomes 98 - 97 + 65 = 66,
    // 'B'.
    if (key >= 'a' && key <= 'z') return uint32_t(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return uint32_t(key);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_END: return Keyboard::END;
        case SDLK_PAGEUP: return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return Keyboard::ALTERNATE;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Keyboard::MENU;
    }
    // Relies on the codes following one another on both sides: F5 is F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) return Keyboard::F1 + uint32_t(key - SDLK_F1);
    return 0;
}

// Closes the running gesture at the point where it began, with neutral values (factor 1, angle 0)
// so that the end itself changes nothing. Without a gesture no call is made.
void StageWindow::endGesture() {
    if (gesture_ == Gesture::Zoom)
        stage_->gestureZoom(TransformGestureEvent::PHASE_END, gestureX_, gestureY_, 1, 1);
    else if (gesture_ == Gesture::Rotate)
        stage_->gestureRotate(TransformGestureEvent::PHASE_END, gestureX_, gestureY_, 0);
    gesture_ = Gesture::None;
}

void StageWindow::handleEvent(const SDL_Event& e) {
    double s = options_.scale;
    switch (e.type) {
        case SDL_QUIT:
            // With a listener, closing is left to it; with none, the loop ends.
            if (closeRequested.empty())
                loop_.quit();
            else
                closeRequested.emit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Window pixels become stage units: x = 600 at scale 1.5 is 400.
            if (e.button.button == SDL_BUTTON_LEFT) stage_->pointerDown(e.button.x / s, e.button.y / s);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) stage_->pointerUp(e.button.x / s, e.button.y / s);
            break;
        case SDL_MOUSEMOTION:
            stage_->pointerMove(e.motion.x / s, e.motion.y / s);
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            sdl().GetMouseState(&mx, &my);
            SDL_Keymod mod = sdl().GetModState();
            int notches = e.wheel.y;
            // A flipped wheel reports the opposite sign; turning it back gives one meaning to both
            // settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Control is tested first, so with Shift held too the wheel zooms.
            if (mod & KMOD_CTRL) {
                // Only the first notch begins a gesture, after ending one of the other kind. Its
                // point is kept for all later updates, even if the pointer moves.
                if (gesture_ != Gesture::Zoom) {
                    endGesture();
                    gesture_ = Gesture::Zoom;
                    gestureX_ = mx / s;
                    gestureY_ = my / s;
                    stage_->gestureZoom(TransformGestureEvent::PHASE_BEGIN, gestureX_, gestureY_, 1, 1);
                }
                // The factor covers this event alone, not the whole gesture: two notches give
                // 1.21, one notch back about 0.91.
                double f = std::pow(1.1, notches);
                stage_->gestureZoom(TransformGestureEvent::PHASE_UPDATE, gestureX_, gestureY_, f, f);
            } else if (mod & KMOD_SHIFT) {
                if (gesture_ != Gesture::Rotate) {
                    endGesture();
                    gesture_ = Gesture::Rotate;
                    gestureX_ = mx / s;
                    gestureY_ = my / s;
                    stage_->gestureRotate(TransformGestureEvent::PHASE_BEGIN, gestureX_, gestureY_, 0);
                }
                stage_->gestureRotate(TransformGestureEvent::PHASE_UPDATE, gestureX_, gestureY_, 5.0 * notches);
            } else {
                // A plain notch must not fall inside a gesture that is still open, so that one is
                // ended first.
                endGesture();
                stage_->wheel(mx / s, my / s, notches);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keymod mod = SDL_Keymod(e.key.keysym.mod);
            bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
            // Passed on before the key is looked up, so the stage learns of modifiers even from
            // keys that have no code.
            stage_->setModifiers(shift, ctrl, alt);
            SDL_Keycode k = e.key.keysym.sym;
            // Letting go of the key that holds a gesture ends it. If the other Control or Shift
            // key is still down, the next notch begins a new one.
            if (e.type == SDL_KEYUP && gesture_ != Gesture::None &&
                ((gesture_ == Gesture::Zoom && (k == SDLK_LCTRL || k == SDLK_RCTRL)) ||
                 (gesture_ == Gesture::Rotate && (k == SDLK_LSHIFT || k == SDLK_RSHIFT))))
                endGesture();
            uint32_t code = keyCodeFor(k, stage_->textInputActive());
            if (code == 0) break;
            // The character comes from the key, for printable ASCII only: Enter gives 0, and Shift
            // changes letters but not digits, so Shift+1 is still '1'. Typed text comes
            // separately, through SDL_TEXTINPUT.
            uint32_t ch = (k >= 32 && k < 127) ? uint32_t(k) : 0;
            if (ch >= 'a' && ch <= 'z' && shift) ch = ch - 'a' + 'A';
            if (e.type == SDL_KEYDOWN)
                stage_->keyDown(code, ch, shift, ctrl, alt);
            else
                stage_->keyUp(code, ch, shift, ctrl, alt);
            break;
        }
        case SDL_TEXTINPUT:
            if (stage_->textInputActive()) stage_->textInput(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE: stage_->pointerLeave(); break;
                // SDL sends this for the user's resizing and for SetWindowSize alike, so the stage
                // follows both. A width of 601 at scale 1.5 becomes 401, and the size never falls
                // below 1 x 1.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = std::max(1, int(std::lround(e.window.data1 / s)));
                    int h = std::max(1, int(std::lround(e.window.data2 / s)));
                    stage_->setSize(w, h);
                    break;
                }
                // The texture still holds the last picture, so drawing it again is enough and the
                // stage need not render.
                case SDL_WINDOWEVENT_EXPOSED: present(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace platform
