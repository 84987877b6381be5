/*
 * Builds the whole stamped line before taking the one mutex all callers share, so lines from
 * different threads cannot mix and the lock covers just the output.
 */
#include "demo/backend/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace demo::backend {

void logLine(std::string_view text) {
    static std::mutex mutex;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(stamp) + " " + std::string(text) + "\n";
    std::lock_guard lock(mutex);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace demo::backend
