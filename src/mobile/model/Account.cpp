/*
 * Keeps the state of the customer using the application and announces its changes through
 * AccountEvent. The setters that dispatch store the new value first, so a listener reading the
 * account back sees it. The address list is a shared constant snapshot that is replaced, not grown
 * in place, while the addresses in it are shared and can change. clear() goes through the same
 * setters, so logging out raises their events too.
 */
#include "mobile/model/Account.h"

#include <algorithm>

#include "mobile/model/events/AccountEvent.h"

namespace mobile::model {

using events::AccountEvent;

void Account::setCustomer(domain::CustomerPtr customer) {
    // Compared before the old record is replaced: setting id 5 over id 5 keeps the preferences, id
    // 7 over id 5 drops them.
    if (!preferences_.empty() && customer && customer_ && customer->id != customer_->id) preferences_.clear();
    customer_ = std::move(customer);
}

void Account::setSessionId(std::optional<std::string> id) {
    // Noted before the move, as only the flip counts: replacing session "a" by "b" is silent,
    // going from none to "b" dispatches.
    const bool wasLoggedIn = sessionId_.has_value();
    sessionId_ = std::move(id);
    if (wasLoggedIn != sessionId_.has_value()) dispatch<AccountEvent>(AccountEvent::LOGIN_STATUS_UPDATED);
}

void Account::setAddresses(std::shared_ptr<const Addresses> addresses) {
    addresses_ = std::move(addresses);
    dispatch<AccountEvent>(AccountEvent::ACCOUNT_ADDRESSES_POPULATED, addresses_);
}

std::shared_ptr<transient::Address> Account::getAddressById(int32_t addressRemoteId) const {
    if (!addresses_) return nullptr;
    for (const auto& a : *addresses_)
        if (a->addressRemoteId == addressRemoteId) return a;
    return nullptr;
}

void Account::addAddress(std::shared_ptr<transient::Address> address) {
    // Copies the list, so a holder of the earlier snapshot keeps it unchanged. The event then
    // carries a list of just the new address.
    auto grown = addresses_ ? std::make_shared<Addresses>(*addresses_) : std::make_shared<Addresses>();
    grown->push_back(address);
    addresses_ = std::move(grown);
    dispatch<AccountEvent>(AccountEvent::ACCOUNT_ADDRESS_ADDED, std::make_shared<const Addresses>(Addresses{address}));
}

void Account::updateBillingAddress(int32_t addressRemoteId) {
    if (!addresses_) return;
    for (const auto& a : *addresses_) {
        // Skips the chosen address and those that are not billing ones, so update() runs only on
        // records that change. The chosen address's own flag is not set here.
        if (a->addressRemoteId == addressRemoteId || !a->isBilling) continue;
        a->isBilling = false;
        a->update();
    }
}

void Account::setOrders(std::optional<platform::Value> orders) {
    orders_ = std::move(orders);
    dispatch<AccountEvent>(AccountEvent::ORDERS_POPULATED);
}

bool Account::isAutoLoginPossible(const domain::CustomerPtr& customer) const {
    return customer && !customer->cryptedPassword.empty() && !customer->isGuest;
}

bool Account::isCustomerRequiredFieldsEmpty() const {
    if (!customer_ || customer_->isGuest) return false;
    const auto mandatory = stock_->dataCapture().registrationForm().getMandatoryFields();
    if (mandatory.empty()) return false;
    const platform::Value record = customer_->toRegistrationVO();
    for (const auto& entry : record.asObject()) {
        // Named, not bound: clang before 16 refuses a lambda that captures a structured binding.
        const auto& name = entry.first;
        const auto& value = entry.second;
        if (value.isInteger()) continue;  // ACCEPT_MARKETING and other flags are never empty
        const bool wanted = std::any_of(mandatory.begin(), mandatory.end(),
                                        [&](const auto& f) { return f.fieldName == name; });
        // One mandatory field that is null or an empty text is enough for true.
        if (wanted && (value.isNullish() || (value.isText() && value.asText().empty()))) return true;
    }
    return false;
}

void Account::addCustomerPreference(std::shared_ptr<domain::CustomerPreference> preference) {
    preferences_.push_back(std::move(preference));
}

std::shared_ptr<domain::CustomerPreference> Account::getCustomerPreference(const std::string& name) {
    for (const auto& p : preferences_)
        if (p->preferenceName == name) return p;
    const auto& defaults = domain::CustomerPreference::PREFERENCES();
    const auto def = defaults.find(name);
    // Without a customer the preference carries id 0; a name without a default gets an empty
    // value.
    auto made = std::make_shared<domain::CustomerPreference>(customer_ ? customer_->id : 0, name,
                                                             def != defaults.end() ? def->second : "");
    preferences_.push_back(made);
    return made;
}

void Account::clear() {
    // Done while customer_ is still set; with the password emptied, isAutoLoginPossible() answers
    // false for this record.
    if (customer_ && !customer_->cryptedPassword.empty()) {
        customer_->cryptedPassword.clear();
        customer_->update();
    }
    preferences_.clear();
    setAddresses(nullptr);
    orders_.reset();
    customer_.reset();
    // Comes after the customer and orders are dropped, so a LOGIN_STATUS_UPDATED listener no
    // longer finds them.
    setSessionId(std::nullopt);
    isAutoLoggingIn = false;
    autoLoginError.reset();
    tempAlbum_.reset();
}

}  // namespace mobile::model
