#include "mobile/model/domain/Customer.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/model/domain/RecordColumns.h"
#include "mobile/model/domain/StoredCredential.h"

namespace mobile::model::domain {

using platform::Value;
using platform::orm::ColumnType;
using platform::orm::Table;

namespace {

std::string& guestDomain() {
    static std::string domain;
    return domain;
}

// A credential column (access tokens, the obfuscated password): protected
// when written, as held in memory when read.
template <std::string Customer::*Member>
void tokenColumn(Table<Customer>& t, const char* name) {
    t.custom(name, ColumnType::Text, [](const Customer& c) { return StoredCredential::protect(c.*Member); },
             [](Customer& c, const Value& v) { c.*Member = StoredCredential::reveal(v.isText() ? v.asText() : ""); });
}

}  // namespace

const std::string& Customer::guestEmailDomain() { return guestDomain(); }
void Customer::setGuestEmailDomain(std::string domain) { guestDomain() = std::move(domain); }

std::shared_ptr<Customer> Customer::clone() const {
    auto copy = std::make_shared<Customer>(getRemoteId(), emailAddress, firstName, lastName, marketingOptIn,
                                           mobileNumber, phoneNumber, rewardNumber, cryptedPassword);
    copy->loginId = loginId;
    copy->id = id;
    copy->isGuest = isGuest;
    copy->customerId = customerId;
    copy->faxNumber = faxNumber;
    copy->business = business;
    copy->abnAcnNo = abnAcnNo;
    copy->birthdate = birthdate;
    copy->facebookUserId = facebookUserId;
    copy->instagramUserId = instagramUserId;
    copy->dropboxUserId = dropboxUserId;
    copy->facebookAccessToken = facebookAccessToken;
    copy->instagramAccessToken = instagramAccessToken;
    copy->dropboxAccessToken = dropboxAccessToken;
    copy->externalAuthToken = externalAuthToken;
    return copy;
}

std::string* Customer::socialField(std::string_view socialId, std::string_view suffix) {
    const bool user = suffix == "UserId";
    if (socialId == "facebook") return user ? &facebookUserId : &facebookAccessToken;
    if (socialId == "instagram") return user ? &instagramUserId : &instagramAccessToken;
    if (socialId == "dropbox") return user ? &dropboxUserId : &dropboxAccessToken;
    throw std::invalid_argument("Unknown social source: " + std::string(socialId));
}

std::string Customer::getSocialUserId(std::string_view socialId) const {
    return *const_cast<Customer*>(this)->socialField(socialId, "UserId");
}
void Customer::setSocialUserId(std::string_view socialId, std::string userId) {
    *socialField(socialId, "UserId") = std::move(userId);
}
std::string Customer::getSocialAccessToken(std::string_view socialId) const {
    return *const_cast<Customer*>(this)->socialField(socialId, "AccessToken");
}
void Customer::setSocialAccessToken(std::string_view socialId, std::string accessToken) {
    *socialField(socialId, "AccessToken") = std::move(accessToken);
}

void Customer::addManualPromotion(const PromotionPtr& promotion) {
    for (auto& listed : manualPromotions_)
        if (listed->getRemoteId() == promotion->getRemoteId()) {
            listed = promotion;
            return;
        }
    manualPromotions_.push_back(promotion);
}

void Customer::removeManualPromotion(const PromotionPtr& promotion) {
    auto it = std::find_if(manualPromotions_.begin(), manualPromotions_.end(),
                           [&](const PromotionPtr& p) { return p->getRemoteId() == promotion->getRemoteId(); });
    if (it != manualPromotions_.end()) manualPromotions_.erase(it);
}

void Customer::resetPromotions() {
    manualPromotions_ = {};
    excludedPromotions_ = {};
}

Value Customer::toRegistrationVO() const {
    return Value::object({{"LOGIN_ID", Value(loginId)},
                          {"TITLE", Value(title)},
                          {"EMAIL", Value(emailAddress)},
                          {"PASS_WORD", Value(cryptedPassword)},
                          {"FIRST_NAME", Value(firstName)},
                          {"LAST_NAME", Value(lastName)},
                          {"PHONE", Value(phoneNumber)},
                          {"MOBILE", Value(mobileNumber)},
                          {"ACCEPT_MARKETING", Value(marketingOptIn ? 1 : 0)},
                          {"FAX", Value(faxNumber)},
                          {"BUSINESS", Value(business)},
                          {"ABN_ACN_NO", Value(abnAcnNo)},
                          {"REWARD_NUMBER", Value(rewardNumber)},
                          {"BIRTHDATE", Value(birthdate)}});
}

bool Customer::isGuestEmailAddress() const {
    return !guestDomain().empty() && emailAddress.find(guestDomain()) != std::string::npos;
}

const std::map<std::string, std::string>& CustomerPreference::PREFERENCES() {
    static const std::map<std::string, std::string> defaults = {
        {LOGISTIC_METHOD_REMOTE_ID, "-1"},      {LOGISTIC_DELIVERY_ADDRESS_ID, "-1"},
        {LOGISTIC_STORE_ID, "-1"},              {ONLINE_UPLOAD_MANUALLY_PAUSED, "false"},
        {ORDER_UPLOAD_MANUALLY_PAUSED, "false"},
    };
    return defaults;
}

std::string CustomerPreference::toString() const {
    return preferenceName + "[" + std::to_string(customerId) + "]:" + preferenceValue;
}

const Table<Customer>& Customer::table() {
    using C = Customer;
    static const auto& t = *new auto([] {
        Table<C> t("Customer");
        columns::base(t);
        // The password is kept as the Obfuscator gives it in memory and
        // protected on disk, so the database file alone gives no password.
        tokenColumn<&C::cryptedPassword>(t, "cryptedPassword");
        t.column("loginId", &C::loginId)
            .column("emailAddress", &C::emailAddress)
            .column("title", &C::title)
            .column("firstName", &C::firstName)
            .column("lastName", &C::lastName)
            .column("loggedInAt", &C::loggedInAt)
            .column("marketingOptIn", &C::marketingOptIn)
            .column("mobileNumber", &C::mobileNumber)
            .column("phoneNumber", &C::phoneNumber)
            .column("rewardNumber", &C::rewardNumber)
            .column("isGuest", &C::isGuest)
            .column("facebookUserId", &C::facebookUserId);
        tokenColumn<&C::facebookAccessToken>(t, "facebookAccessToken");
        t.column("facebookLinked", &C::facebookLinked).column("instagramUserId", &C::instagramUserId);
        tokenColumn<&C::instagramAccessToken>(t, "instagramAccessToken");
        t.column("dropboxUserId", &C::dropboxUserId);
        tokenColumn<&C::dropboxAccessToken>(t, "dropboxAccessToken");
        t.column("faxNumber", &C::faxNumber)
            .column("business", &C::business)
            .column("abnAcnNo", &C::abnAcnNo)
            .column("birthdate", &C::birthdate);
        tokenColumn<&C::externalAuthToken>(t, "externalAuthToken");
        t.column("customerId", &C::customerId);
        return t;
    }());
    return t;
}

const Table<CustomerPreference>& CustomerPreference::table() {
    using P = CustomerPreference;
    static const auto& t = *new auto(Table<P>("CustomerPreference")
                              .key("id", &P::id)
                              .column("customerId", &P::customerId)
                              .column("preferenceName", &P::preferenceName)
                              .column("preferenceValue", &P::preferenceValue));
    return t;
}

}  // namespace mobile::model::domain
