/*
 * Saves new and edited addresses in two steps, before and after the service answers. The create
 * and update commands turn the submitted form into a record, keep it in TransientAccountData and
 * send it; the commands for the answers convert that kept record back into an address and bring
 * Account in line with it. A create takes only the new id from its answer, so the record must stay
 * in place until then. An edit also relies on addressForEditing being the same address from
 * submission to answer.
 */
#include "mobile/module/account/AddressCommands.h"

#include <utility>

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/account/forms/FormUtil.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using common::util::logging::Log;
using platform::Value;
using service::events::AccountServiceResponseEvent;
using E = AddressFormEvent;

namespace {

constexpr const char* kAddressCommandsTag = "AddressCommands";

// The record's text keys with the form field each comes from, and the
// address's own value used where the form lacks that field.
struct TextKey {
    const char* key;
    const char* field;
    std::string model::transient::Address::*member;
};
// Both the create and the update record are filled from this table, but
// LocallyUpdateAddressCommand copies field by field, so a new entry needs a matching line there.
// Description, country, state and billing stay out because the two commands obtain them
// differently.
const TextKey TEXT_KEYS[] = {
    {"FIRST_NAME", E::FIELD_FIRST_NAME, &model::transient::Address::firstName},
    {"LAST_NAME", E::FIELD_LAST_NAME, &model::transient::Address::lastName},
    {"EMAIL", E::FIELD_EMAIL, &model::transient::Address::emailAddress},
    {"ADDRESS", E::FIELD_ADDRESS_ONE, &model::transient::Address::addressLineOne},
    {"ADDRESS2", E::FIELD_ADDRESS_TWO, &model::transient::Address::addressLineTwo},
    {"TITLE", E::FIELD_TITLE, &model::transient::Address::title},
    {"PHONE", E::FIELD_PHONE, &model::transient::Address::phoneNumber},
    {"MOBILE", E::FIELD_MOBILE, &model::transient::Address::mobileNumber},
    {"FAX", E::FIELD_FAX, &model::transient::Address::faxNumber},
    {"SUBURB", E::FIELD_CITY, &model::transient::Address::suburb},
    {"POST_CODE", E::FIELD_POST_CODE, &model::transient::Address::postCode},
};

// Only the exact text "1" counts as ticked; "true", "0" or an empty value all give 0.
int billingOf(const E& form) { return form.getValue(E::FIELD_DEFAULT_BILLING) == "1" ? 1 : 0; }

// Passes on the address's id, so it has to run once that id is final; for an address that is not
// billing it does nothing.
void clearOtherBilling(model::Account& account, const model::transient::Address& address) {
    if (address.isBilling) account.updateBillingAddress(address.addressRemoteId);
}

}  // namespace

void CreateAddressCommand::execute() {
    const auto& form = eventAs<AddressFormEvent>();
    auto& stock = *injector().get<model::Stock>();
    auto country = stock.getCountryByCode(form.getValue(E::FIELD_COUNTRY));
    // An unknown code gets a blank Country, so that the name, code and state steps below have an
    // object to read.
    if (!country) country = std::make_shared<model::domain::Country>();
    Value::Object record;
    // A new address has no id yet: AddCreatedAddressToAccountModelCommand takes it from the
    // answer, so a record with 0 answered by 57 becomes address 57.
    record.set("ADDRESS_BOOK_ID", 0);
    for (const auto& text : TEXT_KEYS) record.set(text.key, form.getValue(text.field));
    record.set("COUNTRY", country->name);
    record.set("COUNTRY_CODE", country->code);
    record.set("DESCRIPTION", form.getValue(E::FIELD_DESCRIPTION));
    record.set("STATE", FormUtil::getState(stock, form, nullptr, *country));
    record.set("IS_BILLING", billingOf(form));
    Value submitted(std::move(record));
    // Kept before the call goes out, so the record is there whenever the answer arrives.
    injector().get<TransientAccountData>()->addressVOSubmitted = submitted;
    injector().get<service::remote::AccountService>()->createAddress(submitted);
}

void UpdateAddressCommand::execute() {
    const auto& form = eventAs<AddressFormEvent>();
    auto transient = injector().get<TransientAccountData>();
    auto address = transient->addressForEditing;
    if (!address) {
        Log::e("An address update without the address being edited", kAddressCommandsTag);
        return;
    }
    auto& stock = *injector().get<model::Stock>();
    auto country = FormUtil::getCountry(stock, form, address.get());
    Value::Object record;
    record.set("ADDRESS_BOOK_ID", address->addressRemoteId);
    // Taken from the address and not from the form, so an edit leaves the description as it was.
    record.set("DESCRIPTION", address->description);
    record.set("COUNTRY", country->name);
    record.set("COUNTRY_CODE", country->code);
    record.set("STATE", FormUtil::getState(stock, form, address.get(), *country));
    // A field the form has wins even when its value is empty, so a cleared phone number is sent as
    // empty; a field the form lacks keeps the address's present value.
    for (const auto& text : TEXT_KEYS)
        record.set(text.key, form.hasField(text.field) ? form.getValue(text.field) : (*address).*text.member);
    // Without the billing field the flag stays as it is: a billing address still sends 1, while a
    // form holding "0" sends 0.
    record.set("IS_BILLING", form.hasField(E::FIELD_DEFAULT_BILLING) ? billingOf(form) : (address->isBilling ? 1 : 0));
    transient->addressVOSubmitted = Value(std::move(record));
    injector().get<service::remote::AccountService>()->updateAddress(transient->addressVOSubmitted);
}

void AddCreatedAddressToAccountModelCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    if (answer.isErrorResponse()) return;
    auto transient = injector().get<TransientAccountData>();
    service::stock::converters::ObjectToAddress toAddress(*injector().get<model::Stock>());
    auto address = toAddress.convert(transient->addressVOSubmitted);
    if (!address) return;
    address->addressRemoteId = static_cast<int32_t>(answer.result().toInt());
    auto account = injector().get<model::Account>();
    account->addAddress(address);
    // Runs after the new id is set and the address added, so Account has already been given the
    // address this id belongs to.
    clearOtherBilling(*account, *address);
}

void LocallyUpdateAddressCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    if (answer.isErrorResponse()) return;
    auto transient = injector().get<TransientAccountData>();
    auto address = transient->addressForEditing;
    const Value& record = transient->addressVOSubmitted;
    // Ids only: the address and the record hold the customer's personal data.
    if (!address || !record.isObject()) {
        Log::e("Invalid data: address=" + (address ? std::to_string(address->addressRemoteId) : std::string("null")) +
                   ", addressVO=" + (record.isObject() ? record.get("ADDRESS_BOOK_ID").toString() : std::string("null")),
               kAddressCommandsTag);
        return;
    }
    // Keeps one address's values out of another: if address 12 is being edited while the record is
    // for 15, neither is touched.
    if (address->addressRemoteId != record.get("ADDRESS_BOOK_ID").toInt()) {
        Log::e("Address For Editing and submitted VO ids DO NOT match", kAddressCommandsTag);
        return;
    }
    service::stock::converters::ObjectToAddress toAddress(*injector().get<model::Stock>());
    auto updated = toAddress.convert(record);
    if (!updated) return;
    const int32_t id = address->addressRemoteId;
    auto announcer = address;
    // Copy the record's values; the address keeps its identity and listeners.
    address->addressLineOne = updated->addressLineOne;
    address->addressLineTwo = updated->addressLineTwo;
    address->country = updated->country;
    address->countryCode = updated->countryCode;
    address->description = updated->description;
    address->emailAddress = updated->emailAddress;
    address->firstName = updated->firstName;
    address->lastName = updated->lastName;
    address->postCode = updated->postCode;
    address->state = updated->state;
    address->suburb = updated->suburb;
    address->title = updated->title;
    address->phoneNumber = updated->phoneNumber;
    address->mobileNumber = updated->mobileNumber;
    address->faxNumber = updated->faxNumber;
    address->isBilling = updated->isBilling;
    address->addressRemoteId = id;
    clearOtherBilling(*injector().get<model::Account>(), *address);
    announcer->update();
    // `record` refers to this value, so it is reset only once nothing reads it; the early returns
    // above leave it in place.
    transient->addressVOSubmitted = Value();
}

}  // namespace mobile::module::account
