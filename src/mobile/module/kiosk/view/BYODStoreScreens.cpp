/*
 * Fills the store and contact screens from the application properties, the stock and the in-store
 * stores source. The two list controllers share that source and adapt the screens they inherit
 * through the setupCustomContent() hook. The other two inflate their own content view, and copy
 * the store's texts into it once, so a later change of store shows only when the view is built
 * again. Child views are checked before use, since a layout may leave them out.
 */
#include "mobile/module/kiosk/view/BYODStoreScreens.h"

#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::kiosk {

using model::domain::Store;

namespace {

// Missing properties count as no store.
bool hasStore(const service::local::ApplicationProperties* properties) {
    return properties && properties->store() != nullptr;
}

// Only ever hides the bar: once a store exists the frame is left as it was built, and nothing here
// shows the bar again.
void hideBarWithoutStore(const mobile::ui::view::NavigableScreen* frame,
                         const service::local::ApplicationProperties* properties) {
    if (frame && frame->navBar && !hasStore(properties)) frame->navBar->setVisible(false);
}

// Registers the kiosk view classes before inflating, because the layout refers to them by name. A
// failed inflation throws with the layout's name, so callers may use the result without a null
// check.
template <class V>
std::shared_ptr<V> inflated(mobile::ui::view::ViewInflater& inflater, const char* name) {
    defineKioskViews();
    auto view = inflater.inflate<V>();
    if (!view) throw std::logic_error(std::string("The layout ") + name + " cannot be inflated");
    return view;
}

}  // namespace

std::string addressText(const Store& store) {
    std::string text;
    // The break goes in front of a line once there is text, so none trails at the end: "Main
    // Street 1" and "Springfield" become "Main Street 1\nSpringfield". Empty lines at the start
    // add nothing, as the text is still empty after them.
    for (const auto& line : store.getDisplayLines(false)) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// --- the two store lists ----------------------------------------------------

mobile::ui::IDataSourcePtr BYODStoreSelectionController::getStoresSource() {
    return injector().get<model::dataSources::BYODStoresSource>();
}

void BYODStoreSelectionController::setupCustomContent() {
    if (storeSelection()->titleView) storeSelection()->titleView->setLocale("selectStoreBYODFilterTitle");
    if (storeSelection()->descriptionView) storeSelection()->descriptionView->setVisible(false);
    hideBarWithoutStore(navScreen().get(), appProperties.get());
}

mobile::ui::IDataSourcePtr BYODLocationStoreSelectionController::getStoresSource() {
    return injector().get<model::dataSources::BYODStoresSource>();
}

void BYODLocationStoreSelectionController::setupCustomContent() {
    hideBarWithoutStore(navScreen().get(), appProperties.get());
}

// --- the current store --------------------------------------------------------

::ui::view::ViewPtr BYODCurrentStoreController::createContentView() {
    content_ = inflated<BYODCurrentStoreContent>(*inflater, "BYODCurrentStoreContent");
    // The properties hold the store as a general record, so it is cast first. Without a store, or
    // with another kind of record, the texts keep what the layout gave them.
    if (auto store = appProperties ? std::dynamic_pointer_cast<Store>(appProperties->store()) : nullptr) {
        if (content_->storeNameView) content_->storeNameView->setText(store->business);
        if (content_->storeAddress) content_->storeAddress->setText(addressText(*store));
    }
    return content_;
}

void BYODCurrentStoreController::enableController() {
    // Needs content_, so createContentView() must have run before the screen is enabled.
    auto& button = content_->changeStoreButton;
    if (!button || !button->clicked()) return;
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // Held in click_ so that disableController() can disconnect it, which keeps a disabled screen
    // from moving the flow on.
    click_ = platform::ScopedConnection(button->clicked()->connect([this, alive](::ui::controls::BaseControl*) {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->continueWithData();
    }));
}

// --- contact ------------------------------------------------------------------

::ui::view::ViewPtr ContactUsController::createContentView() {
    auto content = inflated<ContactUsContent>(*inflater, "ContactUsContent");
    auto settings = stock ? stock->generalSettings() : nullptr;
    auto contact = settings ? settings->getStoreContact() : nullptr;
    if (!contact) return content;
    // Handles one row: the text is set even when empty, and the panel around it shows only for a
    // non-empty value. A phone of "" thus blanks the text and hides the phone row. Either view may
    // be missing without affecting the other.
    auto fill = [](const std::shared_ptr<::ui::view::TextView>& text, const std::shared_ptr<::ui::view::ViewContainer>& panel,
                   const std::string& value) {
        if (text) text->setText(value);
        if (panel) panel->setVisible(!value.empty());
    };
    // The business name has no panel of its own and stays visible even when empty.
    if (content->businessView) content->businessView->setText(contact->business);
    fill(content->locationView, content->locationPanel, addressText(*contact));
    fill(content->phoneView, content->phonePanel, contact->phone);
    fill(content->emailView, content->emailPanel, contact->email);
    return content;
}

}  // namespace mobile::module::kiosk
