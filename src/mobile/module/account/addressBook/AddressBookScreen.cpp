#include "mobile/module/account/addressBook/AddressBookScreen.h"

#include <stdexcept>

#include "mobile/model/Account.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/account/orders/OrderScreens.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::account {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::Address;
using ::ui::view::AdapterItem;

namespace {

void showIf(const std::shared_ptr<::ui::view::View>& view, bool visible) {
    if (view) view->setVisible(visible);
}

std::string join(const std::vector<std::string>& parts, const char* between, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < parts.size(); ++i) text += (i > from ? between : "") + parts[i];
    return text;
}

}  // namespace

// --- rows -----------------------------------------------------------------------

void AddressViewPhone::update(const AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    address = item.as<Address>();
    if (!address) return;
    if (titleView) titleView->setText(address->getDisplayTitle());
    if (descriptionView) {
        if (address->isBilling) descriptionView->setLocale("currentBillingAddress");
        else descriptionView->setText("");
        descriptionView->setVisible(address->isBilling);
    }
}

std::string AddressViewTablet::describe(const Address& address) {
    auto lines = address.getDisplayLines(false);
    if (lines.size() > 2) return lines.front() + "\n" + join(lines, " ", 1);
    return join(lines, "\n");
}

void AddressViewTablet::update(const AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    addressChanges_.cancel();
    address = item.as<Address>();
    auto tile = item.as<AddAddressTile>();
    auto empty = item.as<EmptyItem>();
    showIf(addAddressButton, static_cast<bool>(tile));
    showIf(addressContent, !tile);
    showIf(removeButton, false);
    if (tile) {
        if (addAddressButton) addAddressButton->setLabel(tile->labelLocale);
        return;
    }
    if (empty) {
        if (titleView) titleView->setLocale(empty->titleLocale);
        if (descriptionView) descriptionView->setLocale(empty->descriptionLocale);
        showIf(infoView, false);
        showIf(editButton, false);
        return;
    }
    if (!address) return;
    showIf(editButton, true);
    showAddress();
    addressChanges_ = address->subscribe(Address::ACCOUNT_ADDRESS_UPDATED, [this](platform::Event&) { showAddress(); });
}

void AddressViewTablet::showAddress() {
    if (!address) return;
    const auto& a = *address;
    if (titleView) titleView->setText(!a.description.empty() ? a.description : a.firstName + " " + a.lastName);
    if (infoView) {
        infoView->setLocale("currentBillingAddress");
        infoView->setVisible(a.isBilling);
    }
    if (descriptionView) descriptionView->setText(describe(a));
}

void AddressViewTablet::onDispose() {
    addressChanges_.cancel();
    UIItemView::onDispose();
}

// --- the address book -------------------------------------------------------------

AddressBookController::AddressBookController(platform::Injector& injector)
    : NavScreenController(injector),
      tablet_(!::util::system::DeviceScreen::isPhoneSize()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

::ui::view::ViewPtr AddressBookController::createContentView() {
    book_ = inflater->inflate<AddressBook>();
    if (!book_ || !book_->addressList) throw std::logic_error("The address book AddressBook cannot be inflated");
    const auto& rowClass =
        tablet_ ? ClassRegistry::shared().of<AddressViewTablet>() : ClassRegistry::shared().of<AddressViewPhone>();
    // A card's buttons are connected once, when the card is first bound;
    // they act on whatever the card shows when tapped.
    mobile::ui::view::ListConfig config(rowClass, {}, [this](mobile::ui::view::ItemView& row) {
        auto* card = dynamic_cast<AddressViewTablet*>(&row);
        if (!card || cardTaps_.count(card)) return;
        auto& taps = cardTaps_[card];
        if (card->editButton && card->editButton->clicked())
            taps.emplace_back(card->editButton->clicked()->connect([this, card](::ui::controls::BaseControl*) {
                if (isEnabled() && card->address) edit(card->address);
            }));
        if (card->addAddressButton && card->addAddressButton->clicked())
            taps.emplace_back(card->addAddressButton->clicked()->connect([this](::ui::controls::BaseControl*) {
                if (isEnabled()) add();
            }));
    });
    adapter_->setConfig(config);
    if (book_->addAddressButton) adapter_->setAddItemButton(book_->addAddressButton);
    book_->addressList->setAdapter(adapter_);
    if (auto source = injector().tryGet<model::dataSources::AddressesSource>())
        adapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            source, [this](const mobile::ui::DataList& addresses) { return reshape(addresses); }));
    return book_;
}

mobile::ui::DataList AddressBookController::reshape(const mobile::ui::DataList& addresses) {
    if (!addresses) return addresses;
    auto list = addresses.as<std::shared_ptr<Address>>();
    return reshape(list ? *list : std::vector<std::shared_ptr<Address>>{});
}

mobile::ui::DataList AddressBookController::reshape(const std::vector<std::shared_ptr<Address>>& addresses) {
    std::vector<AdapterItem> items;
    if (tablet_) items.emplace_back(std::make_shared<AddAddressTile>(AddAddressTile{"addNewAddress"}));
    for (const auto& address : addresses) items.emplace_back(address);
    if (addresses.empty()) {
        if (!tablet_) showEmpty();
        else items.emplace_back(std::make_shared<EmptyItem>(EmptyItem{"noAddresses", "noAddressesFound"}));
    }
    return mobile::ui::DataList::of(std::move(items));
}

void AddressBookController::showEmpty() {
    if (emptyAdapter_) return;
    emptyAdapter_ = injector().get<mobile::ui::view::ListAdapter>();
    emptyAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<EmptyItemView>()));
    auto items = std::make_shared<std::vector<AdapterItem>>();
    items->push_back(std::make_shared<EmptyItem>(EmptyItem{"noAddresses", "noAddressesFound"}));
    emptyAdapter_->setItems(items);
    if (book_ && book_->addressList) book_->addressList->setAdapter(emptyAdapter_);
}

void AddressBookController::enableController() {
    taps_.emplace_back(adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (auto* phone = dynamic_cast<AddressViewPhone*>(row); phone && phone->address) edit(phone->address);
    }));
    taps_.emplace_back(adapter_->addItemClicked().connect([this](mobile::ui::controls::Button*) { add(); }));
    eventMap().mapListener(eventDispatcher(), model::events::AccountEvent::ACCOUNT_ADDRESS_ADDED, [this](platform::Event&) {
        if (!account || !account->addresses()) return;
        auto items = std::make_shared<std::vector<AdapterItem>>(reshape(*account->addresses()).adapterItems());
        if (emptyAdapter_ && book_ && book_->addressList && !account->addresses()->empty())
            book_->addressList->setAdapter(adapter_);
        adapter_->setItems(items);
    });
}

void AddressBookController::disableController() {
    taps_.clear();
    eventMap().unmapListeners();
}

void AddressBookController::edit(const std::shared_ptr<Address>& address) {
    if (auto process = navProcess()) process->continueWithData(navigation::NavData(address));
}

void AddressBookController::add() {
    if (auto process = navProcess()) process->continueWithData(navigation::NavData());
}

void AddressBookController::onDispose() {
    cardTaps_.clear();
    adapter_->dispose();
    if (emptyAdapter_) emptyAdapter_->dispose();
    NavScreenController::onDispose();
}

// --- views -------------------------------------------------------------------------

void defineAddressBookViews(ClassRegistry& registry) {
    registry
        .define<AddressViewTablet>("AddressViewTablet", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<AddressViewTablet>(l, s);
                                   })
        .property("addressContent", childProperty(&AddressViewTablet::addressContent))
        .property("titleView", childProperty(&AddressViewTablet::titleView))
        .property("descriptionView", childProperty(&AddressViewTablet::descriptionView))
        .property("infoView", childProperty(&AddressViewTablet::infoView))
        .property("editButton", childProperty(&AddressViewTablet::editButton))
        .property("removeButton", childProperty(&AddressViewTablet::removeButton))
        .property("addAddressButton", childProperty(&AddressViewTablet::addAddressButton));
    registry.define<AddressViewPhone>("AddressViewPhone", &registry.of<ui::OptionView>(), LayoutKind::Plain,
                                      [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                          return std::make_shared<AddressViewPhone>(l, s);
                                      });
    registry
        .define<AddressBook>("AddressBook", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                             [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                 return std::make_shared<AddressBook>(l, s);
                             })
        .property("addressList", childProperty(&AddressBook::addressList))
        .property("addAddressButton", childProperty(&AddressBook::addAddressButton));
}

}  // namespace mobile::module::account
