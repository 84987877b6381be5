/*
 * Decides whether a host may go into an FTP address, trying it as IPv6 first, then as a name or
 * IPv4 address.
 */
#include "mobile/service/local/transfer/LocalFTPSettings.h"

#include <arpa/inet.h>

#include <cctype>

namespace mobile::service::local::transfer {

bool LocalFTPSettings::isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return true;
    if (host.front() == '-' || host.front() == '.' || host.back() == '-') return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    // "a..b" is refused, while a single trailing dot passes.
    return host.find("..") == std::string::npos;
}

}  // namespace mobile::service::local::transfer
