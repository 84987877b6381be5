/*
 * Takes the cart's current item through its designer and the screens around it, then saves it over
 * the event bus. start picks the first screen from the maincat code, designerStep prepares the
 * item and listeners before a designer opens, and continueWithData chooses the next step from the
 * screen on top. What start and designerStep acquire (cache lock, layout organiser, listeners) is
 * given back in onProcessTerminated.
 */
#include "mobile/controller/navDef/EditProductProcess.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/FileCacheUtil.h"
#include "mobile/util/MaincatUtil.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace mobile::controller::navDef {

using common::util::logging::Log;
using model::events::CartRequestEvent;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using util::MaincatUtil;

namespace {
// onDesigner relies on this list. A designer left out of it would go back without asking about
// changes, and its continue would not lead to paper selection.
const char* const DESIGNERS[] = {"PrintsSelectionController",  "BookDesignController",     "FairyStyleController",
                                 "CardDesignController",       "CalendarDesignController", "CanvasDesignController"};
}

EditProductProcess::EditProductProcess(platform::Injector& injector)
    : Flow(injector),
      shoppingCart_(injector.tryGet<model::ShoppingCart>()),
      stock_(injector.tryGet<model::Stock>()),
      fileCache_(injector.tryGet<util::FileCacheUtil>()),
      imageAssistant_(injector.tryGet<mobile::ane::ImageAssistant>()) {}

EditProductProcess::~EditProductProcess() = default;

// A single price break leaves nothing to choose, so only two or more count. A missing item,
// product or list gives false.
bool EditProductProcess::manyPriceBreaks() const {
    auto first = item_ ? item_->getFirstProduct() : nullptr;
    return first && first->getPriceBreaks() && first->getPriceBreaks()->size() > 1;
}

bool EditProductProcess::onDesigner() const {
    for (const char* designer : DESIGNERS)
        if (topIs(designer)) return true;
    return false;
}

// --- start ---------------------------------------------------------------------

void EditProductProcess::start() {
    // The lock is taken before the item is looked up; cacheLocked_ lets onProcessTerminated
    // release it even when start stops for want of an item.
    if (fileCache_) {
        fileCache_->lockCache();
        cacheLocked_ = true;
    }
    item_ = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    if (!item_) return;
    // Read once, so later steps and the addedToCart event use the state at the start, whatever
    // saving does to the item.
    newProject_ = item_->isNewProject();
    const std::string code = item_->maincatCode().value_or("");
    prints_ = code == "D";
    if (prints_) {
        if (newProject_ && manyPriceBreaks()) push("PriceBreaksQuantityController");
        else designerStep("PrintsSelectionController");
    } else if (code == "F") {
        designerStep("BookDesignController");
    } else if (code == "L") {
        designerStep("FairyStyleController");
    } else if (code == "Q") {
        designerStep("CardDesignController");
    } else if (code == "S") {
        if (newProject_) {
            // Must exist before the push, since onNavControllerCreated passes it to the calendar
            // screens. For an existing project it stays null.
            calendar_ = std::make_shared<project_designer::views::containers::CalendarDataVO>();
            push("CalendarStartDateController");
        } else {
            designerStep("CalendarDesignController");
        }
    } else {
        designerStep("CanvasDesignController");
    }
}

// Can run more than once in a flow, for example after going back to the start date and continuing
// again, so the organiser and the access listener are set up only if absent.
void EditProductProcess::designerStep(const char* screen) {
    const std::string code = item_->maincatCode().value_or("");
    if (MaincatUtil::isLayoutSupported(code)) {
        if (!newProject_)
            if (auto designs = service<DesignTemplateList>()) designs->synchronize();
        auto organisers = service<LayoutOrganisers>();
        // An organiser the item already has is kept. ownsOrganiser_ marks one made here, so that
        // termination clears only that one.
        if (!item_->productLayoutOrganiser && organisers && stock_) {
            const auto& groups = stock_->pageLayoutsGroups();
            item_->productLayoutOrganiser = organisers->make(
                item_->getFirstProduct(), groups ? *groups : std::vector<std::shared_ptr<model::domain::PageLayoutGroup>>{});
            ownsOrganiser_ = true;
        }
    }
    // Asks for promotions on the whole "D" catalogue before the prints editor opens; without a
    // catalogue the event carries an empty list.
    if (prints_ && stock_) {
        service::events::PromotionEvent::Products products;
        if (auto catalogue = stock_->getProductsPriceBreaksLksForMaincat("D"))
            for (const auto& product : *catalogue) products.push_back(product);
        dispatch<service::events::PromotionEvent>(service::events::PromotionEvent::APPLY_PROMOTION, products);
    }
    if (imageAssistant_ && !accessError_)
        accessError_ = eventMap().mapListener(*imageAssistant_, mobile::ane::ImageAssistant::ACCESS_ERROR, [this](platform::Event&) {
            if (!commProxy) return;
            commProxy->show("permissionResetInstructionsIOS6", std::string("noAccessToPhotos"), std::string("ok"),
                            guarded([this] {
                                // The assistant carries on with its events only after the user has
                                // closed the alert.
                                if (imageAssistant_) imageAssistant_->processEventsAfterAccessError();
                            }));
        });
    push(screen);
}

void EditProductProcess::onNavControllerCreated(NavViewController& controller, bool) {
    if (auto* calendarScreen = dynamic_cast<ICalendarScreenController*>(&controller)) calendarScreen->init(calendar_);
}

// --- the screens' answers -----------------------------------------------------------

void EditProductProcess::continueWithData(const NavData&) {
    if (!item_) return;
    if (topIs("CalendarStartDateController")) return designerStep("CalendarDesignController");
    if (topIs("PriceBreaksQuantityController")) {
        // The quantity screen serves two places: before the editor for prints, and after paper
        // selection for the other families, where saving is next.
        if (prints_) designerStep("PrintsSelectionController");
        else save();
        return;
    }
    // Has to precede the onDesigner test, because the prints editor is in DESIGNERS too and would
    // otherwise open paper selection.
    if (topIs("PrintsSelectionController")) return save();
    if (onDesigner()) pushProcess("SelectPaperProcess");
}

void EditProductProcess::onChildProcessFinished(NavProcess& process) {
    if (!process.isKindOf("SelectPaperProcess")) return;
    if (newProject_ && manyPriceBreaks()) push("PriceBreaksQuantityController");
    else save();
}

void EditProductProcess::navigateBack() {
    if (onDesigner()) return confirmDiscard(true);
    pop();
}

void EditProductProcess::onLeaveProcessRequested() { confirmDiscard(false); }

// --- saving ---------------------------------------------------------------------

void EditProductProcess::save() {
    if (savePending_) return;
    savePending_ = true;
    auto& bus = eventDispatcher();
    // Compares the item itself, so answers to saves of other cart items are passed over.
    auto ours = [this](CartRequestEvent& e) { return e.cartItem == item_; };
    // Both listeners are in place before the request goes out, because an answer may arrive while
    // dispatch is still running.
    saved_ = eventMap().mapListener<CartRequestEvent>(bus, CartRequestEvent::CART_ITEM_SAVED, [this, ours](CartRequestEvent& e) {
        if (ours(e)) onSaved();
    });
    saveError_ = eventMap().mapListener<CartRequestEvent>(bus, CartRequestEvent::CART_ITEM_SAVE_ERROR,
                                                          [this, ours](CartRequestEvent& e) {
                                                              if (ours(e)) onSaveError();
                                                          });
    dispatch<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_REQUESTED, item_);
}

// Harmless to call twice: each id is set to 0 as it is unmapped. The save answers and termination
// both come through here.
void EditProductProcess::stopListeningToSave() {
    savePending_ = false;
    if (saved_) eventMap().unmapListener(std::exchange(saved_, 0));
    if (saveError_) eventMap().unmapListener(std::exchange(saveError_, 0));
}

void EditProductProcess::onSaved() {
    stopListeningToSave();
    if (accessError_) eventMap().unmapListener(std::exchange(accessError_, 0));
    Log::v("handleCartItemSavedResponse()", "EditProductProcess");
    // A new project is reported with the workflow "product selection", an existing one with "from
    // cart".
    track(FlowAnalytics::addedToCart(*item_, false, newProject_));
    finish();
}

void EditProductProcess::onSaveError() {
    stopListeningToSave();
    if (commProxy) commProxy->show("errorSavingProject", std::string("error"), std::string("ok"));
}

// --- discarding ---------------------------------------------------------------------

void EditProductProcess::confirmDiscard(bool back) {
    // The prompt's callback keeps this pointer, so YES resets the item the question was about even
    // if the cart's current item has changed by then. With no item, no changes or no alert
    // service, the flow proceeds without asking.
    auto item = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    if (!item || !item->isChanged() || !commProxy) return proceed(back);
    commProxy->ask(back ? "discardChangesAndGoBack" : "discardChangesAndLeave", std::string("discardChangesTitle"),
                   guarded<const PromptOptionPtr&>([this, back, item](const PromptOptionPtr& option) {
                       if (option == PromptOption::YES) {
                           item->reset();
                           return proceed(back);
                       }
                       // Whoever asked to leave is waiting for an answer, so NO must be reported.
                       // On back, NO simply leaves the designer open.
                       if (!back) notifyLeaveRequestResult(false);
                   }),
                   {PromptOption::NO, PromptOption::YES});
}

void EditProductProcess::proceed(bool back) {
    if (back) pop();
    else notifyLeaveRequestResult(true);
}

// Also covers a flow ended in the middle of a save: the listeners go, so a late answer no longer
// reaches it.
void EditProductProcess::onProcessTerminated() {
    stopListeningToSave();
    if (accessError_) eventMap().unmapListener(std::exchange(accessError_, 0));
    if (ownsOrganiser_ && item_) item_->productLayoutOrganiser = nullptr;
    if (cacheLocked_ && fileCache_) fileCache_->unlockCache();
    cacheLocked_ = false;
}

}  // namespace mobile::controller::navDef
