#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mobile::standins::social {

// A social account of the photo sources: its source id, the locale key of
// its title, its icon asset, the signed-in user's name and its state
// ("inactive", "inited", "authenticated", "authenticating", "disconnecting"
// or "unavailable"). Active is any state but "inactive".
struct SocialAccountDef {
    std::string sourceId;
    std::string locale;
    std::string icon;
    std::string username;
    std::string state = "inited";

    bool isActive() const { return state != "inactive"; }
};

// The program's social accounts in their registration order: "facebook",
// "instagram", "dropbox". None of their photo sources exists on this
// desktop yet, so all three start inactive; a test sets the states it needs.
class SocialAccounts {
public:
    SocialAccounts();

    const std::vector<std::shared_ptr<SocialAccountDef>>& accountDefs() const { return accounts_; }
    bool hasActiveAccounts() const;

private:
    std::vector<std::shared_ptr<SocialAccountDef>> accounts_;
};

}  // namespace mobile::standins::social
