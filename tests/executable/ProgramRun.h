#pragma once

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
// holding the suite. With `asNobody` (needs root) the program runs as the
// user nobody, for whom folder permissions hold.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, const std::vector<std::string>& extraEnv = {},
                      bool asNobody = false);

}  // namespace executable_tests
