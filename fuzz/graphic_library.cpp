// Graphic library files (JSON data, pictures beside them) and the display
// objects made from what they define.
#include <filesystem>

#include "mobile/controller/asset/GraphicLibraryFile.h"
#include "mobile/controller/asset/GraphicType.h"
#include "platform/display/DisplayObject.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    // Nothing here creates this folder; the static builds the path once per process.
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brisola-fuzz-no-pictures";
    auto result = mobile::controller::asset::GraphicLibraryFile::parse(fuzz::text(data, size), folder);
    // Refusal is all or nothing: definitions read before the error must not be left in the result.
    if (!result.ok) fuzz::require(result.definitions.empty(), "a refused file defines nothing");
    // Parsing alone does not show that a definition is usable, so each one is also instantiated
    // and measured.
    for (const auto& [name, type] : result.definitions) {
        auto instance = type->newInstance();
        fuzz::require(instance != nullptr, "a defined graphic can be made");
        (void)instance->getBounds(instance.get());
    }
    return 0;
}
