#pragma once

#include <string_view>

namespace demo::backend {

// One line to stderr, whole, with a UTC time stamp; safe from any thread of
// the server.
void logLine(std::string_view text);

}  // namespace demo::backend
