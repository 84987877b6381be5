#pragma once

#include <memory>
#include <string>

namespace project_designer::utils {

// The designer's log. The application hands each line on to its own log.
class DesignerLog {
public:
    virtual ~DesignerLog() = default;
    virtual void verbose(const std::string& message, const std::string& tag = "") = 0;
    virtual void debug(const std::string& message, const std::string& tag = "") = 0;
    virtual void info(const std::string& message, const std::string& tag = "") = 0;
    virtual void warn(const std::string& message, const std::string& tag = "") = 0;
    virtual void error(const std::string& message, const std::string& tag = "") = 0;
};

// Holder of the designer's current log. Set by the designer's component factory;
// lines logged while no log is set are dropped.
class Logger {
public:
    static inline std::shared_ptr<DesignerLog> instance;

    static void verbose(const std::string& message, const std::string& tag = "") {
        if (instance) instance->verbose(message, tag);
    }
    static void debug(const std::string& message, const std::string& tag = "") {
        if (instance) instance->debug(message, tag);
    }
    static void info(const std::string& message, const std::string& tag = "") {
        if (instance) instance->info(message, tag);
    }
    static void warn(const std::string& message, const std::string& tag = "") {
        if (instance) instance->warn(message, tag);
    }
    static void error(const std::string& message, const std::string& tag = "") {
        if (instance) instance->error(message, tag);
    }
};

}  // namespace project_designer::utils
