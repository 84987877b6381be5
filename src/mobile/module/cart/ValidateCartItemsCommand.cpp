/*
 * Decides for each loaded cart item whether it can still be ordered against the current stock, and
 * stores the answer in the item's disabled flag. Prints and all other products take separate
 * paths, which share the catalogue search and the paper-type resolution. A path does more than
 * test: as its checks pass it links the item to the current main category, paper types and
 * options. Changes of state are gathered over the whole run, and one upload request follows at the
 * end in standard mode.
 */
#include "mobile/module/cart/ValidateCartItemsCommand.h"

#include <algorithm>
#include <exception>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/module/cart/StoredProject.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

using common::util::logging::Log;
using model::events::CartRequestEvent;
using model::transient::CartItem;

namespace {
constexpr const char* kValidateCartItemsCommandTag = "ValidateCartItemsCommand";
constexpr const char* PRINTS_TYPE = "D";
}  // namespace

bool ValidateCartItemsCommand::isViewBased(const std::string& code) { return code == "C" || code == "G" || code == "Y"; }

std::shared_ptr<model::ShoppingCart> ValidateCartItemsCommand::cart() { return injector().get<model::ShoppingCart>(); }
std::shared_ptr<model::Stock> ValidateCartItemsCommand::stock() { return injector().get<model::Stock>(); }

bool ValidateCartItemsCommand::isStandardMode() const {
    return injector().get<service::local::ApplicationProperties>()->mode() == service::local::ApplicationValues::MODE_STANDARD;
}

// Needs a catalogue sorted ascending by remote id. The search stops at the first id not below the
// wanted one, so the equality test is what tells a hit from a gap.
ValidateCartItemsCommand::Entry ValidateCartItemsCommand::findEntry(const Catalogue& catalogue, int32_t remoteId) {
    if (!catalogue) return nullptr;
    auto it = std::lower_bound(catalogue->begin(), catalogue->end(), remoteId,
                               [](const Entry& e, int32_t id) { return e->getRemoteId() < id; });
    return it != catalogue->end() && (*it)->getRemoteId() == remoteId ? *it : nullptr;
}

// Consistency is a comparison of counts: with two stored options of which one resolves, 1 differs
// from 2 and the result is inconsistent. An option of another type is skipped yet still counted,
// so it has the same effect. No options at all are consistent, and "L" is reported consistent
// without looking.
ValidateCartItemsCommand::ResolvedLinks ValidateCartItemsCommand::paperTypeLinks(const model::domain::SavedCartItem& saved,
                                                                                const std::string& maincatCode) {
    ResolvedLinks result;
    if (maincatCode == "L") return result;
    auto paperTypes = stock()->productPaperTypes();
    for (const auto& option : saved.getOptionList()) {
        if (option->type != "PAPER_TYPE" || !paperTypes) continue;
        auto it = std::lower_bound(paperTypes->begin(), paperTypes->end(), option->optionRemoteId,
                                   [](const auto& p, int32_t id) { return p->getRemoteId() < id; });
        if (it == paperTypes->end() || (*it)->getRemoteId() != option->optionRemoteId) continue;
        // The paper type must still be offered for the very product it was chosen for, not merely
        // exist.
        if (!(*it)->hasProductId(option->productRemoteId)) continue;
        result.links.push_back(std::make_shared<model::transient::CartItemPaperTypeLks>(
            option->productRemoteId, std::make_shared<model::transient::PaperTypePriceBreakLks>(*it)));
    }
    result.consistent = result.links.size() == saved.getOptionList().size();
    return result;
}

// An empty id list also gives a null entry, so a print item whose stored template names no product
// is disabled by mustDisablePrint.
ValidateCartItemsCommand::Entry ValidateCartItemsCommand::allPrintProductsExist(const std::vector<int32_t>& ids,
                                                                               const Catalogue& printEntries) {
    Entry first;
    for (auto id : ids) {
        auto entry = findEntry(printEntries, id);
        if (!entry) return nullptr;
        if (!first) first = entry;
    }
    return first;
}

bool ValidateCartItemsCommand::rebuildDesign(CartItem& item, const StoredProject& project, const std::string& maincatCode) {
    try {
        auto design = project.design(maincatCode);
        // A missing design is thrown so that it takes the same logged path as a failure inside the
        // restore.
        if (!design) throw std::runtime_error("no design in the project");
        item.restoreModuleDataXML(design);
        return true;
    } catch (const std::exception& e) {
        Log::e(std::string("restoreCartItem() message=") + e.what(), kValidateCartItemsCommandTag);
        return false;
    }
}

// The given product leads the list and the rest follow in catalogue order. The tests on pointer
// and remote id keep it from appearing twice.
std::vector<ValidateCartItemsCommand::Entry> ValidateCartItemsCommand::printProducts(const Entry& first) {
    std::vector<Entry> products{first};
    auto entries = stock()->getProductsPriceBreaksLksForMaincat(PRINTS_TYPE);
    if (!entries) return products;
    for (const auto& entry : *entries)
        if (entry != first && entry->getRemoteId() != first->getRemoteId()) products.push_back(entry);
    return products;
}

void ValidateCartItemsCommand::execute() {
    bool changed = false;
    const auto items = cart()->loadedCartItems();
    // validate() stands left of the ||, so it runs for every item even after one has changed; the
    // other way round, the first change would skip the rest. With three items the index runs 2, 1,
    // 0, and with none the loop does not start.
    for (auto i = items.size(); i-- > 0;) changed = validate(*items[i]) || changed;
    if (changed && isStandardMode()) dispatch<CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
}

bool ValidateCartItemsCommand::validate(CartItem& item) {
    // Without a saved item there is no stored project to check, so the disabled flag is left
    // alone.
    if (!item.savedCartItem) return true;
    const bool before = item.disabled;
    const bool disable = item.maincatCode() == std::string(PRINTS_TYPE) ? mustDisablePrint(item) : mustDisableProduct(item);
    // The flag is written only after the checks, because mustDisablePrint reads its former value.
    item.disabled = disable;
    return before != disable;
}

// The first checks return at once and leave the item's links as they were. After setMaincat the
// failures are collected in a flag instead, so the remaining links are still brought up to date on
// an item that ends up disabled.
bool ValidateCartItemsCommand::mustDisableProduct(CartItem& item) {
    const std::string code = item.maincatCode().value_or(item.savedCartItem->maincatCode);
    auto first = item.getFirstProduct();
    auto entry = first ? findEntry(stock()->getProductsPriceBreaksLksForMaincat(code), first->getRemoteId()) : nullptr;
    if (!entry || !entry->hasPriceBreaks()) {
        Log::e("validateNonDigitalPrintCartItem() errorId=1", kValidateCartItemsCommandTag);
        return true;
    }
    auto maincat = stock()->getMaincatByCode(code);
    if (!maincat) return true;
    // With a minimum of 20 pages, 20 selected pass without add-on prices, while 24 need them.
    // Items that are not page based skip this.
    if (auto* book = dynamic_cast<model::transient::ICartItemPageBased*>(&item))
        if (book->getNumChargablePagesSelected() > book->minChargablePages() && !entry->hasAddOnPriceBreaks()) return true;
    item.setMaincat(maincat);
    bool disable = false;
    auto resolved = paperTypeLinks(*item.savedCartItem, code);
    // Links are replaced only as a complete set; otherwise the item keeps those it has.
    if (!resolved.consistent)
        disable = true;
    else
        item.setPaperTypeLks(resolved.links);
    StoredProject project(item.savedCartItem->projectXml);
    if (code == "F" || code == "L") {
        // The option chosen when the project was stored is looked up among those the product
        // offers now. If it is gone, the item keeps its present additionalObj and is disabled.
        const int32_t optionId = project.optionId(code);
        model::domain::IAdditionalObjPtr found;
        if (const auto& options = entry->getProduct()->getAdditionalObjs())
            for (const auto& option : *options)
                if (option && option->getAdditionalObjRemoteId() == optionId) found = option;
        if (found)
            item.additionalObj = found;
        else
            disable = true;
    }
    if (isViewBased(code) && !entry->getProduct()->isViewsValid()) disable = true;
    return disable;
}

bool ValidateCartItemsCommand::mustDisablePrint(CartItem& item) {
    StoredProject project(item.savedCartItem->projectXml);
    auto first = allPrintProductsExist(project.printProductIds(), stock()->getProductsPriceBreaksLksForMaincat(PRINTS_TYPE));
    if (!first) {
        Log::e("validateDigitalPrintCartItem() errorId=1", kValidateCartItemsCommandTag);
        return true;
    }
    auto maincat = stock()->getMaincatByCode(PRINTS_TYPE);
    if (!maincat) return true;
    item.setMaincat(maincat);
    auto resolved = paperTypeLinks(*item.savedCartItem, PRINTS_TYPE);
    if (!resolved.consistent) return true;
    bool disable = false;
    // Only an item that was disabled until now gets a new product list and a design rebuilt from
    // the stored project; an enabled one keeps both.
    if (item.disabled) {
        // Taken by reference, so the assignment replaces the list inside the item. It stays
        // replaced even when the rebuild then fails.
        auto& products = item.getProductsLks();
        products = printProducts(first);
        disable = !rebuildDesign(item, project, PRINTS_TYPE);
    }
    item.setPaperTypeLks(resolved.links);
    return disable;
}

}  // namespace mobile::module::cart
