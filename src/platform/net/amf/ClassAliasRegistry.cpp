/*
 * Keeps a set for lookups and a vector for registration order; both hold the same aliases.
 */
#include "platform/net/amf/ClassAliasRegistry.h"

namespace platform {

void ClassAliasRegistry::registerAlias(std::string alias) {
    if (known_.insert(alias).second) ordered_.push_back(std::move(alias));
}

bool ClassAliasRegistry::isRegistered(std::string_view alias) const {
    return known_.find(alias) != known_.end();
}

}  // namespace platform
