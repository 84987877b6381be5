#include "mobile/module/account/RegistrationCommands.h"

#include <string>
#include <utility>

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using common::util::crypt::Obfuscator;
using model::domain::Customer;
using platform::Value;

namespace {

// The record keys a form may fill, in the record's order.
constexpr const char* RECORD_KEYS[] = {"TITLE",      "FIRST_NAME", "LAST_NAME", "PHONE",         "MOBILE",    "EMAIL",
                                       "PASS_WORD",  "ACCEPT_MARKETING", "BUSINESS", "ABN_ACN_NO", "FAX",
                                       "REWARD_NUMBER", "BIRTHDATE", "ADDRESS",  "CITY",          "STATE",     "POST_CODE"};

// The customer's text properties a details form may change, by field key.
const std::pair<const char*, std::string Customer::*> TEXT_PROPERTIES[] = {
    {AccountFormEvent::FIELD_EMAIL, &Customer::emailAddress},  {AccountFormEvent::FIELD_TITLE, &Customer::title},
    {AccountFormEvent::FIELD_FIRST_NAME, &Customer::firstName}, {AccountFormEvent::FIELD_LAST_NAME, &Customer::lastName},
    {AccountFormEvent::FIELD_PHONE, &Customer::phoneNumber},    {AccountFormEvent::FIELD_MOBILE, &Customer::mobileNumber},
    {AccountFormEvent::FIELD_FAX, &Customer::faxNumber},        {AccountFormEvent::FIELD_BUSINESS, &Customer::business},
    {AccountFormEvent::FIELD_ABN_ACN_NO, &Customer::abnAcnNo},  {AccountFormEvent::FIELD_REWARD_NUMBER, &Customer::rewardNumber},
    {AccountFormEvent::FIELD_BIRTHDATE, &Customer::birthdate},
};

int integerOf(const std::string& text) {
    if (text.empty() || text == "NULL" || text == "null") return 0;
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

Value registrationFields(const mobile::ui::input::IForm& form) {
    Value fields = Value::object();
    for (const char* key : RECORD_KEYS) {
        const std::string fieldKey = AccountFormEvent::fieldKeyFor(key);
        if (fieldKey.empty() || !form.hasField(fieldKey)) continue;
        const std::string value = form.getFieldValue(fieldKey, std::string()).value_or("");
        if (std::string(key) == "ACCEPT_MARKETING") fields.set(key, Value(value == "1" ? 1 : integerOf(value)));
        else fields.set(key, Value(value));
    }
    return fields;
}

void RegisterCommand::execute() {
    const auto& event = eventAs<AccountFormEvent>();
    if (!event.form()) return;
    Value record = service::remote::vo::outgoing("RegistrationVO", registrationFields(*event.form()));
    injector().get<TransientAccountData>()->rememberPassword(event.password());
    injector().get<service::remote::AccountService>()->register_(record);
}

void UpdateCustomerDetailsCommand::execute() {
    const auto& event = eventAs<AccountFormEvent>();
    auto account = injector().get<model::Account>();
    auto transient = injector().get<TransientAccountData>();
    auto service = injector().get<service::remote::AccountService>();
    auto customer = account->customer();
    Value record = Value::object({{"CUSTOMER_ID", Value(customer ? customer->getRemoteId() : 0)}});
    if (event.form()) {
        const Value fields = registrationFields(*event.form());
        for (const auto& [key, value] : fields.asObject()) record.set(key, value);
    }
    const std::string password = Obfuscator::decrypt(transient->rememberedCryptedPassword()).value_or("");
    if (event.type() == AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION) {
        service->login(transient->emailAddress, password, record);
        return;
    }
    if (!password.empty()) record.set("PASSWORD", Value(password));
    transient->detailsUpdateEvent = std::make_shared<AccountFormEvent>(event);
    service->updateCustomer(record);
}

void LocallyUpdateCustomerCommand::execute() {
    if (eventAs<service::events::AccountServiceResponseEvent>().isErrorResponse()) return;
    auto customer = injector().get<model::Account>()->customer();
    auto transient = injector().get<TransientAccountData>();
    const auto kept = transient->detailsUpdateEvent;
    if (!customer || !kept || !kept->form()) return;
    const auto& form = *kept->form();
    auto valueOf = [&form](const char* key) { return form.getFieldValue(key, std::string()).value_or(""); };
    for (const auto& [key, member] : TEXT_PROPERTIES)
        if (form.hasField(key)) (*customer).*member = valueOf(key);
    if (form.hasField(AccountFormEvent::FIELD_ACCEPT_MARKETING)) {
        const std::string tick = valueOf(AccountFormEvent::FIELD_ACCEPT_MARKETING);
        customer->marketingOptIn = tick == "1" || tick == "true" || tick == "TRUE";
    }
    if (!transient->rememberedCryptedPassword().empty()) {
        customer->cryptedPassword = transient->rememberedCryptedPassword();
        transient->forgetPassword();
    }
    injector().get<service::local::LocalPersistence>()->saveDomainObject(customer);
}

}  // namespace mobile::module::account
