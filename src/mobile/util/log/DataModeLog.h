#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mobile::util::log {

// The error and warning files of the desktop data-build run,
// "data_errors.txt" and "data_warnings.txt" in the folder given to init().
// A file is created (replacing an older one) with its first message; every
// message is written as UTF-8 followed by "\r\n". No message, no file. A
// message that cannot be written (a full disk) goes to the log instead and
// counts as an error of the run.
class DataModeLog {
public:
    DataModeLog() = delete;

    static constexpr const char* ERRORS_FILE = "data_errors.txt";
    static constexpr const char* WARNINGS_FILE = "data_warnings.txt";

    static void init(const std::filesystem::path& logDir);
    static void error(std::string_view msg);
    static void warning(std::string_view msg);
    // Closes both files and forgets the folder.
    static void close();
    // Error lines since the last init(), and 1 more after any write failed;
    // the run's exit status rests on it.
    static int errorCount();
    // "data_warnings.txt could not be written: No space left on device" for
    // the first file that could not be written since init(); "" otherwise.
    static const std::string& writeFailure();
};

}  // namespace mobile::util::log
