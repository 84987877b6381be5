/*
 * Builds one table of known backend errors and serves them by name or by code. The named accessors
 * and fromCode() return the same objects, so their results can be compared by pointer, while
 * fromErrorData() makes a separate object for each error object it is given.
 */
#include "mobile/service/remote/ResponseError.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace mobile::service::remote {

namespace {

// Each error is held twice, as a named field and under its code in byCode, both pointing to one
// object.
struct Known {
    ResponseErrorPtr INVALID_USER, UNKNOWN_ERROR, CONNECTION_ERROR, DUPLICATE_USER, SESSION_TIMEOUT,
        EMAIL_NOT_FOUND, REWARD_NUMBER_USED, SSO_MISSING_DATA, NO_PASSWORD_SENT, PASSWORD_NOT_STRONG,
        EVENT_EXISTS, INVALID_PROMOTIONS, MISSING_IMAGES, INVALID_PRICES;
    // The transparent comparison lets fromCode() look up a string_view without building a string.
    std::map<std::string, ResponseErrorPtr, std::less<>> byCode;

    // Codes must be unique, but locale keys may repeat. A duplicate code throws while the table is
    // being built, so it shows at the first use of any known error.
    ResponseErrorPtr add(std::string code, std::string locale, bool serverGenerated = true) {
        // The code is copied, not moved, because it is needed again as the key and in the message.
        auto error = std::make_shared<const ResponseError>(code, std::move(locale), serverGenerated);
        if (!byCode.emplace(code, error).second) throw std::invalid_argument("Duplicate ServiceError code: " + code);
        return error;
    }

    Known() {
        INVALID_USER = add("INVALID_USER", "serverErrorIncorrectUsernameOrPassword");
        UNKNOWN_ERROR = add("AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError");
        CONNECTION_ERROR = add("CONNECTION_ERROR", "serverErrorNetworkError", false);
        DUPLICATE_USER = add("DUPLICATE_USER", "serverErrorEmailRegistered");
        SESSION_TIMEOUT = add("SESSION_TIMEOUT", "serverErrorSessionTimedOut");
        EMAIL_NOT_FOUND = add("EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER", "serverErrorIncorrectEmail");
        REWARD_NUMBER_USED = add("REWARD_NUMBER_ALREADY_USED", "serverErrorRewardNumberExist");
        SSO_MISSING_DATA = add("SSO_MISSING_USER_CREATION_DATA", "serverErrorUnknownError");
        // An empty locale means that this error carries no text key.
        NO_PASSWORD_SENT = add("NO_PASSWORD_SENT", "");
        PASSWORD_NOT_STRONG = add("PASSWORD_NOT_STRONG", "");
        EVENT_EXISTS = add("Event already exist", "");
        INVALID_PROMOTIONS = add("SO001", "paymentPromotionInvalid");
        MISSING_IMAGES = add("SO010", "paymentMissingImages");
        // The whole sentence is the code, so it matches only when identical, full stop included.
        INVALID_PRICES = add("Prices do not match values from database.", "paymentProductPricesOutOfDate");
    }
};

const Known& known() {
    // Built on the first call and never changed afterwards, so the references the accessors return
    // stay valid until static objects are destroyed at exit.
    static const Known k;
    return k;
}

// A member that is present but not text gives the fallback, just like a missing one.
std::string textMember(const platform::Value& object, std::string_view key, std::string fallback) {
    platform::Value v = object.get(key);
    return v.isText() ? v.asText() : fallback;
}

}  // namespace

// "SO001" gives the same object as SET_ORDER_INVALID_PROMOTIONS(), while "so001" gives
// UNKNOWN_ERROR.
ResponseErrorPtr ResponseError::fromCode(std::string_view code) {
    const auto& table = known().byCode;
    auto it = table.find(code);
    return it == table.end() ? known().UNKNOWN_ERROR : it->second;
}

// The table is not searched for the name: an object with only the name "SO001" gives a new error
// with that code and the locale "serverErrorUnknownError".
ResponseErrorPtr ResponseError::fromErrorData(const platform::Value& data) {
    if (!data.isObject()) return known().UNKNOWN_ERROR;
    return std::make_shared<const ResponseError>(textMember(data, "name", "NO_ERROR_CODE"),
                                                 textMember(data, "translationId", "serverErrorUnknownError"));
}

const ResponseErrorPtr& ResponseError::INVALID_USER() { return known().INVALID_USER; }
const ResponseErrorPtr& ResponseError::UNKNOWN_ERROR() { return known().UNKNOWN_ERROR; }
const ResponseErrorPtr& ResponseError::CONNECTION_ERROR() { return known().CONNECTION_ERROR; }
const ResponseErrorPtr& ResponseError::DUPLICATE_USER() { return known().DUPLICATE_USER; }
const ResponseErrorPtr& ResponseError::SESSION_TIMEOUT() { return known().SESSION_TIMEOUT; }
const ResponseErrorPtr& ResponseError::EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER() { return known().EMAIL_NOT_FOUND; }
const ResponseErrorPtr& ResponseError::REWARD_NUMBER_ALREADY_USED() { return known().REWARD_NUMBER_USED; }
const ResponseErrorPtr& ResponseError::SSO_MISSING_USER_CREATION_DATA() { return known().SSO_MISSING_DATA; }
const ResponseErrorPtr& ResponseError::NO_PASSWORD_SENT() { return known().NO_PASSWORD_SENT; }
const ResponseErrorPtr& ResponseError::PASSWORD_NOT_STRONG() { return known().PASSWORD_NOT_STRONG; }
const ResponseErrorPtr& ResponseError::EVENT_ALREADY_EXISTS() { return known().EVENT_EXISTS; }
const ResponseErrorPtr& ResponseError::SET_ORDER_INVALID_PROMOTIONS() { return known().INVALID_PROMOTIONS; }
const ResponseErrorPtr& ResponseError::SET_ORDER_MISSING_IMAGES() { return known().MISSING_IMAGES; }
const ResponseErrorPtr& ResponseError::SET_ORDER_INVALID_PRICES() { return known().INVALID_PRICES; }

}  // namespace mobile::service::remote
