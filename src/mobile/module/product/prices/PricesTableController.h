#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/module/product/prices/ProductPriceBreakAdapter.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/controller/ViewController.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// One row of the price table: the quantity range, the price each, and the
// promotion price beside the struck-through price (state "discounted").
class PriceBreakView : public ui::UIItemView {
public:
    PriceBreakView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}
    std::shared_ptr<::ui::view::TextView> quantityLabel;
    std::shared_ptr<::ui::view::TextView> costLabel;
    std::shared_ptr<::ui::view::TextView> saleLabel;
    std::shared_ptr<ProductPriceBreakAdapter> priceBreak;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The price table's layout: `priceBreaksList`; the dialogue layout adds
// `titleView` and `closeButton`.
class PricesTable : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> priceBreaksList;
    std::shared_ptr<::ui::view::TextView> titleView;
    mobile::ui::controls::ButtonPtr closeButton;
};

// A product's quantity price breaks as a table of rows, embedded in a screen
// or shown as a cancelable dialogue (built at the first showDialogue, then
// reused with the rows of the entry given).
class PricesTableController : public mobile::ui::controller::ViewController {
public:
    explicit PricesTableController(platform::Injector& injector);

    // The same list object again changes nothing; another (even an equal
    // one) rebuilds the rows. None shows no rows.
    void setPriceBreaks(const std::vector<model::domain::ProductPriceBreakPtr>* priceBreaks);
    // The entry's price breaks in the dialogue titled "priceTableOverlayTitle".
    void showDialogue(const model::transient::ProductPriceBreaksLksPtr& productLks);
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }
    const mobile::ui::view::ItemListPtr& rows() const { return rows_; }
    int rebuilds() const { return rebuilds_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    const void* shown_ = nullptr;
    bool set_ = false;
    mobile::ui::view::ItemListPtr rows_ = std::make_shared<mobile::ui::view::ItemList>();
    int rebuilds_ = 0;
    bool dialogueMode_ = false;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    platform::ScopedConnection close_;
};

void definePriceViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
