/*
 * Reads submitted account forms by key and translates registration field names into those keys
 * through a fixed table. Both lookups answer with an empty string when they find nothing, so
 * callers never receive a null or an exception for an unknown name.
 */
#include "mobile/controller/navDef/events/AccountFlowEvents.h"

#include <utility>
#include <vector>

namespace mobile::controller::navDef::events {

namespace {
using E = AccountFormEvent;
// Each registration field with the constant named "FIELD_" + its name.
const std::vector<std::pair<const char*, const char*>>& fieldConstants() {
    // Built on the first call and shared afterwards. A new FIELD_ constant needs its own row here,
    // or fieldKeyFor will not find it.
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"TITLE", E::FIELD_TITLE},
        {"FIRST_NAME", E::FIELD_FIRST_NAME},
        {"LAST_NAME", E::FIELD_LAST_NAME},
        {"EMAIL", E::FIELD_EMAIL},
        {"PASS_WORD", E::FIELD_PASS_WORD},
        {"PHONE", E::FIELD_PHONE},
        {"MOBILE", E::FIELD_MOBILE},
        {"FAX", E::FIELD_FAX},
        {"BUSINESS", E::FIELD_BUSINESS},
        {"ABN_ACN_NO", E::FIELD_ABN_ACN_NO},
        {"REWARD_NUMBER", E::FIELD_REWARD_NUMBER},
        {"BIRTHDATE", E::FIELD_BIRTHDATE},
        {"ACCEPT_MARKETING", E::FIELD_ACCEPT_MARKETING},
        {"ADDRESS", E::FIELD_ADDRESS},
        {"CITY", E::FIELD_CITY},
        {"STATE", E::FIELD_STATE},
        {"POST_CODE", E::FIELD_POST_CODE},
        {"TOC_CONFIRMATION", E::FIELD_TOC_CONFIRMATION},
        {"PRIVACY_CONFIRMATION", E::FIELD_PRIVACY_CONFIRMATION},
        {"NEW_PASSWORD", E::FIELD_NEW_PASSWORD},
        {"NEW_PASSWORD_CONFIRM", E::FIELD_NEW_PASSWORD_CONFIRM},
    };
    return table;
}
}  // namespace

std::string AccountFormEvent::fieldKeyFor(const std::string& registrationField) {
    // The match is exact and case-sensitive: "PASS_WORD" gives "password", but "PASSWORD" matches
    // no row and gives "".
    for (const auto& [name, key] : fieldConstants())
        if (registrationField == name) return key;
    return "";
}

std::string AccountFormEvent::getValue(const std::string& key) const {
    // An event may carry no form, which reads like a missing field.
    if (!form()) return "";
    return form()->getFieldValue(key, std::string()).value_or("");
}

}  // namespace mobile::controller::navDef::events
