/*
 * Offers two page counts as buttons and reports the one pressed. init() has to come before the
 * view is loaded, since loadView() labels and prices the buttons from its values. Each button
 * carries its count as data, which travels through dismiss() to viewWillBeRemoved() and out
 * through selection_. The controller keeps itself alive from enableController() until just after
 * its removal.
 */
#include "mobile/module/selectMedia/AdditionalPagesController.h"

#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

AdditionalPagesController::AdditionalPagesController(platform::Injector& injector)
    : OverlayViewController(injector), prices_(injector.tryGet<util::GeneralSettingResolver>()) {}

// The cart item is kept as a plain pointer and not owned, so it has to live until loadView() has
// read both prices. Null is accepted and prices both options at 0.
void AdditionalPagesController::init(int minPages, int recommendedPages, model::transient::ICartItemPageBased* cartItem) {
    minPages_ = minPages;
    recommendedPages_ = recommendedPages;
    item_ = cartItem;
}

std::string AdditionalPagesController::priceOf(int pages) const {
    const double price = item_ ? item_->getPriceByPage(pages) : 0;
    return prices_ ? prices_->getDisplayPrice(price) : util::GeneralSettingResolver().getDisplayPrice(price);
}

::ui::view::ViewPtr AdditionalPagesController::loadView() {
    content_ = inflater->inflate<AdditionalPagesOverlay>();
    // Both buttons are required because the overlay refuses to be cancelled and closes by a press
    // on one of them; the message view may be missing.
    if (!content_ || !content_->additionalPageButton || !content_->minimumPageButton)
        throw std::logic_error("The page offer's layout AdditionalPagesOverlay cannot be inflated");
    if (content_->additionalPageTextView)
        content_->additionalPageTextView->setLocale("additionalPagesMessage", {recommendedPages_});
    const auto label = [this](const mobile::ui::controls::ButtonPtr& button, const char* key, int pages) {
        button->data = ::ui::view::AdapterItem(pages);
        if (button->labelView) button->labelView->setLocale(key, {pages, priceOf(pages)}, std::nullopt, true);
    };
    label(content_->additionalPageButton, "additionalPagesOption", recommendedPages_);
    label(content_->minimumPageButton, "minimumPagesOption", minPages_);
    return content_;
}

void AdditionalPagesController::enableController() {
    // A reference to itself keeps the controller alive while the overlay is up, even if its opener
    // lets go. viewWillBeRemoved() breaks this cycle.
    self_ = shared_from_this();
    for (const auto& button : {content_->additionalPageButton, content_->minimumPageButton})
        if (button->clicked())
            clicks_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl* b) { dismiss(b->data); }));
}

void AdditionalPagesController::viewWillBeRemoved(const ::ui::view::AdapterItem& data) {
    clicks_.clear();
    // With 24 and 36 offered, pressing the larger count brings 36 here and emits 36. Data that is
    // not a number falls back to the minimum, 24.
    const int pages = data.isValue() && data.value().isNumber() ? static_cast<int>(data.value().asDouble()) : minPages_;
    selection_.emit(pages);
    selection_.dispose();
    // A press leads here from inside its own click handler, so this reference is handed to a timer
    // and dropped later, not under the running calls. The exchange empties self_, so a repeated
    // call schedules nothing.
    if (auto self = std::exchange(self_, nullptr)) platform::FrameLoop::main().setTimeout(0, [self] {});
}

void defineAdditionalPagesViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using O = AdditionalPagesOverlay;
    registry
        .define<O>("AdditionalPagesOverlay", &registry.of<::ui::view::LinearContainer>(), mobile::ui::view::LayoutKind::Linear,
                   mobile::ui::view::linearViewFactory<O>())
        .property("additionalPageTextView", childProperty(&O::additionalPageTextView))
        .property("additionalPageButton", childProperty(&O::additionalPageButton))
        .property("minimumPageButton", childProperty(&O::minimumPageButton));
}

}  // namespace mobile::module::selectMedia
