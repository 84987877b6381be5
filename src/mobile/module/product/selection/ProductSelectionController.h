#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/module/product/list/ProductListManager.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/components/SearchTextInput.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::model::dataSources {
class GroupLevelNodeSources;
}
namespace mobile::model::domain {
class Maincat;
}

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// A group level of the grid: its picture and localised description.
class GroupLevelView : public ui::UIItemView {
public:
    GroupLevelView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::ImageView> imageView;
    model::transient::GroupLevelNodePtr groupLevelNode;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// The product-selection screen's layout: the search field over the group
// grid and, in its place, the product grid (one of the two visible).
class ProductSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::components::SearchTextInput> searchInput;
    // Tablets: the notice beside the search field that prices may change.
    std::shared_ptr<::ui::view::TextView> priceNoticeView;
    std::shared_ptr<::ui::view::AdapterView> productsList;
    std::shared_ptr<::ui::view::AdapterView> groupLevelsList;
};

// One level of the selected main category's tree: its group levels as a
// grid of pictures (a tap continues with the GroupLevelNode), or, for a
// level without sub-levels or while keywords are typed, the level's
// products through a product list manager (a tap continues with the
// priced product or its style row).
class ProductSelectionController : public ui::NavScreenController, public ::mobile::controller::navDef::IProductSelectionScreen {
public:
    BRISOLA_NAV_CLASS(ProductSelectionController, NavScreenController)
    static constexpr const char* SCROLL_GROUP_LEVELS = "scrollGroupLevels";
    static constexpr const char* SCROLL_PRODUCTS = "scrollProducts";
    static constexpr const char* SEARCH_QUERY = "searchQuery";

    explicit ProductSelectionController(platform::Injector& injector);

    // Before the view is built: the node to show, none for the category's root.
    void init(const model::transient::GroupLevelNodePtr& groupLevelTree) override;
    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& encodedState) override;

    const std::shared_ptr<ProductSelection>& content() const { return content_; }
    const model::transient::GroupLevelNodePtr& node() const { return node_; }
    const std::shared_ptr<ProductListManager>& productsManager() const { return productsManager_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& groupLevelsAdapter() const { return groupLevelsAdapter_; }
    // Runs the keyword filter for the text as the search field does.
    void search(const std::string& query);

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void onDispose() override;

private:
    void nodeKnown(const model::transient::GroupLevelNodePtr& node);
    void applyFilter();
    ProductListManager::Products levelProducts() const;
    mobile::ui::DataList childrenOf(const model::transient::GroupLevelNodePtr& node) const;

    std::shared_ptr<mobile::ui::view::ListAdapter> groupLevelsAdapter_;
    std::shared_ptr<ProductListManager> productsManager_;
    std::shared_ptr<model::dataSources::GroupLevelNodeSources> sources_;
    std::shared_ptr<ProductSelection> content_;
    model::transient::GroupLevelNodePtr node_;
    bool initialised_ = false;
    std::shared_ptr<model::domain::Maincat> maincat_;
    std::vector<std::string> keywords_;
    int initialProductsScroll_ = -1;
    std::vector<platform::ScopedConnection> enabled_;
};

void defineSelectionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
