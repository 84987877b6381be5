#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::selectMedia {

// Registers the image selection screen under its name (replacing any
// earlier registration) and its views with the inflater's classes.
void mapScreens(platform::Injector& injector);

}  // namespace mobile::module::selectMedia
