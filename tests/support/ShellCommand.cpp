/*
 * Collects a command's output through a popen pipe until end of file, then takes the status from
 * pclose.
 */
#include "support/ShellCommand.h"

#include <cstdio>

namespace test_support {

std::string runCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    *status = pclose(pipe);
    return out;
}

}  // namespace test_support
