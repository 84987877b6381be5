#pragma once

#include <string>

#include "project_designer/utils/Logger.h"

namespace mobile::module::design::util {

// The designer's log in the application's log: each line at the level of
// the same name, under the tag "DesignerLog." followed by the designer's tag.
class DesignerLogMobile : public project_designer::utils::DesignerLog {
public:
    static constexpr const char* TAG_PREFIX = "DesignerLog.";

    void verbose(const std::string& message, const std::string& tag = "") override;
    void debug(const std::string& message, const std::string& tag = "") override;
    void info(const std::string& message, const std::string& tag = "") override;
    void warn(const std::string& message, const std::string& tag = "") override;
    void error(const std::string& message, const std::string& tag = "") override;
};

}  // namespace mobile::module::design::util
