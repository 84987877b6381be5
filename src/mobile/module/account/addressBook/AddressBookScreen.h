#pragma once

#include <map>
#include <memory>
#include <string>

#include "mobile/model/transient/Address.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/IDataSource.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/AdapterView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// The tile that adds an address, first in the tablets' address book.
struct AddAddressTile {
    std::string labelLocale;
};

// An address of the book on phones: an option row with the display title
// and, for the billing address, "currentBillingAddress".
class AddressViewPhone : public ui::OptionView {
public:
    using OptionView::OptionView;
    std::shared_ptr<model::transient::Address> address;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// A card of the tablets' address book (layout "AddressViewTablet"): the
// add tile (only its button), an address (its description or names, its
// lines, the billing mark, an edit button; no removal), or the empty-book
// item. It follows its address's "accountAddressUpdated" while it shows it.
class AddressViewTablet : public ui::UIItemView {
public:
    AddressViewTablet(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}
    std::shared_ptr<::ui::view::View> addressContent;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> infoView;
    mobile::ui::controls::ButtonPtr editButton;
    mobile::ui::controls::ButtonPtr removeButton;
    mobile::ui::controls::ButtonPtr addAddressButton;
    std::shared_ptr<model::transient::Address> address;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    // The card's text for an address's lines: more than two give the first,
    // a line break, then the others joined by blanks.
    static std::string describe(const model::transient::Address& address);

protected:
    void onDispose() override;

private:
    void showAddress();
    platform::Subscription addressChanges_;
};

// The address book's content (layout "AddressBook"): the list of addresses
// and, on phones, the footer button that adds one.
class AddressBook : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::AdapterView> addressList;
    mobile::ui::controls::ButtonPtr addAddressButton;
};

// The account's addresses ("myAddressBook"), from the addresses source.
// Phones: a row per address (a tap edits it) and the footer's add button,
// inert while the list loads or failed; an empty book shows one
// "noAddresses" row. Tablets: cards after an add tile ("addNewAddress"),
// each with its edit button; an empty book shows the tile and the empty
// card. An address added while the screen is enabled joins the list. Edit
// hands the address to the flow, add hands nothing.
class AddressBookController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(AddressBookController, NavScreenController)
    explicit AddressBookController(platform::Injector& injector);

    const std::shared_ptr<AddressBook>& book() const { return book_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const { return adapter_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("myAddressBook"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    mobile::ui::DataList reshape(const mobile::ui::DataList& addresses);
    mobile::ui::DataList reshape(const std::vector<std::shared_ptr<model::transient::Address>>& addresses);
    void showEmpty();
    void edit(const std::shared_ptr<model::transient::Address>& address);
    void add();

    bool tablet_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<mobile::ui::view::ListAdapter> emptyAdapter_;
    std::shared_ptr<AddressBook> book_;
    std::vector<platform::ScopedConnection> taps_;
    std::map<const AddressViewTablet*, std::vector<platform::ScopedConnection>> cardTaps_;
};

void defineAddressBookViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
