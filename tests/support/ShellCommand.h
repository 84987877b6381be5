#pragma once

#include <string>

namespace test_support {

// Runs a shell command and returns what it wrote to its standard output.
// *status receives pclose()'s status (-1 when the command could not be started).
std::string runCommand(const std::string& command, int* status);

}  // namespace test_support
