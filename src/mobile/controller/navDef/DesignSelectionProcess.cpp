/*
 * Lets the user pick a design template for the cart's current item, walking down a tree of
 * categories one screen at a time. start hands the item's print area to the template source before
 * loading, and the load's answer pushes the first screen. After that continueWithData either goes
 * down a category or stores the result on the item and finishes. selectedCategory_ is what the
 * next created screen shows, while categoryStack_ holds the categories above it, so the two have
 * to change together and before push or pop.
 */
#include "mobile/controller/navDef/ProductProcesses.h"

#include <algorithm>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/DomainPrintableObject.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/MaincatUtil.h"

namespace mobile::controller::navDef {

using model::transient::DesignTemplateCategory;
using util::MaincatUtil;

DesignSelectionProcess::DesignSelectionProcess(platform::Injector& injector)
    : Flow(injector),
      shoppingCart_(injector.tryGet<model::ShoppingCart>()),
      source_(injector.tryGet<DesignTemplateList>()) {}

// Gives nullopt as soon as a link is missing: product, first view, its first holder, or the plain
// object. Only the first view's first holder counts.
std::optional<DesignTemplateList::PrintArea> DesignSelectionProcess::printAreaOf(const model::transient::CartItem& item) {
    auto first = item.getFirstProduct();
    if (!first || !first->getProduct()) return std::nullopt;
    const auto& product = *first->getProduct();
    DesignTemplateList::PrintArea area;
    if (MaincatUtil::isViewBased(product.maincatCode)) {
        const auto& views = product.getViews();
        if (views.empty() || !views.front() || views.front()->getHolders().empty()) return std::nullopt;
        const auto& holder = *views.front()->getHolders().front();
        // The wrap comes off both sides, while bleed and trim only move the origin. With bleedX 3,
        // trimX 2, wrapX 10 and printWidth 200, x is 15 and width is 180.
        area.x = holder.bleedX + holder.trimX + holder.wrapX;
        area.y = holder.bleedY + holder.trimY + holder.wrapY;
        area.width = holder.printWidth - 2 * holder.wrapX;
        area.height = holder.printHeight - 2 * holder.wrapY;
        return area;
    }
    const auto& obj = product.getObj();
    if (!obj) return std::nullopt;
    area.x = obj->bleedX() + obj->trimX();
    area.y = obj->bleedY() + obj->trimY();
    area.width = obj->width();
    area.height = obj->height();
    return area;
}

// Needs a non-null cartItem_, which start checks first. "F" and "S" are refused before the other
// tests, so the layout rule cannot let them in.
bool DesignSelectionProcess::selectionSupported() const {
    const std::string code = cartItem_->maincatCode().value_or("");
    if (code == "F" || code == "S") return false;
    if (MaincatUtil::isViewBased(code)) {
        auto first = cartItem_->getFirstProduct();
        return first && first->getProduct() && first->getProduct()->isViewsValid();
    }
    return MaincatUtil::isLayoutSupported(code);
}

// --- start ---------------------------------------------------------------------

void DesignSelectionProcess::start() {
    cartItem_ = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    if (!cartItem_ || !MaincatUtil::isLayoutSupported(cartItem_->maincatCode().value_or(""))) return finish();
    // Raised before load, because the source may call back before load returns; onDesignsLoaded
    // then knows that no wait panel is up.
    starting_ = true;
    categoryStack_.clear();
    if (source_) source_->synchronize();
    if (!source_ || !selectionSupported()) {
        starting_ = false;
        return finish();
    }
    source_->setPrintArea(printAreaOf(*cartItem_));
    loaded_ = mobile::ui::makeLoadCallback(guarded<const mobile::ui::DataList&, const mobile::ui::ErrorLocale&>(
        [this](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) { onDesignsLoaded(data); }));
    if (source_->load(loaded_) && commProxy) commProxy->wait(source_->loadingLocale().value_or("loadingProductDesigns"));
    starting_ = false;
}

// A list that loaded within start (the source had it at hand) leaves no
// wait panel to clear.
void DesignSelectionProcess::onDesignsLoaded(const mobile::ui::DataList& data) {
    if (!starting_ && commProxy) commProxy->clearWait();
    // Only a list that is present and empty ends the flow here; a null one still opens the screen.
    if (data && data.size() == 0) return finish();
    push("DesignSelectionController");
}

// --- screens ---------------------------------------------------------------------

void DesignSelectionProcess::onNavControllerCreated(NavViewController& controller, bool isNavBack) {
    auto* screen = dynamic_cast<IDesignSelectionScreen*>(&controller);
    if (!screen) return;
    // Drops the connections to the previous screen before the new one is wired.
    screenSignals_.clear();
    if (!selectedCategory_) {
        if (isNavBack) {
            // Back from the step after this flow finds no selected category, as continueWithData
            // cleared it. With a stack of A, B the screen shows B again and A stays on the stack.
            if (!categoryStack_.empty()) {
                selectedCategory_ = categoryStack_.back();
                categoryStack_.pop_back();
            } else if (source_ && cartItem_) {
                source_->setPrintArea(printAreaOf(*cartItem_));
            }
        } else {
            screenSignals_.emplace_back(screen->designsAvailable().connectOnce(guarded([this, screen] {
                auto designs = screen->designs();
                if (!designs || designs->empty() || !cartItem_) return;
                // From here on continueWithData reports a selection or a skip; if the first screen
                // never offered designs, neither event is sent.
                initialDesigns_ = true;
                track(FlowAnalytics::designSelectionStarted(*cartItem_, false));
            })));
        }
    }
    screenSignals_.emplace_back(screen->designLoadFailed().connect(
        guarded<model::transient::DesignTemplatePtr, std::string>([this](model::transient::DesignTemplatePtr design, std::string error) {
            if (cartItem_) track(FlowAnalytics::designFailedToLoad(*cartItem_, design, categoryStack_, false, error));
        })));
    // Comes after the connections, so that a signal raised while the screen initialises is not
    // missed.
    screen->initWithCategory(selectedCategory_);
}

void DesignSelectionProcess::continueWithData(const NavData& data) {
    if (!topIs("DesignSelectionController") || !cartItem_) return;
    if (auto* screen = dynamic_cast<IDesignSelectionScreen*>(topController().get()))
        if (auto designs = screen->designs(); designs && !topLevelDesigns_) topLevelDesigns_ = *designs;
    // The category being left must go on the stack before the next line of the path overwrites it.
    if (selectedCategory_) categoryStack_.push_back(selectedCategory_);
    if (auto category = data.as<DesignTemplateCategory>()) {
        selectedCategory_ = category;
        push("DesignSelectionController");
        return;
    }
    auto design = data.as<model::transient::SVGParserResult>();
    // Data without a parser result means the step was skipped, and the null then clears an earlier
    // choice.
    cartItem_->selectedSVG = design;
    // The category the template came from now heads the stack, so that the
    // screen re-created by back from the next step shows it and back from
    // there walks up the stack.
    selectedCategory_.reset();
    if (initialDesigns_) {
        if (design) track(FlowAnalytics::designSelected(*cartItem_, design->designTemplate, categoryStack_, false));
        else track(FlowAnalytics::designSelectionSkipped(*cartItem_, categoryStack_, false));
    }
    finish();
}

// Moves one category up; with an empty stack the next screen is the top list, whose remembered
// designs are dropped and read again on the next continue.
void DesignSelectionProcess::navigateBack() {
    if (!categoryStack_.empty()) {
        selectedCategory_ = categoryStack_.back();
        categoryStack_.pop_back();
    } else {
        selectedCategory_.reset();
        topLevelDesigns_.reset();
    }
    pop();
}

// Returning makes sense if the top list had designs or some category on the path has children.
bool DesignSelectionProcess::allowReturn() const {
    if (topLevelDesigns_ && !topLevelDesigns_->empty()) return true;
    return std::any_of(categoryStack_.rbegin(), categoryStack_.rend(),
                       [](const auto& category) { return category && !category->getChildren().empty(); });
}

}  // namespace mobile::controller::navDef
