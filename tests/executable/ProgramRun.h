#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace executable_tests {

// What one run of the real program did.
struct ProgramRun {
    int exitCode = -1;  // -1: killed by a signal (then `signal` says which)
    int signal = 0;
    std::string out;
    std::string err;

    // The first line the program wrote to stderr.
    std::string firstErrorLine() const;
};

// Runs `program` with `args` in `home`, with HOME and the XDG folders below
// `home` and no display, and waits for it to end. `extraEnv` entries
// ("NAME=value") are added last. A run that has not ended after a minute is
// killed, so a program that waits for ever fails its test instead of
// holding the suite. With `permissionsHold` (for a root test run) the
// program runs as root without the capabilities that pass over file
// permissions, so a folder's permissions hold for it, while the program and
// the clone it lies in stay reachable wherever they are (another user could
// not enter a clone under a 0700 home).
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, const std::vector<std::string>& extraEnv = {},
                      bool permissionsHold = false);

// The real program running while the test drives it: started as runProgram
// starts it (`extraEnv` may name a DISPLAY), with its stderr coming through
// a pipe. Going out of scope stops it (SIGTERM) and waits for it.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& home, const std::vector<std::string>& extraEnv = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits up to `ms` for more of its stderr and keeps it; false once the
    // program has closed stderr (it ended).
    bool readFor(int ms);
    // Reads until stderr holds `text`; false when the program ended first or
    // `seconds` passed (a bound that only turns a hang into a failure).
    bool waitForText(const std::string& text, int seconds = 120);
    const std::string& err() const { return err_; }

private:
    pid_t pid_ = -1;
    int errFd_ = -1;
    std::string err_;
};

}  // namespace executable_tests
