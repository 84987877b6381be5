/*
 * Builds the fixed account list once and answers from the entries' current state, so a state set
 * through accountDefs() shows in the next hasActiveAccounts().
 */
#include "mobile/standins/social/SocialAccounts.h"

#include <algorithm>

namespace mobile::standins::social {

SocialAccounts::SocialAccounts() {
    const char* const accounts[][3] = {{"facebook", "facebookAccountSettings", "facebookIcon"},
                                       {"instagram", "instagramAccountSettings", "instagramIcon"},
                                       {"dropbox", "dropboxAccountSettings", "dropboxIcon"}};
    // The state is given outright because SocialAccountDef's default, "inited", would count as
    // active.
    for (const auto& [id, locale, icon] : accounts)
        accounts_.push_back(std::make_shared<SocialAccountDef>(SocialAccountDef{id, locale, icon, "", "inactive"}));
}

bool SocialAccounts::hasActiveAccounts() const {
    return std::any_of(accounts_.begin(), accounts_.end(), [](const auto& a) { return a->isActive(); });
}

}  // namespace mobile::standins::social
