/*
 * Runs the screens on which the customer picks a logistic method, a store and a delivery address,
 * and registers their views. The controllers read the current selection from the shared
 * LogisticChoices; the option list and the address screen do not store the pick there but pass it
 * to the navigation process with continueWithData(). A newly entered address takes a longer way:
 * the form is submitted as an event, and the screen moves on only when a guest or account event
 * reports the address. defineLogisticsViews() has to run before these screens build their content,
 * since they look their views up in the ClassRegistry.
 */
#include "mobile/module/checkout/view/LogisticsScreens.h"

#include <stdexcept>

#include "mobile/ane/DeviceInfo.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::checkout {

namespace nav = controller::navDef;
using controller::navDef::events::AddressFormEvent;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::Address;
using ::ui::view::AdapterItem;

namespace {

mobile::ui::DataList itemsOf(const std::vector<nav::LogisticMethodPtr>& options) {
    std::vector<AdapterItem> items(options.begin(), options.end());
    return mobile::ui::DataList::of(std::move(items));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // The break goes in front of a line and only once there is text, so empty lines at the start
    // leave no trace, while an empty line further down still adds a break.
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

// --- rows -----------------------------------------------------------------------------

std::string LogisticChoiceView::price(double cost) const {
    // Rows without a resolver of their own share one default resolver, made at the first use.
    static const mobile::util::GeneralSettingResolver fallback;
    return (generalSettingResolver ? *generalSettingResolver : fallback).getDisplayPrice(cost);
}

void LogisticChoiceView::update(const AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    // An item of another type leaves choice null, which the tap handler checks before it uses the
    // row.
    choice = item.as<nav::LogisticMethod>();
    if (!choice) return;
    if (titleView) titleView->setLocalizable(choice);
    if (choice->isKiosk()) {
        // The kiosk texts carry the price in the description, so the price view is blanked;
        // otherwise a row that showed another option before could keep that option's price.
        if (priceView) priceView->setText("");
        if (!descriptionView) return;
        // Today's pick-up comes before a formatted date. All other cases, a pick-up without a date
        // among them, fall through to the turnaround text with days and price.
        if (choice->isPickup() && choice->isPickupDateToday()) descriptionView->setLocale("kioskPickupToday");
        else if (choice->isPickup() && choice->pickupDate())
            descriptionView->setText(mobile::ane::DateFormatter::format(choice->pickupDate()->time(), true));
        else descriptionView->setLocale("kioskPickupTurnaround", {choice->totalTurnaroundDays(), price(choice->cost())});
        return;
    }
    if (descriptionView) descriptionView->setLocale("turnaroundTime", {std::to_string(choice->totalTurnaroundDays())});
    if (priceView) priceView->setText(price(choice->cost()));
}

std::string DeliveryAddressView::titleOf(const Address& a) {
    std::string name = a.firstName;
    // The blank goes in only between two names, so a last name alone has none in front. The
    // description serves as title only when both names are empty.
    if (!a.lastName.empty()) name += (name.empty() ? "" : " ") + a.lastName;
    return name.empty() ? a.description : name;
}

void DeliveryAddressView::update(const AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    address = item.as<Address>();
    if (!address) return;
    if (titleView) titleView->setText(titleOf(*address));
    if (descriptionView) descriptionView->setText(joined(address->getDisplayLines(false)));
}

// --- the option list ---------------------------------------------------------------

LogisticsSelectionController::LogisticsSelectionController(platform::Injector& injector)
    : NavScreenController(injector),
      choices_(injector.get<nav::LogisticChoices>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

mobile::ui::DataList LogisticsSelectionController::choicesList() const { return itemsOf(choices_->choices()); }

::ui::view::ViewPtr LogisticsSelectionController::createContentView() {
    content_ = inflater->inflate<LogisticsSelection>();
    // Without the list nothing could be chosen, so a layout that lacks it is reported here, before
    // the pointer is used.
    if (!content_ || !content_->logisticsList) throw std::logic_error("The option list LogisticsSelection cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<LogisticChoiceView>()));
    content_->logisticsList->setAdapter(adapter_);
    // Offline, or when no such source is mapped, rows is null and the options are built at once
    // from what the stock already holds.
    auto rows = appProperties && appProperties->isOnline()
                    ? injector().tryGet<model::dataSources::IRemoteDataSource>("LogisticsSource")
                    : nullptr;
    // With a source, the options are built when its answer arrives. An answer without data is
    // passed on unchanged, so choices() is not asked, and does not cache a list, before there are
    // rows.
    if (rows) {
        // The loaded rows only tell that the choices can be built.
        adapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            rows, [this](const mobile::ui::DataList& loaded) { return loaded ? choicesList() : loaded; }));
    } else {
        adapter_->setItems(std::make_shared<std::vector<AdapterItem>>(choicesList().adapterItems()));
    }
    return content_;
}

void LogisticsSelectionController::enableController() {
    // Connected on enabling and dropped on disabling, so that a tap moves the process on only
    // while this screen is active.
    taps_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* view = dynamic_cast<LogisticChoiceView*>(row);
        // The cast gives null for rows of another kind, and choice is null when update() got an
        // item that is no logistic method; such taps do nothing.
        if (!isEnabled() || !view || !view->choice) return;
        if (auto process = navProcess()) process->continueWithData(navigation::NavData(view->choice));
    });
}

void LogisticsSelectionController::disableController() { taps_.disconnect(); }

void LogisticsSelectionController::onDispose() {
    // The handler holds a plain this pointer, so it is disconnected before anything is torn down,
    // even if disableController() has not run.
    taps_.disconnect();
    adapter_->dispose();
    NavScreenController::onDispose();
}

// --- the store step -----------------------------------------------------------------

LogisticStoreController::LogisticStoreController(platform::Injector& injector)
    : StoreSelectionController(injector), choices_(injector.get<nav::LogisticChoices>()) {}

mobile::ui::IDataSourcePtr LogisticStoreController::getStoresSource() {
    // OnlineLogisticChoices looks for the remembered store in the source of the same name, so the
    // two names have to change together.
    return injector().tryGet<model::dataSources::IRemoteDataSource>("LogisticStoresSource");
}

bool LogisticStoreController::isDelivery() const {
    const auto selected = choices_->selected();
    // With nothing selected this is false, and the screen shows the pick-up title.
    return selected && selected->isDelivery();
}

void LogisticStoreController::setupCustomContent() {
    const auto& content = storeSelection();
    if (content->titleView)
        content->titleView->setLocale(isDelivery() ? "selectStoreDeliveryFilterTitle" : "selectStorePickupFilterTitle");
    if (content->descriptionView) {
        const bool tablet = !::util::system::DeviceScreen::isPhoneSize();
        // Larger screens use one description for both cases; only on phones does the text tell
        // delivery from pick-up.
        content->descriptionView->setLocale(tablet ? "selectStoreDescLong"
                                                   : (isDelivery() ? "selectStoreDeliveryDesc" : "selectStoreDesc"));
    }
    if (previous_ && content->storesList) content->storesList->scrollToItem(AdapterItem(previous_));
}

// --- the address step ---------------------------------------------------------------

LogisticAddressEntryController::LogisticAddressEntryController(platform::Injector& injector)
    : DeliveryAddressEntryController(injector), choices_(injector.get<nav::LogisticChoices>()) {
    // isGuest() reads account, so this relies on the base constructor having set it. Only a guest
    // starts with an address to edit, the one held by the GuestAccount, or null when there is no
    // such account.
    if (!isGuest()) return;
    auto guest = injector.tryGet<model::GuestAccount>();
    setupForEditing(guest ? guest->address() : nullptr);
}

bool LogisticAddressEntryController::isGuest() const {
    const auto customer = account ? account->customer() : nullptr;
    // Without an account or customer this is false, and the screen takes the path of a registered
    // customer.
    return customer && customer->isGuest;
}

bool LogisticAddressEntryController::isInternational() const {
    const auto selected = choices_->selected();
    return selected && selected->isInternationalDelivery();
}

std::string LogisticAddressEntryController::homeCountry() const {
    const auto settings = stock ? stock->generalSettings() : nullptr;
    // The fallback matches the one in OnlineLogisticChoices::isValidAddress(). If they differed,
    // an address offered here could be refused when it is restored later.
    return settings ? settings->defaultCountryCode : std::string("AU");
}

void LogisticAddressEntryController::setupCustomContent() {
    setSubmitLabel("continue");
    auto& bus = eventDispatcher();
    if (isGuest()) {
        // The handler takes nothing from the event itself; it reads the address from the
        // GuestAccount, which must therefore be updated before the event goes out.
        eventMap().mapListener(bus, model::events::GuestEvent::GUEST_ADDRESS_UPDATED, [this](platform::Event&) {
            auto guest = injector().tryGet<model::GuestAccount>();
            hand(guest ? guest->address() : nullptr);
        });
        return;
    }
    // A registered customer's address is handed on only after the account reports it as added, and
    // it is the reported one that goes on, not the form's input. An event without addresses is
    // ignored.
    eventMap().mapListener<model::events::AccountEvent>(
        bus, model::events::AccountEvent::ACCOUNT_ADDRESS_ADDED, [this](model::events::AccountEvent& e) {
            if (e.updatedData && !e.updatedData->empty()) hand(e.updatedData->front());
        });
    // A failed save only shows the error. Since hand() is not called, the process stays at this
    // step and the customer can submit again.
    eventMap().mapListener<service::events::AccountServiceResponseEvent>(
        bus, service::events::AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE,
        [this](service::events::AccountServiceResponseEvent& e) {
            if (e.isErrorResponse() && commProxy) commProxy->show("problemSavingAddress", std::string("serverError"));
        });
}

void LogisticAddressEntryController::hand(const std::shared_ptr<Address>& address) {
    // Guest addresses, newly saved ones and picks from the address book all leave the screen here.
    // A null address is passed on as well, and without a process nothing happens.
    if (auto process = navProcess()) process->continueWithData(navigation::NavData(address));
}

LogisticAddressEntryController::Countries LogisticAddressEntryController::getValidCountries() {
    Countries valid;
    const auto home = homeCountry();
    for (const auto& country : DeliveryAddressEntryController::getValidCountries())
        if (country && (country->code == home) != isInternational()) valid.push_back(country);
    return valid;
}

LogisticAddressEntryController::Addresses LogisticAddressEntryController::getValidAddresses() {
    if (suitable_) return *suitable_;
    // Filled before the early return, so an empty result for a guest or for an account without
    // addresses is kept too. The list is made once per controller and reflects the method selected
    // at that time.
    suitable_.emplace();
    if (isGuest() || !account || !account->addresses()) return *suitable_;
    const auto home = homeCountry();
    for (const auto& address : *account->addresses())
        if (address && (address->countryCode == home) != isInternational()) suitable_->push_back(address);
    return *suitable_;
}

void LogisticAddressEntryController::onAddressBookClicked(const mobile::ui::controls::ButtonPtr&) {
    if (!commProxy) return;
    // Built at the first click and reused for later ones, with the addresses it was given then;
    // onDispose() releases it.
    if (!addressAdapter_) {
        addressAdapter_ = injector().get<mobile::ui::view::ListAdapter>();
        addressAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<DeliveryAddressView>()));
        const auto addresses = getValidAddresses();
        addressAdapter_->setItems(std::make_shared<std::vector<AdapterItem>>(addresses.begin(), addresses.end()));
    }
    commProxy->showList("chooseShippingAddress", addressAdapter_, [this](const AdapterItem& item) {
        // An address from the book is already saved, so it skips the form events and goes straight
        // on.
        if (auto address = item.as<Address>()) hand(address);
    });
}

std::optional<model::transient::DataCaptureField> LogisticAddressEntryController::getCaptureField(const std::string& fieldId) {
    // A guest gets no capture field for the address description; for everything else the base
    // class decides.
    if (fieldId == AddressFormEvent::FIELD_DESCRIPTION && isGuest()) return std::nullopt;
    return DeliveryAddressEntryController::getCaptureField(fieldId);
}

std::optional<std::string> LogisticAddressEntryController::getCaptureValue(const std::string& fieldId) {
    auto value = DeliveryAddressEntryController::getCaptureValue(fieldId);
    const auto customer = account ? account->customer() : nullptr;
    // A value from the base class wins. The customer's own data only fills gaps for a guest, so
    // text that is already there is not overwritten.
    if (!isGuest() || !customer || (value && !value->empty())) return value;
    const auto& c = *customer;
    // The table points to the customer's strings and does not copy them, so the customer must stay
    // alive until the loop is done.
    const std::vector<std::pair<const char*, const std::string*>> own = {
        {AddressFormEvent::FIELD_TITLE, &c.title},         {AddressFormEvent::FIELD_FIRST_NAME, &c.firstName},
        {AddressFormEvent::FIELD_LAST_NAME, &c.lastName},  {AddressFormEvent::FIELD_EMAIL, &c.emailAddress},
        {AddressFormEvent::FIELD_PHONE, &c.phoneNumber},   {AddressFormEvent::FIELD_MOBILE, &c.mobileNumber},
        {AddressFormEvent::FIELD_FAX, &c.faxNumber},
    };
    for (const auto& [key, text] : own)
        if (fieldId == key) return *text;
    // A field outside the table keeps the missing or empty value that the base class gave.
    return value;
}

void LogisticAddressEntryController::onFormSubmitted() {
    if (isGuest()) {
        // No wait dialogue is shown for a guest; the answer is the GUEST_ADDRESS_UPDATED event
        // that setupCustomContent() listens for.
        dispatchFormEvent(AddressFormEvent::GUEST_ADDRESS_FORM_SUBMISSION);
        return;
    }
    // The dialogue goes up before the event is sent, so that an answer arriving during the
    // dispatch does not find it opening afterwards.
    if (commProxy) commProxy->wait("savingAddress");
    dispatchFormEvent(AddressFormEvent::NEW_ADDRESS_FORM_SUBMISSION);
}

void LogisticAddressEntryController::onDispose() {
    // Null unless the address book was opened on this screen.
    if (addressAdapter_) addressAdapter_->dispose();
    DeliveryAddressEntryController::onDispose();
}

// --- views -------------------------------------------------------------------------

void defineLogisticsViews() {
    static bool defined = false;
    // Later calls do nothing, so each class is defined once per process however often the mapping
    // command runs.
    if (defined) return;
    defined = true;
    auto& r = ClassRegistry::shared();
    // childProperty() ties a property name to the member that the controllers read.
    // createContentView() throws if logisticsList is left unset, so this property is a required
    // one.
    r.define<LogisticsSelection>("LogisticsSelection", &r.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<LogisticsSelection>(l, s);
                                 })
        .property("logisticsList", childProperty(&LogisticsSelection::logisticsList));
    // update() tests each of these three children before using it, so a layout may leave any of
    // them out.
    r.define<LogisticChoiceView>("LogisticChoiceView", &r.of<module::ui::UIItemView>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<LogisticChoiceView>(l, s);
                                 })
        .property("titleView", childProperty(&LogisticChoiceView::titleView))
        .property("descriptionView", childProperty(&LogisticChoiceView::descriptionView))
        .property("priceView", childProperty(&LogisticChoiceView::priceView));
    // The row class for the address book list, which onAddressBookClicked() looks up by type; its
    // children are optional as well.
    r.define<DeliveryAddressView>("DeliveryAddressView", &r.of<module::ui::UIItemView>(), LayoutKind::Plain,
                                  [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                      return std::make_shared<DeliveryAddressView>(l, s);
                                  })
        .property("titleView", childProperty(&DeliveryAddressView::titleView))
        .property("descriptionView", childProperty(&DeliveryAddressView::descriptionView));
}

}  // namespace mobile::module::checkout
