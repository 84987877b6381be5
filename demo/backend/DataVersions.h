#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo::backend {

// The data version of each stock service, by the service name the update
// check reads ("APP_SETTINGS_MOBILE", ...). Raised at run time by the admin
// call; safe from the server's threads.
class DataVersions {
public:
    void set(const std::string& service, long long version);
    // 0 for a service it does not know.
    long long get(const std::string& service) const;
    // Adds one; returns the new version. A service it does not know starts at 1.
    long long raise(const std::string& service);
    std::vector<std::pair<std::string, long long>> all() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, long long> versions_;
};

}  // namespace demo::backend
