/*
 * Supplies the list of state names, built on the first states() call and handed out by reference
 * after that.
 */
#include "mobile/module/social/SocialService.h"

namespace mobile::module::social {

const std::vector<std::string>& SocialServiceStates::states() {
    static const std::vector<std::string> all{STATE_UNAVAILABLE, STATE_INACTIVE, STATE_INITED, STATE_AUTHENTICATING,
                                              STATE_AUTHENTICATED};
    return all;
}

}  // namespace mobile::module::social
