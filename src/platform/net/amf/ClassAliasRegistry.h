#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The class aliases under which typed objects travel, as the original
// runtime's registerClassAlias kept them.
//
// Decoding keeps the alias of a typed object only when it is registered here;
// an object under any other alias arrives as a plain object, so callers that
// look for a transfer object of one class never mistake it for theirs.
// Registering an alias twice is harmless. Aliases are matched exactly (case
// and package included). Not thread-safe; set up before decoding starts.
class ClassAliasRegistry {
public:
    void registerAlias(std::string alias);
    bool isRegistered(std::string_view alias) const;
    // In the order of first registration.
    const std::vector<std::string>& aliases() const { return ordered_; }

private:
    std::set<std::string, std::less<>> known_;
    std::vector<std::string> ordered_;
};

}  // namespace platform
