#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/product/prices/PricesTableController.h"
#include "mobile/module/product/prints/DigitalPrintView.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/AdapterView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::util {
class GeneralSettingResolver;
}
namespace project_designer::views::controls {
class EditControlPresenter;
}

namespace mobile::module::product {

// The key under which the prints editor is pushed and recognised by the
// flow; a retailer edition may map its own subclass of the editor to it.
class PrintsSelectionController {
public:
    virtual ~PrintsSelectionController() = default;
};

// The frame of the simple product editors: on tablets a save button in the
// header; phones have the plain navigable screen (no button).
class ProductEditingScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr saveChangesButton;
};

// The prints editor's layout.
class PrintsSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> printSizeList;
    std::shared_ptr<::ui::view::AdapterView> printsBrowser;
    std::shared_ptr<::ui::view::View> paperTypePanel;
    std::shared_ptr<::ui::view::TextView> paperTypeLabel;
    mobile::ui::controls::ButtonPtr changePaperButton;
    mobile::ui::controls::ButtonPtr saveChangesButton;  // phones
    std::shared_ptr<::ui::view::TextView> priceView;    // tablets
};

// The size row's count and price per print at a count of the item.
struct SizeRowText {
    int32_t count = 0;
    std::string price;  // HTML with the discount colour when discounted
    bool discounted = false;
};
SizeRowText sizeRowText(const model::transient::ProductPriceBreaksLks& size, int32_t count,
                        const util::GeneralSettingResolver& resolver, const std::string& discountColor);

// A print size of the editor's size list: its name, how many prints of it
// the item holds and the price per print at that count (the promotion
// price in the discount colour); tablets add a price button.
class PrintSizeView : public ui::UIItemView {
public:
    PrintSizeView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}

    std::shared_ptr<::ui::view::TextView> productNameView;
    std::shared_ptr<::ui::view::TextView> countPriceLabel;
    mobile::ui::controls::ButtonPtr selectButton;
    mobile::ui::controls::ButtonPtr priceButton;
    model::transient::ProductPriceBreaksLksPtr productLks;
    std::string discountColor;

    // Follows the item's quantities; none stops following.
    void setCartItem(const std::shared_ptr<model::transient::CartItemDigitalPrint>& item);
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    void refresh() override;

protected:
    void onStateChanged(int updatedState) override;
    void onDispose() override;

private:
    std::shared_ptr<model::transient::CartItemDigitalPrint> cartItem_;
    platform::ScopedConnection quantities_;
};

// The bottom panel telling a new item's prints are cropped to their size.
class PrintsCropInfoView : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> messageView;
    mobile::ui::controls::ButtonPtr closeButton;
};

// The prints editor: the print sizes of "D" with the item's count and price
// per print at that count, the item's photos at the selected size with a
// quantity each, the paper type of the selected size, on tablets the running
// total, and a save button ("addToCart" for a new item). A new item gets one
// print per photo at the first size and the default quantity. Saving needs
// at least one print and, unless the customer accepts it, sharp enough
// photos; it continues the flow with no data. Going back after paper-type
// changes that the flow then discards restores the paper types the item had
// before the paper-type choice was first shown in this visit. Without the
// "D" sizes, or the item's first product among them, it says
// "productNotSupported" and goes back.
//
// A retailer edition subclasses it: createNavScreen() and createContentView()
// call the base first; _cartItem is set when createContentView() returns;
// either view's saveChangesButton may be absent.
class PrintsSelectionControllerImpl : public ui::NavScreenController,
                                      public PrintsSelectionController,
                                      public navigation::INavProcessDelegate {
public:
    BRISOLA_NAV_CLASS(PrintsSelectionControllerImpl, NavScreenController)
    explicit PrintsSelectionControllerImpl(platform::Injector& injector);
    ~PrintsSelectionControllerImpl() override;

    void processCreated(navigation::NavProcess& process) override;
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess&) override {}

    const model::transient::ProductPriceBreaksLksPtr& selectedSize() const { return selected_; }
    // As a tap on the size's row (the selected size is ignored).
    void selectSize(const model::transient::ProductPriceBreaksLksPtr& size);
    // As a tap on the size's price button: the price table as a dialogue.
    void showPriceTable(const model::transient::ProductPriceBreaksLksPtr& size);
    // As a tap on either save button.
    void addToCart();
    const std::shared_ptr<mobile::ui::view::ListAdapter>& printSizesAdapter() const { return printSizesAdapter_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& printsAdapter() const { return printsAdapter_; }
    const std::shared_ptr<PricesTableController>& pricesTable() const { return pricesTable_; }
    const std::shared_ptr<PrintsCropInfoView>& cropInfo() const { return cropInfo_; }
    const std::shared_ptr<ProductEditingScreen>& editingScreen() const { return screen_; }
    const std::shared_ptr<PrintsSelection>& printsSelection() const { return _printsSelection; }

    project_designer::factories::ComponentFactoryPtr designFactory;
    std::shared_ptr<mobile::ui::ImageMaster> master;
    std::shared_ptr<util::GeneralSettingResolver> generalSettingResolver;

protected:
    std::optional<std::string> titleLocale() const override { return std::string("printsSelectionScreen"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    bool onNavBackRequested() override;
    void onDispose() override;

    std::shared_ptr<project_designer::views::controls::EditControlPresenter> _editPresenter;
    std::shared_ptr<model::transient::CartItemDigitalPrint> _cartItem;
    std::shared_ptr<PrintsSelection> _printsSelection;

private:
    void refuseMissingSize();
    void applySize(const model::transient::ProductPriceBreaksLksPtr& size);
    void refreshPaperType(bool detectChange);
    void showPaperTypeChoice();
    void showTotal();
    void showCropInfo();
    void closeCropInfo();
    void onSizeRowCreated(mobile::ui::view::ItemView& row);
    void onPrintRowCreated(mobile::ui::view::ItemView& row);
    void wireSave(const mobile::ui::controls::ButtonPtr& button);
    void finishSaving();

    std::shared_ptr<mobile::ui::view::ListAdapter> printSizesAdapter_;
    std::shared_ptr<mobile::ui::view::ListAdapter> printsAdapter_;
    std::shared_ptr<ProductEditingScreen> screen_;
    mobile::ui::view::ItemListPtr sizes_ = std::make_shared<mobile::ui::view::ItemList>();
    mobile::ui::view::ItemListPtr prints_ = std::make_shared<mobile::ui::view::ItemList>();
    model::transient::ProductPriceBreaksLksPtr selected_;
    bool restorePaperTypes_ = false;
    std::optional<std::vector<std::shared_ptr<model::transient::CartItemPaperTypeLks>>> savedPaperTypes_;
    model::domain::PaperTypePtr lastPaperType_;
    std::shared_ptr<PricesTableController> pricesTable_;
    std::string discountColor_;
    std::shared_ptr<PrintsCropInfoView> cropInfo_;
    std::vector<platform::ScopedConnection> built_;
    std::vector<platform::ScopedConnection> enabled_;
    std::vector<platform::ScopedConnection> rows_;
    std::shared_ptr<navigation::INavProcessDelegate> delegate_;
    platform::Lifetime life_;
};

void definePrintsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
