#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mobile::ui {

// The toolkit's asset table: layouts and styles name graphics by these
// entries ("@asset/icon_back" is ICON_BACK), never by the graphic's own
// name in the graphic library.
class UIAssetsLibrary {
public:
    UIAssetsLibrary() = delete;

    // Entry name (upper case) to graphic name.
    static const std::map<std::string, std::string, std::less<>>& entries();
    // The graphic name of an entry, or none.
    static std::optional<std::string> graphicName(std::string_view entryName);
};

}  // namespace mobile::ui
