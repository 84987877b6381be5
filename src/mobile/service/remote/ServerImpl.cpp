/*
 * Builds the backend addresses on demand from the current host, version and scheme, so a change
 * shows in the next address read. A host passes the plain-name check before it is stored, because
 * it is joined into the addresses unescaped.
 */
#include "mobile/service/remote/ServerImpl.h"

#include <cctype>

#include "common/util/logging/Log.h"

namespace mobile::service::remote {

bool ServerImpl::isPlainHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    std::size_t colon = host.find(':');
    std::string name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    if (colon == std::string::npos) return true;
    // A second colon stays in the port text and fails the digit test.
    std::string port = host.substr(colon + 1);
    // Five digits at most keep std::stoi in range: 99999 converts and is then refused, 65535
    // passes.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stoi(port) > 0 && std::stoi(port) < 65536;
}

std::string ServerImpl::host() const { return host_.empty() ? properties_.serverDomain() : host_; }

bool ServerImpl::setHost(const std::string& host) {
    if (!host.empty() && !isPlainHostName(host)) {
        ::common::util::logging::Log::w("Ignoring a backend host that is not a plain host name", "ServerImpl");
        return false;
    }
    host_ = host;
    return true;
}

std::string ServerImpl::scheme() const {
    // Plain http needs both the switch off and a debug runtime.
    return monitor_.isHttps() || !properties_.isDebugRuntime() ? "https://" : "http://";
}

std::string ServerImpl::baseUrl() const {
    return scheme() + host() + BASE_PATH_PART + (version_ ? version_->toString() : "latest") + "/";
}

std::string ServerImpl::connectionMonitorUrl() const { return scheme() + host() + BASE_PATH_PART + "check.php"; }

}  // namespace mobile::service::remote
