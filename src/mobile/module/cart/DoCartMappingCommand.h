#pragma once

#include "platform/framework/Command.h"

namespace platform {
class Injector;
}

namespace mobile::module::cart {

// The cart module's mappings, made when the sub-modules map themselves
// (after the upload, account and guest modules): the cart requests, the
// restore (also as the account module's step on "localAlbumsRetrieved"),
// the photo queueing after a restore and after a removal (standard mode),
// the re-validation after each stock change the items rest on, and the
// server check of the cart's uploaded photos ("checkImageUploadedExist"),
// the cart screen ("CartController") and the unavailable-items dialogue.
class DoCartMappingCommand : public platform::Command {
public:
    void execute() override;
};

// The cart screen under "CartController" and the unavailable-items dialogue
// (a new one per injection), with their view classes.
void mapCartScreens(platform::Injector& injector);

}  // namespace mobile::module::cart
