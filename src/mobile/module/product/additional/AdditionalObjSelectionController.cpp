/*
 * Offers a set of additional objects as a list and continues the flow with the one tapped.
 * createContentView turns objs_ into adapter items, and each BaseAdditionalObjView row remembers
 * the object it shows for the click handler. The screen's title depends on the product in the
 * current cart item, not on the objects listed.
 */
#include "mobile/module/product/additional/AdditionalObjSelectionController.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

// The cached content is ignored; the picture is requested from the image master on each update.
void BaseAdditionalObjView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    additionalObj_ = item.as<model::domain::IAdditionalObj>();
    auto texts = ::ui::view::TextView::localeResolver();
    if (titleView) {
        const std::string title = additionalObj_ ? additionalObj_->getTitle() : "";
        // The object's title id is the translation key and its plain title the fallback, so an
        // untranslated object still has a name. A row without an object gets an empty title.
        titleView->setText(additionalObj_ && texts ? texts->getLocalizedText(additionalObj_->getBrisolaIdTitle(), {}, title).value_or(title)
                                                   : title);
    }
    // Descriptions are not filled by this class; the text is reset on each update.
    if (descriptionView) descriptionView->setText("");
    if (!imageView) return;
    // The else branch covers three cases: no object, no image master, or no source for the object.
    if (auto source = additionalObj_ && master ? master->getSource(*additionalObj_) : nullptr) imageView->loadSource(source, true);
    else imageView->load("");
}

AdditionalObjSelectionController::AdditionalObjSelectionController(platform::Injector& injector)
    : NavScreenController(injector), adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

// Walks from the cart to its current item and that item's first product. Main category "L" gives
// "fairySelectStyle"; another category, or a gap anywhere on the way, gives "selectCover".
std::optional<std::string> AdditionalObjSelectionController::titleLocale() const {
    auto item = cart ? cart->currentCartItem() : nullptr;
    const auto product = item ? item->getFirstProduct() : nullptr;
    return std::string(product && product->getMaincatCode() == "L" ? "fairySelectStyle" : "selectCover");
}

::ui::view::ViewPtr AdditionalObjSelectionController::createContentView() {
    auto content = inflater->inflate<AdditionalObjSelection>();
    // Thrown here, so content needs no further null test below.
    if (!content) throw std::logic_error("The option screen's layout AdditionalObjSelection cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<BaseAdditionalObjView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // objs_ is read while the content is built, so it has to be filled before then; objects added
    // to it later do not appear in this list. The items share the objects rather than copying
    // them.
    for (const auto& obj : objs_) items->emplace_back(obj);
    adapter_->setItems(items);
    if (content->objsList) content->objsList->setAdapter(adapter_);
    return content;
}

void AdditionalObjSelectionController::enableController() {
    clicks_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* view = dynamic_cast<BaseAdditionalObjView*>(row);
        // Rows of another type and rows without an object are not selectable.
        if (!view || !view->additionalObj()) return;
        // The process receives the very object the row shows, not a copy.
        if (auto process = navProcess()) process->continueWithData(view->additionalObj());
    });
}

// After this, taps no longer reach the process until enableController connects again.
void AdditionalObjSelectionController::disableController() { clicks_.disconnect(); }

// Disconnecting comes before disposing the adapter, so its teardown cannot reach the click
// handler.
void AdditionalObjSelectionController::onDispose() {
    clicks_.disconnect();
    adapter_->dispose();
    NavScreenController::onDispose();
}

// Registers the row and the screen's content. The row's class is looked up again in
// createContentView through ClassRegistry::shared(), so that registry must have been passed here
// before the screen is built.
void defineAdditionalObjViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<BaseAdditionalObjView>("BaseAdditionalObjView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                       [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                           return std::make_shared<BaseAdditionalObjView>(l, s);
                                       })
        .property("titleView", childProperty(&BaseAdditionalObjView::titleView))
        .property("descriptionView", childProperty(&BaseAdditionalObjView::descriptionView))
        .property("imageView", childProperty(&BaseAdditionalObjView::imageView));
    registry
        .define<AdditionalObjSelection>("AdditionalObjSelection", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                        mobile::ui::view::linearViewFactory<AdditionalObjSelection>())
        .property("objsList", childProperty(&AdditionalObjSelection::objsList));
}

}  // namespace mobile::module::product
