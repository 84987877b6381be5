#include "mobile/util/log/DataModeLog.h"

#include <fstream>
#include <optional>

#include "common/util/logging/Log.h"

namespace mobile::util::log {

namespace {

struct State {
    std::optional<std::filesystem::path> dir;
    std::ofstream errors;
    std::ofstream warnings;
    int errorLines = 0;
};

State& state() {
    static State s;
    return s;
}

void append(std::ofstream& out, const char* name, std::string_view msg) {
    State& s = state();
    if (!s.dir) return;  // outside init() .. close()
    if (!out.is_open()) {
        out.open(*s.dir / name, std::ios::binary | std::ios::trunc);
        if (!out) {
            common::util::logging::Log::w(std::string("Cannot write ") + name, "DataModeLog");
            return;
        }
    }
    out.write(msg.data(), static_cast<std::streamsize>(msg.size()));
    out.write("\r\n", 2);
    out.flush();  // the run may end abruptly; keep what was written
}

}  // namespace

void DataModeLog::init(const std::filesystem::path& logDir) {
    close();
    state().dir = logDir;
    state().errorLines = 0;
}

void DataModeLog::error(std::string_view msg) {
    if (state().dir) ++state().errorLines;
    append(state().errors, ERRORS_FILE, msg);
}

int DataModeLog::errorCount() { return state().errorLines; }
void DataModeLog::warning(std::string_view msg) { append(state().warnings, WARNINGS_FILE, msg); }

void DataModeLog::close() {
    State& s = state();
    if (s.errors.is_open()) s.errors.close();
    if (s.warnings.is_open()) s.warnings.close();
    s.errors.clear();
    s.warnings.clear();
    s.dir.reset();
}

}  // namespace mobile::util::log
