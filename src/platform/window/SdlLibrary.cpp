/*
 * Opens SDL2 at run time and looks up each function in the header's list, giving callers a
 * complete table or none.
 */
#include "platform/window/SdlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

const SdlLibrary* SdlLibrary::load(std::string& error) {
    // Loaded once; a failure is told again at every call.
    static std::string failure;
    // The initialiser runs once and writes `failure`, which therefore has to be declared before
    // it.
    static const std::optional<SdlLibrary> library = []() -> std::optional<SdlLibrary> {
        void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure = std::string("SDL2 cannot be loaded: ") + (why ? why : "no reason given");
            return std::nullopt;
        }
        SdlLibrary sdl;
        bool whole = true;
// For CreateWindow this looks up "SDL_CreateWindow" and casts it to the field's own type. `whole`
// lets only the first missing name into the message.
#define BRISOLA_SDL_FIND(name)                                                                      \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(handle, "SDL_" #name));                   \
    if (!sdl.name && whole) {                                                                       \
        failure = "SDL2 has no function SDL_" #name;                                                \
        whole = false;                                                                              \
    }
        BRISOLA_SDL_FUNCTIONS(BRISOLA_SDL_FIND)
#undef BRISOLA_SDL_FIND
        if (!whole) return std::nullopt;
        // The handle is not closed, because the pointers are valid only while the library stays
        // mapped.
        return sdl;
    }();
    if (!library) {
        error = failure;
        return nullptr;
    }
    return &*library;
}

}  // namespace platform
