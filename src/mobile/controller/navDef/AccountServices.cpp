/*
 * Holds a password between an account request and its answer in encrypted form only, an empty
 * string marking a failed encryption, and wipes submitted values in one call.
 */
#include "mobile/controller/navDef/AccountServices.h"

#include "common/util/crypt/Obfuscator.h"

namespace mobile::controller::navDef {

void TransientAccountData::rememberPassword(const std::string& clearPassword) {
    rememberedCryptedPassword_ = common::util::crypt::Obfuscator::encrypt(clearPassword).value_or("");
}

void TransientAccountData::clear() {
    addressForEditing.reset();
    addressVOSubmitted = platform::Value();
    rememberedCryptedPassword_.clear();
    newAlbumName.clear();
    emailAddress.clear();
}

}  // namespace mobile::controller::navDef
