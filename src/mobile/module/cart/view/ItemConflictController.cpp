/*
 * Shows a list of cart items in a modal prompt and reports which option the user picked. init()
 * stores the texts and options and configures the list adapter, show() fills that adapter,
 * inflates the content and opens the alert, and the alert's delegate passes the chosen option on
 * through optionSelected_. init() has to run before show(), which reads what it stored. dispose()
 * drops the adapter, and show() opens nothing after that.
 */
#include "mobile/module/cart/view/ItemConflictController.h"

#include "mobile/module/cart/view/CartViews.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::cart {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

// When the data yields no cart item, cartItem becomes null and the child views keep what they
// showed before. Each child view is tested before use, so the row also works without one of them.
void ConflictItemView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    cartItem = item.as<model::transient::CartItem>();
    if (!cartItem) return;
    if (titleView) showItemTitle(*titleView, *cartItem);
    if (quantityView) {
        quantityView->setVisible(!cartItem->disabled);
        // A getQuantity() of 0 is shown as 0 whatever totalQuantity() would return; any other
        // quantity is shown as totalQuantity().
        const int32_t quantity = cartItem->getQuantity() == 0 ? 0 : cartItem->totalQuantity();
        quantityView->setLocale("quantityDisplay", {quantity});
    }
    if (!imageView) return;
    // An image of the kind getContentForCaching() hands out is set directly, which skips the load
    // from the image source.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    auto first = cartItem->getFirstProduct();
    const auto* picture = first ? first->getContentLoading() : nullptr;
    // Without a master, a first product or a picture there is no source. The image is then set to
    // null, so that a row used again does not keep the previous item's thumbnail.
    auto source = master && picture ? master->getSource(*picture) : nullptr;
    if (source) imageView->loadSource(source, true);
    else imageView->setImage(nullptr);
}

::util::memory::ICacheEntryPtr ConflictItemView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

ItemConflictControllerImpl::ItemConflictControllerImpl(platform::Injector& injector)
    : inflater_(injector.get<mobile::ui::view::ViewInflater>()),
      itemsAdapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

ItemConflictControllerImpl::~ItemConflictControllerImpl() { dispose(); }

void ItemConflictControllerImpl::init(std::string titleLocale, std::string messageLocale, std::vector<Option> options) {
    // Goes first because it throws on a second call: the texts and options stored below then stay
    // those of the first init().
    itemsAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<ConflictItemView>()));
    titleLocale_ = std::move(titleLocale);
    messageLocale_ = std::move(messageLocale);
    options_ = std::move(options);
}

void ItemConflictControllerImpl::show(const Items& items, const ::ui::localization::LocaleParams& messageParams) {
    // A dialogue still open from an earlier show() is closed first, so that this controller does
    // not stack two.
    if (alert_ && !alert_->isDismissed()) alert_->dispose();
    auto content = inflater_->inflate<ItemConflictContent>();
    if (!content) throw std::logic_error("The dialogue content ItemConflictContent cannot be inflated");
    // dispose() has cleared the adapter, so a later call ends here without an alert.
    if (!itemsAdapter_) return;
    auto list = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& item : items) list->push_back(item);
    itemsAdapter_->setItems(list);
    if (content->messageView) content->messageView->setLocale(messageLocale_, messageParams, std::nullopt, true);
    if (content->itemsList) content->itemsList->setAdapter(itemsAdapter_);
    content_ = content;

    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(true);
    // The callback holds a plain pointer to the signal member and its own copy of the options. The
    // pointer is valid as long as the controller lives, and the destructor disposes an alert that
    // is still open.
    auto* signal = &optionSelected_;
    auto options = options_;
    delegate->setDismissedCallback([signal, options](const ::ui::view::AdapterItem& data) {
        // Stays a default-constructed Option when the dismissal data matches none of the options;
        // the signal is emitted in that case too.
        Option chosen;
        for (const auto& option : options)
            if (data.as<const PromptOption>() == option) chosen = option;
        signal->emit(chosen);
    });
    alert_ = mobile::ui::dialogues::AlertBuilder(*inflater_)
                 .setTitleLocale(titleLocale_)
                 .setView(content)
                 .addPromptOptions(options_)
                 .setForceVerticalOptions(true)
                 .setCancelable(false)
                 .create(delegate);
    alert_->show();
}

// A dismissed alert stays in alert_ until the next show() or dispose(), so its state is tested and
// not just the pointer.
std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ItemConflictControllerImpl::alert() const {
    return alert_ && !alert_->isDismissed() ? alert_ : nullptr;
}

// Uses an adapter of its own and disposes it at the end. Configuring itemsAdapter_ here would make
// the later init() fail, since an adapter takes a ListConfig once.
void ItemConflictControllerImpl::prepare() {
    auto rows = std::make_shared<mobile::ui::view::ListAdapter>(*inflater_);
    rows->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<ConflictItemView>()));
    rows->prepareRowFonts();
    rows->dispose();
}

// Listeners are disconnected first, so closing the open alert tells them nothing. The pointers are
// tested and then cleared, which lets the destructor run this again after an explicit call.
void ItemConflictControllerImpl::dispose() {
    optionSelected_.disconnectAll();
    if (alert_ && !alert_->isDismissed()) alert_->dispose();
    alert_ = nullptr;
    if (itemsAdapter_) itemsAdapter_->dispose();
    itemsAdapter_ = nullptr;
}

// init() and prepare() look ConflictItemView up in the shared registry to configure their
// adapters. The property names registered here lead to the members that show() and update() fill.
void defineConflictViews(ClassRegistry& registry) {
    registry
        .define<ItemConflictContent>("ItemConflictContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                     mobile::ui::view::linearViewFactory<ItemConflictContent>())
        .property("messageView", childProperty(&ItemConflictContent::messageView))
        .property("itemsList", childProperty(&ItemConflictContent::itemsList));
    registry
        .define<ConflictItemView>("ConflictItemView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                  rowFactory<ConflictItemView>())
        .property("imageView", childProperty(&ConflictItemView::imageView))
        .property("titleView", childProperty(&ConflictItemView::titleView))
        .property("quantityView", childProperty(&ConflictItemView::quantityView));
}

}  // namespace mobile::module::cart
