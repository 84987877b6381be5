/*
 * Runs the promo-code dialogue and fills the promotion rows it shares with other lists. The first
 * show() builds the editor, adapter and click handlers, which later openings reuse with a new
 * dialogue around them. A submitted code travels over the bus, and its answer returns to
 * onValidated() or onFailed(). A confirmed code waits in added_ until closed() dispatches it,
 * whereas a removal is dispatched immediately. Both set changed_, which closed() turns into a
 * single promosChanged signal. After dispose() the controller cannot be shown again.
 */
#include "mobile/module/promotion/PromotionsEditorController.h"

#include <algorithm>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "ui/controls/TextInput.h"

namespace mobile::module::promotion {

using service::events::PromotionEvent;
using service::events::PromotionFailureEvent;
using service::events::PromotionList;

namespace {

// Strips blanks at both ends and keeps inner ones: for "  AB 12 " the first kept index is 2 and
// the last 6, so 6 - 2 + 1 = 5 characters remain, "AB 12". Text made only of blanks gives an empty
// string.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// --- the row ------------------------------------------------------------------------

void PromotionView::disableRemoval() {
    // The flag outlasts this call because update() would otherwise show the button again for the
    // next removable promotion.
    removalDisabled_ = true;
    if (removeButton) removeButton->setVisible(false);
}

// Fills the row from its item, tolerating a layout that lacks any of the children. An item that is
// not a promotion clears the promotion field but leaves the labels and button as they were.
void PromotionView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    promotion = item.as<::model::IPromotion>();
    if (!promotion) return;
    if (descriptionLabel) descriptionLabel->setText(promotion->getPromoDescription());
    if (savingsLabel)
        savingsLabel->setLocale("promoSaving",
                                {(prices ? *prices : util::GeneralSettingResolver()).getDisplayPrice(promotion->getSavings())});
    if (!removeButton) return;
    auto stored = std::dynamic_pointer_cast<model::domain::Promotion>(promotion);
    // Three conditions must hold: removal is not disabled on this row, the promotion is a stored
    // one, and it says it may be removed.
    const bool removable = !removalDisabled_ && stored && stored->getIsRemovable();
    removeButton->setVisible(removable);
    // Clearing the data of a hidden button keeps a reused row from carrying its previous
    // promotion.
    removeButton->data = removable ? ::ui::view::AdapterItem(promotion) : ::ui::view::AdapterItem();
}

// --- the dialogue -------------------------------------------------------------------

PromotionsEditorController::PromotionsEditorController(platform::Injector& injector) : injector_(injector) {}

PromotionsEditorController::~PromotionsEditorController() { dispose(); }

// Runs once, from the first show(). The bus, inflater and adapter are fetched with get, while the
// cart, message proxy and price display use tryGet and are checked for null wherever they are
// needed.
void PromotionsEditorController::build() {
    bus_ = injector_.get<platform::EventDispatcher>();
    inflater_ = injector_.get<mobile::ui::view::ViewInflater>();
    adapter_ = injector_.get<mobile::ui::view::ListAdapter>();
    cart_ = injector_.tryGet<model::ShoppingCart>();
    commProxy_ = injector_.tryGet<mobile::ui::dialogues::CommunicationProxy>();
    prices_ = injector_.tryGet<util::GeneralSettingResolver>();
    editor_ = inflater_->inflate<PromotionsEditor>();
    if (!editor_ || !editor_->promoCodeInput || !editor_->addPromoButton || !editor_->promotionsList)
        throw std::logic_error("The PromotionsEditor layout needs promoCodeInput, addPromoButton and promotionsList");
    editor_->promoCodeInput->setLabel("promoCode");
    // The tracker ties the click handlers to life_, because they capture this.
    auto alive = life_.tracker();
    adapter_->setConfig(mobile::ui::view::ListConfig(
        mobile::ui::view::ClassRegistry::shared().of<PromotionView>(), [this, alive](mobile::ui::view::ItemView& row) {
            auto* promotionRow = dynamic_cast<PromotionView*>(&row);
            if (!promotionRow) return;
            promotionRow->prices = prices_;
            if (promotionRow->removeButton && promotionRow->removeButton->clicked())
                clicks_.emplace_back(promotionRow->removeButton->clicked()->connect(
                    alive, [this](::ui::controls::BaseControl* button) {
                        // The promotion is read from the button at the click, not captured when
                        // the row is set up, so a reused row removes what it currently shows.
                        if (auto promotion = button ? button->data.as<::model::IPromotion>() : nullptr) remove(promotion);
                    }));
        }));
    editor_->promotionsList->setAdapter(adapter_);
    if (editor_->addPromoButton->clicked())
        clicks_.emplace_back(
            editor_->addPromoButton->clicked()->connect(alive, [this](::ui::controls::BaseControl*) { submit(); }));
}

void PromotionsEditorController::show() {
    // A second call while the dialogue is open does nothing, which leaves a half-typed code alone.
    if (disposed_ || dialogue_) return;
    if (!editor_) build();
    else editor_->promoCodeInput->setText("");
    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(false);
    auto alive = life_.tracker();
    // The callbacks capture the input field itself, so they do not depend on the controller still
    // existing.
    auto input = editor_->promoCodeInput;
    delegate->setActiveCallback([input] { input->setInteractionEnabled(true); });
    delegate->setInactiveCallback([input] { input->setInteractionEnabled(false); });
    delegate->setDismissedCallback([this, alive](const ::ui::view::AdapterItem&) {
        // Once dispose() has expired life_, a dismissal no longer reaches closed().
        if (!alive.expired()) closed();
    });
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater_)
                    .setTitleLocale("addPromotions")
                    .setView(editor_)
                    .setCloseLocale("close")
                    .setCancelable(true)
                    .create(delegate);
    auto order = cart_ ? cart_->order() : nullptr;
    // A private copy of the order's codes: remove() shortens it without touching the order, and
    // the next opening reads the order again.
    shown_ = order ? order->getManualPromotions() : std::vector<::model::IPromotionPtr>{};
    showList();
    // Subscribed once and kept until dispose(), so reopening does not handle an answer twice, and
    // an answer arriving after closing still ends the wait message.
    if (listeners_.empty()) {
        listeners_.push_back(bus_->subscribe(PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS,
                                             [this](platform::Event& e) { onValidated(e); }));
        listeners_.push_back(bus_->subscribe(PromotionFailureEvent::VALIDATE_PROMOTION_CODE_FAILURE,
                                             [this](platform::Event& e) { onFailed(e); }));
    }
    dialogue_->show();
}

void PromotionsEditorController::showList() {
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& promotion : shown_) items->push_back(promotion);
    adapter_->setItems(items);
}

void PromotionsEditorController::submit() {
    if (!editor_) return;
    const std::string code = trimmed(editor_->promoCodeInput->text());
    // Compares with the codes on display, so a code removed during this opening may be entered
    // again. The match is exact, including upper and lower case.
    if (std::any_of(shown_.begin(), shown_.end(), [&](const auto& p) { return p && p->getPromoCode() == code; })) {
        if (commProxy_) commProxy_->show("promotionUsed", std::string("genericInvalidCode"));
        return;
    }
    if (code.empty()) return;
    if (commProxy_) commProxy_->wait("validatingPromoCode");
    auto request = std::make_shared<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_CODE);
    request->code = code;
    bus_->dispatchEvent(request);
}

// An answer without a promotion means the code was refused; the dialogue then stays open for
// another try.
void PromotionsEditorController::onValidated(platform::Event& event) {
    auto* answer = dynamic_cast<PromotionEvent*>(&event);
    auto promotion = answer ? answer->firstPromotion() : nullptr;
    if (promotion && dialogue_) {
        // Must be set before the dismissal, since closed() reads it to know what to add.
        added_ = promotion;
        if (commProxy_) commProxy_->clearWait();
        dialogue_->dismiss();
        return;
    }
    // A code confirmed after the dialogue closed has no opening to join: the
    // customer types it again, which is why it is not added behind their back.
    if (promotion) {
        if (commProxy_) commProxy_->clearWait();
        return;
    }
    if (commProxy_) commProxy_->show("promotionInvalid", std::string("promotionCodeInvalidTitle"));
}

void PromotionsEditorController::onFailed(platform::Event& event) {
    auto* failure = dynamic_cast<PromotionFailureEvent*>(&event);
    auto error = failure ? failure->error() : nullptr;
    if (!commProxy_) return;
    commProxy_->clearWait();
    // The generic text stands in when the event carries no error or the error has no message key.
    commProxy_->show(error && !error->locale().empty() ? error->locale() : std::string("serverError"),
                     std::string("serverError"));
}

// Updates the visible list before dispatching, and leaves the repricing signal to closed() so that
// several removals cause one.
void PromotionsEditorController::remove(const ::model::IPromotionPtr& promotion) {
    auto found = std::find(shown_.begin(), shown_.end(), promotion);
    if (found != shown_.end()) shown_.erase(found);
    changed_ = true;
    showList();
    bus_->dispatchEvent(
        std::make_shared<PromotionEvent>(PromotionEvent::REMOVE_MANUAL_PROMOTION, std::nullopt, PromotionList{promotion}));
}

void PromotionsEditorController::closed() {
    // Dispatched while dialogue_ is still set, so handlers that ask isEditing() get true.
    if (added_) {
        changed_ = true;
        bus_->dispatchEvent(
            std::make_shared<PromotionEvent>(PromotionEvent::ADD_MANUAL_PROMOTION, std::nullopt, PromotionList{added_}));
    }
    if (dialogue_) {
        // Emptying the member before disposing makes isEditing() false and lets a later show()
        // open a new dialogue.
        auto dialogue = std::exchange(dialogue_, nullptr);
        // The editor view is kept for the next opening: it leaves the dialogue first.
        if (editor_ && editor_->parent()) editor_->parent()->removeView(editor_);
        dialogue->dispose();
    }
    added_ = nullptr;
    // Resetting the flag before emitting means a listener that reopens the dialogue starts with no
    // pending change.
    if (std::exchange(changed_, false)) promosChanged_.emit();
}

// Runs at most once, whether called by the owner or by the destructor. Expiring life_ comes first
// so that disposing the dialogue below cannot trigger closed() and dispatch a pending code.
void PromotionsEditorController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    life_.expire();
    listeners_.clear();
    clicks_.clear();
    if (dialogue_) std::exchange(dialogue_, nullptr)->dispose();
    if (editor_) editor_->dispose();
    promosChanged_.disconnectAll();
    if (adapter_) adapter_->dispose();
}

void definePromotionViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    // Both views are registered together, so finding PromotionView means there is nothing left to
    // define.
    if (registry.find(std::type_index(typeid(PromotionView)))) return;
    registry
        .define<PromotionsEditor>("PromotionsEditor", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                  mobile::ui::view::linearViewFactory<PromotionsEditor>())
        .property("promoCodeInput", childProperty(&PromotionsEditor::promoCodeInput))
        .property("addPromoButton", childProperty(&PromotionsEditor::addPromoButton))
        .property("promotionsList", childProperty(&PromotionsEditor::promotionsList));
    registry
        .define<PromotionView>("PromotionView", &registry.of<mobile::ui::view::ItemView>(), LayoutKind::Plain,
                               [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
                                   return std::make_shared<PromotionView>(layout, style);
                               })
        .property("descriptionLabel", childProperty(&PromotionView::descriptionLabel))
        .property("savingsLabel", childProperty(&PromotionView::savingsLabel))
        .property("removeButton", childProperty(&PromotionView::removeButton));
}

}  // namespace mobile::module::promotion
