#pragma once

#include <memory>
#include <vector>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ItemView.h"
#include "model/IPromotion.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace platform {
class Injector;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
class CommunicationProxy;
}  // namespace mobile::ui::dialogues
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
class ViewInflater;
}  // namespace mobile::ui::view
namespace mobile::util {
class GeneralSettingResolver;
}
namespace mobile::model {
class ShoppingCart;
}

namespace mobile::module::promotion {

// The promo-code dialogue's content (layout "PromotionsEditor"): the code
// field with its add button, and the order's promo codes below.
class PromotionsEditor : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> promoCodeInput;
    mobile::ui::controls::ButtonPtr addPromoButton;
    std::shared_ptr<::ui::view::ListView> promotionsList;
};

// One promotion of a list (layout "PromotionView"): its description, its
// saving ("promoSaving" with the display price) and, for a promo code that
// may be removed, the remove button, which carries the promotion as its
// data. The dialogue's rows and the order summaries' share it; a summary
// that allows no editing disables removal on its rows for good.
class PromotionView : public mobile::ui::view::ItemView {
public:
    PromotionView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : ItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::TextView> descriptionLabel;
    std::shared_ptr<::ui::view::TextView> savingsLabel;
    mobile::ui::controls::ButtonPtr removeButton;
    ::model::IPromotionPtr promotion;
    // The prices' display (none: the default currency display).
    std::shared_ptr<util::GeneralSettingResolver> prices;

    void disableRemoval();
    bool isRemovalDisabled() const { return removalDisabled_; }
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

private:
    bool removalDisabled_ = false;
};

// The promo-code dialogue over the checkout: a typed code (trimmed; one
// already on the order is refused as used without asking the backend) is
// checked with the backend; a confirmed code closes the dialogue and is
// added to the customer's codes as it closes ("addManualPromotion", while
// isEditing() still holds), a removed one goes at once
// ("removeManualPromotion"). After a closing that changed anything,
// promosChanged fires once, so the summary prices the order once for all
// changes. A new controller for each injection; the checkout keeps one.
class PromotionsEditorController {
public:
    explicit PromotionsEditorController(platform::Injector& injector);
    ~PromotionsEditorController();
    PromotionsEditorController(const PromotionsEditorController&) = delete;
    PromotionsEditorController& operator=(const PromotionsEditorController&) = delete;

    void show();
    bool isEditing() const { return dialogue_ != nullptr; }
    platform::Signal<>& promosChanged() { return promosChanged_; }
    void dispose();

    const std::shared_ptr<PromotionsEditor>& editor() const { return editor_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }

private:
    void build();
    void submit();
    void remove(const ::model::IPromotionPtr& promotion);
    void closed();
    void onValidated(platform::Event& event);
    void onFailed(platform::Event& event);
    void showList();

    platform::Injector& injector_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> commProxy_;
    std::shared_ptr<util::GeneralSettingResolver> prices_;
    std::shared_ptr<PromotionsEditor> editor_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::vector<::model::IPromotionPtr> shown_;
    ::model::IPromotionPtr added_;
    bool changed_ = false;
    bool disposed_ = false;
    std::vector<platform::Subscription> listeners_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Signal<> promosChanged_;
    platform::Lifetime life_;
};

void definePromotionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::promotion
