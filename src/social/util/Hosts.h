#pragma once

#include <string>

namespace social::util {

// "https://" and the host, or the address as given when it names its own
// scheme (a local test peer over plain http).
inline std::string originOf(const std::string& host) {
    if (host.find("://") != std::string::npos) return host;
    return "https://" + host;
}

}  // namespace social::util
