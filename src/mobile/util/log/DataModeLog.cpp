#include "mobile/util/log/DataModeLog.h"

#include <cerrno>
#include <cstring>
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
    std::string writeFailure;  // the first file that could not be written, and why
};

State& state() {
    static State s;
    return s;
}

// A line that cannot be written is an error of the run itself (a full disk
// must not end a run as clean), and is said on stderr instead.
void failed(const char* name, std::string_view msg) {
    State& s = state();
    const std::string why = errno ? std::strerror(errno) : "write failed";
    if (s.writeFailure.empty()) s.writeFailure = std::string(name) + " could not be written: " + why;
    common::util::logging::Log::e("Cannot write " + std::string(name) + " (" + why + "): " + std::string(msg),
                                  "DataModeLog");
}

void append(std::ofstream& out, const char* name, std::string_view msg) {
    State& s = state();
    if (!s.dir) return;  // outside init() .. close()
    errno = 0;
    if (!out.is_open()) out.open(*s.dir / name, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(msg.data(), static_cast<std::streamsize>(msg.size()));
        out.write("\r\n", 2);
        out.flush();  // the run may end abruptly; keep what was written
    }
    if (!out) failed(name, msg);
}

}  // namespace

void DataModeLog::init(const std::filesystem::path& logDir) {
    close();
    state().dir = logDir;
    state().errorLines = 0;
    state().writeFailure.clear();
}

void DataModeLog::error(std::string_view msg) {
    if (state().dir) ++state().errorLines;
    append(state().errors, ERRORS_FILE, msg);
}

int DataModeLog::errorCount() { return state().errorLines + (state().writeFailure.empty() ? 0 : 1); }
const std::string& DataModeLog::writeFailure() { return state().writeFailure; }
void DataModeLog::warning(std::string_view msg) { append(state().warnings, WARNINGS_FILE, msg); }

void DataModeLog::close() {
    State& s = state();
    errno = 0;
    for (auto [out, name] : {std::pair{&s.errors, ERRORS_FILE}, std::pair{&s.warnings, WARNINGS_FILE}}) {
        if (!out->is_open()) continue;
        out->close();
        if (!*out && s.dir) failed(name, "(closing)");
    }
    s.errors.clear();
    s.warnings.clear();
    s.dir.reset();
}

}  // namespace mobile::util::log
