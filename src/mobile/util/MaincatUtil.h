#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "project_designer/views/containers/ResolutionInfo.h"

namespace mobile::util {

// The rules of each product family, keyed by the main-category code. A code
// outside the eight family codes ("EP" included) answers false, none or the
// default resolution, except isPaperTypeSupported, which answers true.
class MaincatUtil {
public:
    MaincatUtil() = delete;

    using ResolutionInfo = project_designer::views::containers::ResolutionInfo;

    // 180 dpi; warnings below 60 and 45.
    static const ResolutionInfo& CANVAS_OUTPUT_DIP();
    // 180 dpi; warnings below 100 and 75.
    static const ResolutionInfo& DEFAULT_OUTPUT_DIP();

    static bool isPrints(std::string_view code);
    static bool isPaperTypeSupported(std::string_view code);
    static bool isPageBased(std::string_view code);
    static bool isViewBased(std::string_view code);
    static bool isAdditionalObjSupported(std::string_view code);
    static bool isLayoutSupported(std::string_view code);
    static bool isLayoutRequiredForImageSelection(std::string_view code);
    static bool isPrintableObjRequired(std::string_view code);
    // The backend's id field of the printable / additional object.
    static std::optional<std::string> getObjIdName(std::string_view code);
    static std::optional<std::string> getAdditionalObjIdName(std::string_view code);
    // The record types (Book, Card, Calendar; Cover, FairyStyle), or nullptr.
    static const std::type_info* getPrintableObjType(std::string_view code);
    static const std::type_info* getAdditionalObjType(std::string_view code);
    static bool isSupported(std::string_view code);
    static const ResolutionInfo& getOutputDPI(std::string_view code);
};

}  // namespace mobile::util
