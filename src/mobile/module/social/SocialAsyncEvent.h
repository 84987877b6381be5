#pragma once

#include "mobile/model/events/SocialAsyncEvent.h"

namespace mobile::module::social {

// The social module's requests (declared with the session models, which the
// account's logout and the cart flow dispatch too).
using SocialAsyncEvent = model::events::SocialAsyncEvent;

}  // namespace mobile::module::social
