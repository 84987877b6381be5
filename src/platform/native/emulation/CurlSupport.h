#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// libcurl's global set-up, done once.
void ensureCurlGlobal();
// Escapes each segment of a slash-separated path for a URL, keeping the slashes.
std::string escapeUrlPath(CURL* curl, const std::string& path);

}  // namespace platform
