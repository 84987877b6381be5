/*
 * Keeps version numbers in one map, each method holding the mutex throughout so that concurrent
 * raises are not lost.
 */
#include "demo/backend/DataVersions.h"

namespace demo::backend {

void DataVersions::set(const std::string& service, long long version) {
    std::lock_guard lock(mutex_);
    versions_[service] = version;
}

long long DataVersions::get(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = versions_.find(service);
    return it == versions_.end() ? 0 : it->second;
}

long long DataVersions::raise(const std::string& service) {
    std::lock_guard lock(mutex_);
    // A new name is inserted at 0 before the increment.
    return ++versions_[service];
}

std::vector<std::pair<std::string, long long>> DataVersions::all() const {
    std::lock_guard lock(mutex_);
    // The copy is built before the lock is released, sorted by name.
    return {versions_.begin(), versions_.end()};
}

}  // namespace demo::backend
