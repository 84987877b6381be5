#pragma once

#include <filesystem>
#include <functional>

#include "mobile/controller/asset/GraphicLibrary.h"

namespace mobile::controller::asset {

// Loads the graphic library file once and hands out the loaded library.
class GraphicAssetsManager {
public:
    virtual ~GraphicAssetsManager() = default;
    // Loads the library file; onComplete(success).
    virtual void load(const std::filesystem::path& file, std::function<void(bool)> onComplete) = 0;
    virtual GraphicLibrary& graphicLibrary() = 0;
};

}  // namespace mobile::controller::asset
