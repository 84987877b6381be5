/*
 * Builds the screens that capture a customer's details and sends their forms off. The shared
 * setupForm picks the customer, lets the subclass settle its mode in setupCustomContent, then asks
 * getCaptureField and getCaptureValue about each field in turn, so that hook has to run before the
 * first field is made. Submits go out as form events, or for SSOMissingDetailsController straight
 * to the nav process, and answers come back through event listeners. The birth date is kept apart
 * in birthdate_, filled from the customer or the date dialogue.
 */
#include "mobile/module/account/forms/CustomerDetailsScreens.h"

#include <cstdio>
#include <map>
#include <set>

#include "common/util/date/Date.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/account/password/PasswordScreens.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/DateInputViewController.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/CheckBoxWithLinkField.h"
#include "mobile/ui/input/SelectField.h"
#include "platform/framework/Injector.h"
#include "ui/view/TextView.h"

namespace mobile::module::account {

using model::transient::DataCaptureField;
using service::events::AccountServiceResponseEvent;
using service::remote::ResponseError;
using E = AccountFormEvent;
using Check = DataCaptureScreenController::Check;
using Kind = DataCaptureScreenController::FieldKind;

namespace {

// The definition's field of each form field.
const std::map<std::string, std::string>& definitionNames() {
    // Password, terms and privacy have no entry, so definitionOf finds nothing for them;
    // getCaptureField has to answer for those itself.
    static const std::map<std::string, std::string> names = {
        {E::FIELD_TITLE, "TITLE"},          {E::FIELD_FIRST_NAME, "FIRST_NAME"}, {E::FIELD_LAST_NAME, "LAST_NAME"},
        {E::FIELD_EMAIL, "EMAIL"},          {E::FIELD_BUSINESS, "BUSINESS"},     {E::FIELD_BIRTHDATE, "BIRTHDATE"},
        {E::FIELD_ABN_ACN_NO, "ABN_ACN_NO"}, {E::FIELD_PHONE, "PHONE"},          {E::FIELD_MOBILE, "MOBILE"},
        {E::FIELD_FAX, "FAX"},              {E::FIELD_REWARD_NUMBER, "REWARD_NUMBER"},
        {E::FIELD_ACCEPT_MARKETING, "ACCEPT_MARKETING"},
    };
    return names;
}

// Gives a copy of the definition's field, or none when the form field has no entry in the table or
// the definition lacks it. None means that setupField leaves the field out.
std::optional<DataCaptureField> definitionOf(const model::transient::DataCaptureForm& form, const std::string& fieldId) {
    auto name = definitionNames().find(fieldId);
    if (name == definitionNames().end()) return std::nullopt;
    const auto* field = form.getField(name->second);
    return field ? std::optional<DataCaptureField>(*field) : std::nullopt;
}

// "YYYY-MM-DD", optionally followed by " HH:MM:SS"; none for anything else.
std::optional<common::util::date::Date> dateOf(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char end = 0;
    // The trailing %c catches what follows the day. "1990-05-07" yields 3 conversions and end
    // stays 0; "1990-05-07 00:00:00" yields 4 with a space and passes; "1990-05-07T00:00" yields 4
    // with 'T' and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) < 3 || (end && end != ' ')) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // Date counts months from 0, so May goes in as 4; textOf adds the 1 back.
    return common::util::date::Date::fromLocal(year, month - 1, day);
}

std::string textOf(const common::util::date::Date& date) {
    // Room for three 32-bit numbers of up to 11 characters each, two dashes and the terminator, 36
    // in all.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.fullYear(), date.month() + 1, date.date());
    return text;
}

}  // namespace

// --- the customer form ------------------------------------------------------------------

AbstractCustomerDetailsController::AbstractCustomerDetailsController(platform::Injector& injector, bool registration)
    : DataCaptureScreenController(injector), registration_(registration) {}

AbstractCustomerDetailsController::~AbstractCustomerDetailsController() = default;

// The order matters: the customer is chosen first because setupCustomContent may read it, and that
// hook may still disable prefilling or change which fields getCaptureField allows. The order of
// the setupField calls is the order on the screen.
void AbstractCustomerDetailsController::setupForm() {
    customer_ = customCustomer_ ? customCustomer_ : (account ? account->customer() : nullptr);
    setupCustomContent();
    if (getCaptureField(E::FIELD_BIRTHDATE)) {
        // Passing the text through dateOf and textOf drops a time part, so "1990-05-07 00:00:00"
        // is kept as "1990-05-07". A birth date that can't be read leaves birthdate_ empty.
        if (!prefillDisabled_ && customer_ && dateOf(customer_->birthdate)) birthdate_ = textOf(*dateOf(customer_->birthdate));
        setupBirthdate();
    }
    setupField(Kind::Text, E::FIELD_TITLE, "title", "formErrorTitle");
    setupField(Kind::Text, E::FIELD_FIRST_NAME, "firstName", "formErrorFirstName");
    setupField(Kind::Text, E::FIELD_LAST_NAME, "lastName", "formErrorLastName");
    setupField(Kind::Text, E::FIELD_EMAIL, "email", "formErrorEmail", Check::Email);
    if (auto password = setupField(Kind::Text, E::FIELD_PASS_WORD, "password", "formErrorPassword"))
        if (auto text = std::dynamic_pointer_cast<mobile::ui::input::TextInputField>(password)) text->setDisplayAsPassword(true);
    // A second hook for subclasses, placed so that fields they add come after the password and
    // before the business field.
    setupCustomContentPostDefaults();
    setupField(Kind::Text, E::FIELD_BUSINESS, "business", "formErrorBusiness");
    // A select field takes no prefill from setupField, so the date is put into it here, once the
    // field exists.
    if (setupField(Kind::Select, E::FIELD_BIRTHDATE, "birthdate", "formErrorBirthdate")) showBirthdate();
    setupField(Kind::Text, E::FIELD_ABN_ACN_NO, "abnAcnNo", "formErrorBusiness");
    setupField(Kind::Text, E::FIELD_PHONE, "homeNumber", "formErrorPhone", Check::Phone);
    setupField(Kind::Text, E::FIELD_MOBILE, "mobileNumber", "formErrorMobile", Check::Phone);
    setupField(Kind::Text, E::FIELD_FAX, "faxNumber", "formErrorFax", Check::Phone);
    setupField(Kind::Text, E::FIELD_REWARD_NUMBER, "rewardNo", "formErrorRewardNo");
    setupField(Kind::Tick, E::FIELD_ACCEPT_MARKETING, "receivePeriodicDiscountOffers", "formErrorAcceptMarketing");
    if (!registration_) return;
    setupLinkedTick(E::FIELD_TOC_CONFIRMATION, "termsOfServiceStar", "TermsContentController");
    setupLinkedTick(E::FIELD_PRIVACY_CONFIRMATION, "privacyPolicy", "PrivacyContentController");
}

// Builds one tick whose label carries a link that opens the given screen. The click handler keeps
// the screen pointer after this call returns, so pass string literals or other text that outlives
// the controller.
void AbstractCustomerDetailsController::setupLinkedTick(const char* key, const char* linkLocale, const char* screen) {
    const char* message = std::string(key) == E::FIELD_TOC_CONFIRMATION ? "formErrorTermsOfService" : "formErrorPrivacyPlocy";
    auto tick = std::dynamic_pointer_cast<mobile::ui::input::CheckBoxWithLinkField>(
        setupField(Kind::TickWithLink, key, "acceptTermsPrivacy", message));
    // There is no tick when getCaptureField switched the field off.
    if (!tick) return;
    tick->initLabel(::ui::view::TextView::localeResolver(), *inflater, "acceptTermsPrivacy", linkLocale);
    // The connections are collected in a list because more than one tick adds its own; onDispose
    // drops them together.
    if (tick->linkButton && tick->linkButton->clicked())
        links_.emplace_back(tick->linkButton->clicked()->connect([this, screen](::ui::controls::BaseControl*) {
            if (navManager) navManager->presentController(screen);
        }));
}

std::optional<DataCaptureField> AbstractCustomerDetailsController::getCaptureField(const std::string& fieldId) {
    // Answered ahead of the stock check, so on registration both ticks are there and mandatory
    // whatever the retailer's definition holds.
    if (fieldId == E::FIELD_TOC_CONFIRMATION || fieldId == E::FIELD_PRIVACY_CONFIRMATION)
        return registration_ ? std::optional<DataCaptureField>(DataCaptureField(fieldId, true)) : std::nullopt;
    if (!stock) return std::nullopt;
    const auto& definition = registration_ ? stock->dataCapture().registrationForm() : stock->dataCapture().customerForm();
    // Once there is stock, the e-mail is present and mandatory even if the definition doesn't list
    // it; the definition adds only the length. A length of 0 means that setupField sets no limit.
    if (fieldId == E::FIELD_EMAIL) {
        const auto* email = definition.getField("EMAIL");
        return DataCaptureField("EMAIL", true, email ? email->maxLength : 0);
    }
    return definitionOf(definition, fieldId);
}

std::optional<std::string> AbstractCustomerDetailsController::getCaptureValue(const std::string& fieldId) {
    // Comes before the prefill check because birthdate_ may hold a date the user picked, which
    // counts even when prefilling is disabled.
    if (fieldId == E::FIELD_BIRTHDATE) return birthdate_.value_or("");
    if (prefillDisabled_ || !customer_) return std::string();
    const auto& c = *customer_;
    // "1" is the one value that setupField takes as a selected tick.
    if (fieldId == E::FIELD_ACCEPT_MARKETING) return std::string(c.marketingOptIn ? "1" : "");
    // Not static, unlike the definition names: the pointers lead into the customer at hand and are
    // valid only during this call. A field without an entry, such as the password, starts empty.
    const std::map<std::string, const std::string*> texts = {
        {E::FIELD_TITLE, &c.title},       {E::FIELD_FIRST_NAME, &c.firstName},     {E::FIELD_LAST_NAME, &c.lastName},
        {E::FIELD_EMAIL, &c.emailAddress}, {E::FIELD_PHONE, &c.phoneNumber},       {E::FIELD_MOBILE, &c.mobileNumber},
        {E::FIELD_FAX, &c.faxNumber},      {E::FIELD_BUSINESS, &c.business},        {E::FIELD_ABN_ACN_NO, &c.abnAcnNo},
        {E::FIELD_REWARD_NUMBER, &c.rewardNumber},
    };
    auto found = texts.find(fieldId);
    return found == texts.end() ? std::string() : *found->second;
}

// Prepares the date dialogue without showing it. It opens on the date in birthdate_, so the
// prefill must be done first; a later choice is stored as text and passed on to the field.
void AbstractCustomerDetailsController::setupBirthdate() {
    dateInput_ = std::make_shared<ui::DateInputViewController>(injector());
    dateInput_->init("birthdate", birthdate_ ? dateOf(*birthdate_) : std::nullopt);
    dateChanges_ = dateInput_->dateChanged().connect([this](const common::util::date::Date& date) {
        birthdate_ = textOf(date);
        showBirthdate();
    });
}

// Runs once when the field is made and again after each date change. Without a field or its menu
// it does nothing.
void AbstractCustomerDetailsController::showBirthdate() {
    auto select = field<mobile::ui::input::SelectField>(E::FIELD_BIRTHDATE);
    if (!select || !select->dropDownMenu) return;
    if (birthdate_) select->dropDownMenu->setDisplayData(::ui::view::AdapterItem(*birthdate_));
    auto& button = select->dropDownMenu->listButton;
    // The connected() check keeps the first click connection, so later calls only refresh the
    // shown date.
    if (button && button->clicked() && !dateOpen_.connected())
        dateOpen_ = button->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (dateInput_) dateInput_->show();
        });
}

// The handlers capture this controller, so they are cut off before the dialogue and then the base
// class are disposed of.
void AbstractCustomerDetailsController::onDispose() {
    links_.clear();
    dateOpen_.disconnect();
    dateChanges_.disconnect();
    if (dateInput_) dateInput_->dispose();
    DataCaptureScreenController::onDispose();
}

void AbstractCustomerDetailsController::showError(const AccountServiceResponseEvent& event, const std::string& title,
                                                  bool faultText) {
    if (!commProxy) return;
    const platform::Value& data = event.fault()->data();
    // The answer's own text is shown only if the caller asked for it and the fault's data is text;
    // otherwise the error's locale key is. Registration asks for it, the details updates don't.
    const std::string message = faultText && data.isText() ? data.asText() : event.error()->locale();
    commProxy->show(message, title);
}

// --- registration -------------------------------------------------------------------------

void RegistrationControllerImpl::setupCustomContent() {
    // A new account means that nobody is logged in and no custom customer was given.
    // getCaptureField and onFormSubmitted rely on this flag, so it is settled before any field is
    // made.
    newAccount_ = !(account && account->isLoggedIn()) && !customCustomer();
    // A new account normally starts with empty fields. The exception is a guest with remote id 0
    // while the mode is not "mode_standard": what was already entered for that guest is kept as
    // prefill.
    const auto& shown = customer();
    const bool kioskGuest = shown && shown->isGuest && shown->getRemoteId() == 0 && appProperties &&
                            appProperties->mode() != "mode_standard";
    if (newAccount_ && !kioskGuest) disablePrefilling();
    auto& bus = eventDispatcher();
    if (newAccount_) {
        setSubmitLabel("createAccountButton");
        eventMap().mapListener<AccountServiceResponseEvent>(
            bus, AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE, [this](AccountServiceResponseEvent& e) {
                if (e.isErrorResponse()) showError(e, "registrationFailure", true);
            });
    } else {
        setSubmitLabel("continue");
        // With a custom customer no update answer is listened for: SSOMissingDetailsController
        // hands its form to the nav process and sends no update event.
        if (!customCustomer())
            eventMap().mapListener<AccountServiceResponseEvent>(
                bus, AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE, [this](AccountServiceResponseEvent& e) {
                    if (e.isErrorResponse()) return showError(e, "serverError", false);
                    // The wait panel put up by onFormSubmitted is cleared before the process moves
                    // on to its next step.
                    if (commProxy) commProxy->clearWait();
                    if (auto process = navProcess()) process->continueWithData();
                });
    }
    title_ = newAccount_ ? "newAccountScreen" : customCustomer() ? "myDetails" : "registrationDetails";
}

std::optional<DataCaptureField> RegistrationControllerImpl::getCaptureField(const std::string& fieldId) {
    if (fieldId == E::FIELD_PASS_WORD)
        return newAccount_ ? std::optional<DataCaptureField>(DataCaptureField("PASS_WORD", true)) : std::nullopt;
    // Completing an existing account shows no e-mail field, which overrides the base class's rule
    // that the e-mail is mandatory.
    if (fieldId == E::FIELD_EMAIL && !newAccount_) return std::nullopt;
    return AbstractCustomerDetailsController::getCaptureField(fieldId);
}

void RegistrationControllerImpl::onFormSubmitted() {
    if (commProxy) commProxy->wait(newAccount_ ? "registering" : "updating");
    dispatch<AccountFormEvent>(newAccount_ ? E::REGISTRATION_FORM_SUBMISSION : E::UPDATE_REGISTRATION_FORM_SUBMISSION,
                               formPtr());
}

void SSOMissingDetailsController::onFormSubmitted() {
    // The form is passed as a shared pointer, so the process can go on using it after this screen
    // is gone.
    if (auto process = navProcess()) process->continueWithData(navigation::NavData(std::shared_ptr<mobile::ui::input::IForm>(formPtr())));
}

// --- My Details ---------------------------------------------------------------------------

void CustomerDetailsController::setupCustomContent() {
    setSubmitLabel("update");
    eventMap().mapListener<AccountServiceResponseEvent>(eventDispatcher(),
                                                        AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE,
                                                        [this](AccountServiceResponseEvent& e) { onAnswer(e); });
}

void CustomerDetailsController::onFormSubmitted() {
    if (commProxy) commProxy->wait("updatingYourDetails", std::string("myDetailsUpdate"));
    dispatch<AccountFormEvent>(E::CUSTOMER_DETAILS_FORM_SUBMISSION, formPtr());
}

// Sorts the answer into three paths: a password problem asks and sends again, another error ends
// in an alert, and no error counts as success.
void CustomerDetailsController::onAnswer(const AccountServiceResponseEvent& event) {
    auto transient = injector().tryGet<TransientAccountData>();
    if (auto error = event.error()) {
        if (error == ResponseError::INVALID_USER()) {
            // The remembered password was refused, so it is dropped before asking for another.
            // With NO_PASSWORD_SENT there was none to drop, and the overlay opens without the
            // error mark.
            if (transient) transient->forgetPassword();
            return askForPassword(true);
        }
        if (error == ResponseError::NO_PASSWORD_SENT()) return askForPassword(false);
        return showError(event, "serverError", false);
    }
    if (!commProxy) return;
    std::weak_ptr<navigation::NavProcess> process = navProcess();
    commProxy->show("detailsUpdatedSuccessfully", std::string("myDetailsUpdate"), std::nullopt, [process] {
        if (auto p = process.lock()) p->navigateBack();
    });
}

// Asks for the password and repeats the submit with it. If that one is refused too, onAnswer comes
// back here with a new overlay, so the loop runs until a password is accepted, another error comes
// or the user gives up.
void CustomerDetailsController::askForPassword(bool invalid) {
    if (!commProxy) return;
    auto overlay = commProxy->showOverlayViewContoller<PasswordAuthenticateOverlayController>();
    passwordOverlay_ = overlay;
    if (!overlay) return;
    passwordAnswer_ = overlay->passwordSubmitted().connect([this](std::optional<std::string> password) {
        // Each overlay is heard once; the next round connects anew.
        passwordAnswer_.disconnect();
        auto transient = injector().tryGet<TransientAccountData>();
        // No value means that the user gave up: the password is forgotten and nothing is sent
        // again.
        if (!password) {
            if (transient) transient->forgetPassword();
            return;
        }
        // Stored before the form is sent again, so that it is in place when the submission event
        // goes out.
        if (transient) transient->rememberPassword(*password);
        onFormSubmitted();
    });
    if (invalid) overlay->showPasswordInvalidError();
    // The wait panel of the refused submit is still up and has to go for the user to answer;
    // onFormSubmitted puts up a new one.
    commProxy->clearWait();
}

// --- guest details ------------------------------------------------------------------------

void GuestRegistrationController::setupForm() {
    auto shown = account ? account->customer() : nullptr;
    // Has to come before the base setupForm, which reads the flag while filling the fields.
    // Prefill thus stays only for a customer with remote id 0 whose address and name aren't the
    // guest placeholders.
    if (shown && (shown->getRemoteId() != 0 || shown->isGuestEmailAddress() || shown->isGuestName())) disablePrefilling();
    initWithCustomCustomer(shown);
    AbstractCustomerDetailsController::setupForm();
    setSubmitLabel("continue");
    eventMap().mapListener(eventDispatcher(), LoginSequenceEvent::LOCAL_GUEST_REGISTERED, [this](platform::Event&) {
        if (auto process = navProcess()) process->continueWithData();
    });
}

// Doesn't fall back to the base class, so the e-mail too is present and mandatory only as the
// guest definition says. Fields outside the set stay off even if that definition lists them.
std::optional<DataCaptureField> GuestRegistrationController::getCaptureField(const std::string& fieldId) {
    static const std::set<std::string> GUEST_FIELDS = {E::FIELD_TITLE, E::FIELD_FIRST_NAME, E::FIELD_LAST_NAME, E::FIELD_EMAIL,
                                                       E::FIELD_BIRTHDATE, E::FIELD_PHONE, E::FIELD_MOBILE};
    if (!stock || !GUEST_FIELDS.count(fieldId)) return std::nullopt;
    return definitionOf(stock->dataCapture().guestForm(), fieldId);
}

void GuestRegistrationController::onFormSubmitted() {
    dispatch<AccountFormEvent>(E::REGISTRATION_GUEST_FORM_SUBMISSION, formPtr());
}

}  // namespace mobile::module::account
