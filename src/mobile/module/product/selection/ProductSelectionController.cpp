/*
 * Shows one level of a category tree either as a grid of group levels or as a list of products,
 * and passes a tap on to the navigation process. The node comes from init() or, without one, from
 * the group level source; both ways lead to applyFilter(), which picks the list to show from node_
 * and keywords_. Search text reaches it through search(), whether typed or restored. Signal
 * handlers are connected in enableController() and dropped in disableController(), and the view
 * state carries scroll positions and the query over to a rebuilt screen.
 */
#include "mobile/module/product/selection/ProductSelectionController.h"

#include <algorithm>
#include <set>

#include "common/util/text/TextSearchUtil.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::GroupLevelNode;
using model::transient::GroupLevelNodePtr;
using model::transient::ProductPriceBreaksLks;

// A node without a level is treated like an empty item: level is null in both cases, and neither a
// cached picture nor an image source is used for it.
void GroupLevelView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    groupLevelNode = item.as<GroupLevelNode>();
    const auto level = groupLevelNode ? groupLevelNode->groupLevel() : nullptr;
    if (titleView) {
        if (level) titleView->setLocalizable(::ui::localization::LocaleParam(level));
        else titleView->setText("");
    }
    if (!imageView) return;
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent); cached && level)
        return imageView->setImage(cached);
    if (auto source = level && master ? master->getSource(*level) : nullptr) imageView->loadSource(source, true);
    else imageView->load("");
}

::util::memory::ICacheEntryPtr GroupLevelView::getContentForCaching() {
    // Offers the picture only while the row shows a level, which matches update(): it accepts a
    // cached image only together with a level.
    return imageView && groupLevelNode && groupLevelNode->groupLevel() ? imageView->getCachedImage() : nullptr;
}

// sources_ may stay null, so createContentView() tests it; the adapter and the products manager
// are used without a test and must be mapped.
ProductSelectionController::ProductSelectionController(platform::Injector& injector)
    : NavScreenController(injector),
      groupLevelsAdapter_(injector.get<mobile::ui::view::ListAdapter>()),
      productsManager_(injector.get<ProductListManager>()),
      sources_(injector.tryGet<model::dataSources::GroupLevelNodeSources>()) {}

void ProductSelectionController::init(const GroupLevelNodePtr& groupLevelTree) {
    node_ = groupLevelTree;
    maincat_ = cart ? cart->selectedMaincat : nullptr;
}

// The node's level goes before the main category. A node without a level of its own falls through
// to the category, as does a node not yet known.
std::optional<std::string> ProductSelectionController::titleLocale() const {
    if (node_ && node_->groupLevel()) return node_->groupLevel()->brisolaIdDescription;
    if (maincat_) return maincat_->brisolaIdDescription;
    return std::nullopt;
}

std::optional<std::string> ProductSelectionController::title() const {
    if (node_ && node_->groupLevel()) return node_->groupLevel()->description;
    if (maincat_) return maincat_->description;
    return std::nullopt;
}

::ui::view::ViewPtr ProductSelectionController::createContentView() {
    if (!maincat_ && cart) maincat_ = cart->selectedMaincat;
    content_ = inflater->inflate<ProductSelection>();
    if (!content_) throw std::logic_error("The product selection's layout ProductSelection cannot be inflated");
    if (content_->productsList) content_->productsList->setVisible(false);
    groupLevelsAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<GroupLevelView>()));
    if (node_) {
        nodeKnown(node_);
    } else if (sources_ && maincat_) {
        auto source = sources_->getSourceForMaincat(maincat_->code);
        source->synchronize();
        // The wrapper turns the loaded trees into the rows of the grid: the first tree becomes
        // node_ and its children are handed on. applyFilter() has to run here because its earlier
        // calls return at once while node_ is null. Without a tree the data passes through
        // unchanged and node_ stays as it was.
        groupLevelsAdapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            source, [this](const mobile::ui::DataList& data) {
                auto trees = data ? data.as<GroupLevelNodePtr>() : nullptr;
                if (!trees || trees->empty()) return data;
                node_ = trees->front();
                applyFilter();
                return childrenOf(node_);
            }));
    }
    if (content_->groupLevelsList) content_->groupLevelsList->setAdapter(groupLevelsAdapter_);
    if (content_->productsList) content_->productsList->setAdapter(productsManager_->adapter());
    return content_;
}

// Used when the node is given up front: the rows are set directly, without a source. A node
// without children gives an empty grid, and applyFilter() shows its products instead.
void ProductSelectionController::nodeKnown(const GroupLevelNodePtr& node) {
    node_ = node;
    applyFilter();
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    if (node_->children())
        for (const auto& child : *node_->children()) items->emplace_back(child);
    groupLevelsAdapter_->setItems(items);
}

mobile::ui::DataList ProductSelectionController::childrenOf(const GroupLevelNodePtr& node) const {
    std::vector<GroupLevelNodePtr> children;
    if (node && node->children()) children = *node->children();
    return mobile::ui::DataList::of<GroupLevelNodePtr>(std::move(children));
}

// The keywords are kept even when applyFilter() returns early, so a query restored before the tree
// is loaded takes effect once the node is known.
void ProductSelectionController::search(const std::string& query) {
    keywords_ = common::util::text::TextSearchUtil::convertQueryToKeywords(query);
    applyFilter();
}

void ProductSelectionController::applyFilter() {
    if (!node_ || !content_) return;
    const bool hasGroups = node_->children() && !node_->children()->empty();
    // The grid shows only without keywords and with sub-levels. For a level with 3 sub-levels,
    // typing a word switches to the products of those 3 and clearing it brings the grid back; a
    // level without sub-levels shows its products even with no keywords.
    if (keywords_.empty() && hasGroups) {
        if (content_->productsList) content_->productsList->setVisible(false);
        if (content_->groupLevelsList) content_->groupLevelsList->setVisible(true);
        return;
    }
    // The product list is gathered once, at the first need; later searches filter that same list.
    if (!productsManager_->isInited())
        productsManager_->init(levelProducts(), ClassRegistry::shared().of<ProductView>());
    productsManager_->filterByKeywords(keywords_, initialProductsScroll_);
    // The restored position serves one filter run only; later searches pass -1.
    initialProductsScroll_ = -1;
    if (content_->productsList) content_->productsList->setVisible(true);
    if (content_->groupLevelsList) content_->groupLevelsList->setVisible(false);
}

// Collects the products of the direct children, or of the node itself when it has none, in order
// of first appearance. Entries are compared by address: children holding p1, p2 and p2, p3 give
// p1, p2, p3. Entries of another type are left out. node_ must be set, which applyFilter() checks
// first.
ProductListManager::Products ProductSelectionController::levelProducts() const {
    auto products = std::make_shared<std::vector<model::transient::ProductPriceBreaksLksPtr>>();
    std::set<const void*> seen;
    std::vector<GroupLevelNodePtr> nodes;
    if (node_->children() && !node_->children()->empty()) nodes = *node_->children();
    else nodes.push_back(node_);
    for (const auto& node : nodes) {
        if (!node || !node->productsPriceBreaksLks()) continue;
        for (const auto& entry : *node->productsPriceBreaksLks())
            if (auto lks = std::dynamic_pointer_cast<ProductPriceBreaksLks>(entry); lks && seen.insert(lks.get()).second)
                products->push_back(lks);
    }
    return products;
}

void ProductSelectionController::enableController() {
    if (content_ && content_->searchInput)
        enabled_.emplace_back(content_->searchInput->inputChanged().connect([this](mobile::ui::components::SearchTextInput* field) {
            search(field && field->textInput ? field->textInput->text() : std::string());
        }));
    enabled_.emplace_back(productsManager_->productSelected().connect([this](const ::ui::view::AdapterItem& item) {
        if (auto process = navProcess()) process->continueWithData(item);
    }));
    enabled_.emplace_back(groupLevelsAdapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* view = dynamic_cast<GroupLevelView*>(row);
        if (!view || !view->groupLevelNode) return;
        if (auto process = navProcess()) process->continueWithData(view->groupLevelNode);
    }));
}

void ProductSelectionController::disableController() {
    enabled_.clear();
    productsManager_->disable();
}

void ProductSelectionController::viewBecameActive() {
    if (content_ && content_->searchInput) content_->searchInput->setInteractionEnabled(true);
}

void ProductSelectionController::viewBecameInactive() {
    if (content_ && content_->searchInput) content_->searchInput->setInteractionEnabled(false);
}

void ProductSelectionController::onDispose() {
    // The handlers go first, so nothing the adapter or the manager signals while being disposed
    // reaches this controller.
    enabled_.clear();
    groupLevelsAdapter_->dispose();
    productsManager_->dispose();
    NavScreenController::onDispose();
}

platform::Value ProductSelectionController::encodeViewState() {
    auto state = platform::Value::object();
    // A hidden product list stores -1, the value initialProductsScroll_ has when there is nothing
    // to restore. The query is stored only with visible products and keywords, so a text that
    // yields no keywords is not kept.
    const bool products = content_ && content_->productsList && content_->productsList->visible();
    state.set(SCROLL_GROUP_LEVELS, content_ && content_->groupLevelsList ? content_->groupLevelsList->scrollPosition() : 0);
    state.set(SCROLL_PRODUCTS, products ? content_->productsList->scrollPosition() : -1);
    if (products && !keywords_.empty() && content_->searchInput && content_->searchInput->textInput)
        state.set(SEARCH_QUERY, content_->searchInput->textInput->text());
    return state;
}

void ProductSelectionController::restoreViewState(const platform::Value& state) {
    if (!state.isObject()) return;
    // Set before search() below, whose applyFilter() hands the position to the products manager.
    initialProductsScroll_ = state.get(SCROLL_PRODUCTS).isNumber() ? state.get(SCROLL_PRODUCTS).toInt() : -1;
    const auto query = state.get(SEARCH_QUERY);
    if (query.isText() && content_ && content_->searchInput && content_->searchInput->textInput) {
        auto& field = *content_->searchInput;
        field.textInput->setText(query.asText());
        // Put back without typing: the field shows its clear button as it
        // would for typed text.
        const bool hasText = !query.asText().empty();
        if (field.clearButton) field.clearButton->setVisible(hasText);
        if (field.searchIcon) field.searchIcon->setVisible(!hasText);
        search(query.asText());
    }
    if (content_ && content_->groupLevelsList && state.get(SCROLL_GROUP_LEVELS).isNumber())
        content_->groupLevelsList->scrollTo(state.get(SCROLL_GROUP_LEVELS).toInt());
}

// createContentView() inflates ProductSelection and looks GroupLevelView up in the shared
// registry, so these definitions must be in place before the screen builds its view.
void defineSelectionViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<GroupLevelView>("GroupLevelView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                    return std::make_shared<GroupLevelView>(l, s);
                                })
        .property("titleView", childProperty(&GroupLevelView::titleView))
        .property("imageView", childProperty(&GroupLevelView::imageView));
    registry
        .define<ProductSelection>("ProductSelection", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                  mobile::ui::view::linearViewFactory<ProductSelection>())
        .property("searchInput", childProperty(&ProductSelection::searchInput))
        .property("priceNoticeView", childProperty(&ProductSelection::priceNoticeView))
        .property("productsList", childProperty(&ProductSelection::productsList))
        .property("groupLevelsList", childProperty(&ProductSelection::groupLevelsList));
}

}  // namespace mobile::module::product
