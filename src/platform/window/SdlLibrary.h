#pragma once

// The SDL2 functions the window calls, taken from the library when a window
// is first opened: a run without a window (`--headless`, the data-build run)
// never maps SDL2 and the fifty libraries it brings with it.
//
//   const SdlLibrary* sdl = SdlLibrary::load(error);
//   if (!sdl) return false;  // `error` says why
//   sdl->InitSubSystem(SDL_INIT_VIDEO);

#include <SDL.h>

#include <string>

namespace platform {

#define BRISOLA_SDL_FUNCTIONS(X)                                                                                       \
    X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow)           \
    X(GetCurrentVideoDriver) X(GetDesktopDisplayMode) X(GetDisplayDPI) X(GetDisplayUsableBounds) X(GetError)           \
    X(GetModState) X(GetMouseState) X(GetRendererOutputSize) X(GetWindowBordersSize) X(GetWindowDisplayIndex)          \
    X(GetWindowPosition) X(GetWindowSize) X(InitSubSystem) X(PollEvent) X(QuitSubSystem) X(RenderClear)                \
    X(RenderCopy) X(RenderPresent) X(RenderReadPixels) X(SetRenderDrawColor) X(SetTextInputRect)                       \
    X(SetWindowPosition) X(SetWindowSize) X(StartTextInput) X(StopTextInput) X(UpdateTexture) X(getenv)

struct SdlLibrary {
#define BRISOLA_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    BRISOLA_SDL_FUNCTIONS(BRISOLA_SDL_POINTER)
#undef BRISOLA_SDL_POINTER

    // The library, loaded at the first call and kept for the process's life;
    // null (and `error` set) when it or one of its functions is missing.
    static const SdlLibrary* load(std::string& error);
};

}  // namespace platform
