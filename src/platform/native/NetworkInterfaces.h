#pragma once

#include <string>
#include <vector>

namespace platform {

// The machine's network interfaces, in the order the system lists them.
struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    std::vector<std::string> addresses;  // IPv4 and IPv6, as text
};

class NetworkInterfaces {
public:
    static std::vector<NetworkInterface> list();
};

}  // namespace platform
