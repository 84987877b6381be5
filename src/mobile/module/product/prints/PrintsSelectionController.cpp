/*
 * Runs the prints editor, where the customer picks a print size, sets a quantity for each photo,
 * chooses the paper and saves to the cart. createContentView fills the size list, and
 * enableController fills the photos once a size is known. A chosen size passes through applySize
 * to all viewable prints and then to the paper type. Quantity, layout and paper changes mark the
 * cart item as changed, and addToCart checks the item before finishSaving moves the process on.
 * Connections are grouped by lifetime: enabled_ is cut at each disabling, built_ and rows_ at
 * disposal.
 */
#include "mobile/module/product/prints/PrintsSelectionController.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowAnalytics.h"
#include "mobile/controller/navDef/ProductProcesses.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/module/analytics/events/MPTrackableEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/view/GuardedProcessDelegate.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/controls/EditControlPresenter.h"

namespace mobile::module::product {

using common::util::logging::Log;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::ItemList;
using mobile::ui::view::LayoutKind;
using model::transient::CartItemDigitalPrint;
using model::transient::ProductPriceBreaksLks;
using model::transient::ProductPriceBreaksLksPtr;

// --- the size rows ---------------------------------------------------------------

SizeRowText sizeRowText(const ProductPriceBreaksLks& size, int32_t count, const util::GeneralSettingResolver& resolver,
                        const std::string& discountColor) {
    SizeRowText text;
    text.count = count;
    // Both prices are read at the ordered count, so the price each can change with the number of
    // prints. With 0.30 regular and 0.20 on sale the text is the 0.20 in the discount colour.
    const double price = size.getPricePerItem(count);
    const double sale = size.getSalePricePerItem(count);
    text.price = resolver.getDisplayPrice(sale);
    text.discounted = price != sale;
    if (text.discounted) text.price = "<font color='" + discountColor + "'>" + text.price + "</font>";
    return text;
}

void PrintSizeView::setCartItem(const std::shared_ptr<CartItemDigitalPrint>& item) {
    if (item == cartItem_) return;
    // The old item's signal is cut first, or its changes would go on refreshing this row. The new
    // item shows at the next refresh, which this method leaves to update.
    quantities_.disconnect();
    cartItem_ = item;
    if (cartItem_) quantities_ = cartItem_->quantitiesChanged().connect([this](model::transient::CartItem*) { refresh(); });
}

void PrintSizeView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    productLks = item.as<ProductPriceBreaksLks>();
    refresh();
}

void PrintSizeView::refresh() {
    if (productNameView) {
        if (productLks) productNameView->setLocale(productLks->getBrisolaIdTitle(), {}, productLks->getTitle());
        else productNameView->setText("");
    }
    if (selectButton) selectButton->data = ::ui::view::AdapterItem(productLks);
    if (priceButton) {
        priceButton->data = ::ui::view::AdapterItem(productLks);
        // Set without localization, because a currency symbol is not a text key.
        priceButton->setUnlocalizedLabel(generalSettingResolver ? generalSettingResolver->currencySymbol : "$");
    }
    if (!countPriceLabel) return;
    auto texts = ::ui::view::TextView::localeResolver();
    // The line is hidden as a whole when the item, the size or the texts are absent, so no
    // half-filled price appears.
    countPriceLabel->setVisible(cartItem_ && productLks && texts);
    if (!cartItem_ || !productLks || !texts) return;
    // Default settings format the price when no resolver was supplied.
    const util::GeneralSettingResolver fallback;
    const auto row = sizeRowText(*productLks, cartItem_->getQuantityByProduct(productLks->getRemoteId()),
                                 generalSettingResolver ? *generalSettingResolver : fallback, discountColor);
    const auto count = texts->getLocalizedText("printSizeCount", {::ui::localization::LocaleParam(row.count)}, std::nullopt);
    const auto each = texts->getLocalizedText("pricePerPrint", {::ui::localization::LocaleParam(row.price)}, std::nullopt);
    const std::string line = count.value_or("") + " - " + each.value_or("");
    // A discounted price carries the font tag from sizeRowText, which plain text would show
    // literally.
    if (row.discounted) countPriceLabel->setHtmlText(line);
    else countPriceLabel->setText(line);
}

// The row's selection shows on its price button too.
void PrintSizeView::onStateChanged(int updatedState) {
    UIItemView::onStateChanged(updatedState);
    if (priceButton) priceButton->setSelected(selected());
}

void PrintSizeView::onDispose() {
    quantities_.disconnect();
    cartItem_.reset();
    UIItemView::onDispose();
}

// --- building --------------------------------------------------------------------

PrintsSelectionControllerImpl::PrintsSelectionControllerImpl(platform::Injector& injector)
    : NavScreenController(injector),
      designFactory(injector.tryGet<project_designer::factories::ComponentFactory>()),
      master(injector.tryGet<mobile::ui::ImageMaster>()),
      generalSettingResolver(injector.tryGet<util::GeneralSettingResolver>()),
      printSizesAdapter_(injector.get<mobile::ui::view::ListAdapter>()),
      printsAdapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

PrintsSelectionControllerImpl::~PrintsSelectionControllerImpl() = default;

std::shared_ptr<mobile::ui::view::NavigableScreen> PrintsSelectionControllerImpl::createNavScreen() {
    screen_ = inflater->inflate<ProductEditingScreen>();
    if (!screen_) throw std::logic_error("The editor's frame ProductEditingScreen cannot be inflated");
    // Read from the cart itself, since _cartItem is set only in createContentView. An item of
    // another kind casts to null and leaves the button as the layout made it.
    auto item = cart ? std::dynamic_pointer_cast<CartItemDigitalPrint>(cart->currentCartItem()) : nullptr;
    if (auto& save = screen_->saveChangesButton) {
        if (item && item->isNewProject()) {
            auto images = injector().tryGet<ui::EmbeddedImages>();
            if (images) save->setImage(images->getEmbeddedImage("icon_cart"));
            save->setLabel("addToCart");
        }
        wireSave(save);
    }
    return screen_;
}

// Serves the save button of the frame and that of the content, so both lead to the same checks in
// addToCart.
void PrintsSelectionControllerImpl::wireSave(const mobile::ui::controls::ButtonPtr& button) {
    if (button && button->clicked())
        built_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl*) { addToCart(); }));
}

::ui::view::ViewPtr PrintsSelectionControllerImpl::createContentView() {
    _printsSelection = inflater->inflate<PrintsSelection>();
    if (!_printsSelection) throw std::logic_error("The prints editor's layout PrintsSelection cannot be inflated");
    _cartItem = cart ? std::dynamic_pointer_cast<CartItemDigitalPrint>(cart->currentCartItem()) : nullptr;
    // Red stands in when the style names no promotion colour. It is read here once and copied into
    // each size row as it is created.
    discountColor_ = inflater->getStyleText("Retailer", "promoText").value_or("#ff0000");
    if (designFactory) _editPresenter = designFactory->createEditorPresenter();
    auto& view = *_printsSelection;
    if (view.saveChangesButton) {
        if (_cartItem && _cartItem->isNewProject()) view.saveChangesButton->setLabel("addToCart");
        wireSave(view.saveChangesButton);
    }
    if (view.priceView && _cartItem) {
        built_.emplace_back(_cartItem->getCostChanged().connect([this](model::transient::CartItem*) { showTotal(); }));
        // The signal reports later changes only, so the first total is shown by hand.
        showTotal();
    }
    sizes_ = std::make_shared<ItemList>();
    // A list of its own, so the sorting below does not reorder the stock's catalogue. With no
    // stock or catalogue it stays empty, selected_ becomes null, and enableController turns the
    // customer back.
    std::vector<ProductPriceBreaksLksPtr> sizes;
    if (stock)
        if (auto catalogue = stock->getProductsPriceBreaksLksForMaincat("D"))
            for (const auto& size : *catalogue) sizes.push_back(size);
    auto first = _cartItem ? _cartItem->getFirstProduct() : nullptr;
    // Compared by remote id, because the item's product and the catalogue entry are different
    // objects.
    auto firstEntry = first ? std::find_if(sizes.begin(), sizes.end(),
                                           [&](const ProductPriceBreaksLksPtr& s) { return s->getRemoteId() == first->getRemoteId(); })
                            : sizes.end();
    // The entry is taken out before the sort. Afterwards the iterator would still mark the same
    // position, where another size may have moved.
    selected_ = firstEntry != sizes.end() ? *firstEntry : nullptr;
    // Stable, so sizes with equal sequence numbers keep the catalogue's order.
    std::stable_sort(sizes.begin(), sizes.end(), [](const ProductPriceBreaksLksPtr& a, const ProductPriceBreaksLksPtr& b) {
        return a->getSequenceNumber() < b->getSequenceNumber();
    });
    for (const auto& size : sizes) sizes_->emplace_back(size);
    // The callback is set before the items, so the rows made for them pass through
    // onSizeRowCreated.
    printSizesAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<PrintSizeView>(),
                                                               [this](mobile::ui::view::ItemView& row) { onSizeRowCreated(row); }));
    printSizesAdapter_->setItems(sizes_);
    // Only marks the row. The prints get this size in enableController, after a new project has
    // been populated.
    if (selected_) printSizesAdapter_->setSelectedItem(::ui::view::AdapterItem(selected_));
    if (view.printSizeList) {
        view.printSizeList->setAdapter(printSizesAdapter_);
        if (selected_) view.printSizeList->scrollToItem(::ui::view::AdapterItem(selected_));
    }
    return _printsSelection;
}

// Runs when a row is created, not each time it is filled. The handlers therefore read productLks
// at the tap, as the row may show another size by then.
void PrintsSelectionControllerImpl::onSizeRowCreated(mobile::ui::view::ItemView& row) {
    auto* size = dynamic_cast<PrintSizeView*>(&row);
    if (!size) return;
    size->setCartItem(_cartItem);
    size->discountColor = discountColor_;
    if (size->selectButton && size->selectButton->clicked())
        rows_.emplace_back(size->selectButton->clicked()->connect([this, size](::ui::controls::BaseControl*) {
            selectSize(size->productLks);
        }));
    if (size->priceButton && size->priceButton->clicked())
        rows_.emplace_back(size->priceButton->clicked()->connect([this, size](::ui::controls::BaseControl*) {
            showPriceTable(size->productLks);
        }));
}

void PrintsSelectionControllerImpl::onPrintRowCreated(mobile::ui::view::ItemView& row) {
    auto* print = dynamic_cast<DigitalPrintView*>(&row);
    if (!print) return;
    // Supplies the factory and the shared edit presenter before the row is filled; without the
    // factory the photo could not be drawn.
    print->init(designFactory, _editPresenter);
    if (print->quantityStepper)
        rows_.emplace_back(print->quantityStepper->quantityChanged().connect([this, print](mobile::ui::controls::NumStepper* s) {
            // A row may be without a print, and then the stepper has nothing to write to.
            if (!s || !print->digitalPrint()) return;
            // The quantity belongs to the print's current size; the counts for the other sizes are
            // not touched from here.
            print->setQuantity(static_cast<int32_t>(s->quantity()));
            if (_cartItem) _cartItem->setChanged(true);
        }));
    rows_.emplace_back(print->printModified().connect([this](DigitalPrintView*) {
        if (_cartItem) _cartItem->setChanged(true);
    }));
}

// --- enabling --------------------------------------------------------------------

void PrintsSelectionControllerImpl::enableController() {
    if (!_printsSelection) return;
    // A tap beside the row's buttons reaches the row itself.
    enabled_.emplace_back(printSizesAdapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (auto* size = dynamic_cast<PrintSizeView*>(row)) selectSize(size->productLks);
    }));
    if (auto& change = _printsSelection->changePaperButton; change && change->clicked())
        enabled_.emplace_back(change->clicked()->connect([this](::ui::controls::BaseControl*) { showPaperTypeChoice(); }));
    // The photos are filled in once. Enabling the screen again, as after a return from another
    // one, finds the list filled and keeps its rows and quantities.
    if (!_cartItem || !prints_->empty()) return;
    if (!selected_) return refuseMissingSize();
    if (_cartItem->isNewProject()) {
        std::vector<ProductPriceBreaksLksPtr> all;
        for (const auto& size : *sizes_) all.push_back(size.as<ProductPriceBreaksLks>());
        // A new project is populated with all the sizes and the first product before its prints
        // are read below. A saved item already has its prints and also skips the crop information.
        _cartItem->populate(all, _cartItem->getFirstProduct());
        showCropInfo();
    }
    for (const auto& print : _cartItem->viewablePrints()) prints_->emplace_back(print);
    // The size is applied before the adapter gets the prints, so their rows draw at the right size
    // from the start and not twice.
    applySize(selected_);
    printsAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<DigitalPrintView>(),
                                                           [this](mobile::ui::view::ItemView& row) { onPrintRowCreated(row); }));
    printsAdapter_->setItems(prints_);
    if (_printsSelection->printsBrowser) _printsSelection->printsBrowser->setAdapter(printsAdapter_);
    showTotal();
    // Reached only when the photos are first filled, so enabling the screen again does not count
    // as another start of editing.
    const auto started = controller::navDef::FlowAnalytics::productEditingStarted(*_cartItem);
    analytics::events::MPTrackableEvent(started.name, started.properties).track();
}

void PrintsSelectionControllerImpl::disableController() {
    enabled_.clear();
    // finishSaving clears the flag and onNavBackRequested sets it, so saving keeps the chosen
    // papers and going back returns the links copied before the first choice. If the choice was
    // never opened there is no copy and nothing is restored.
    if (restorePaperTypes_ && savedPaperTypes_ && _cartItem) _cartItem->setPaperTypeLks(*savedPaperTypes_);
}

// Without the priced "D" entries, or the item's first product among them,
// there is no size to read: the customer is told and taken back.
void PrintsSelectionControllerImpl::refuseMissingSize() {
    Log::w("the print sizes or the item's first product are not in the stock", "PrintsSelectionController");
    std::weak_ptr<void> alive = life_.tracker();
    // One way back for both cases: after the message is confirmed, or at once when no dialogue can
    // be shown. The life token covers a confirmation that comes after the controller is disposed
    // of.
    auto back = [this, alive] {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->navigateBack();
    };
    if (commProxy) commProxy->show("productNotSupported", std::string("errorLoadingProduct"), std::string("ok"), back);
    else back();
}

// --- sizes and paper types --------------------------------------------------------

void PrintsSelectionControllerImpl::selectSize(const ProductPriceBreaksLksPtr& size) {
    // Tapping the selected size again ends here, which spares setting every print anew.
    if (!size || size == selected_) return;
    // Must be set before applySize, because refreshPaperType reads the papers of selected_ and not
    // of a parameter.
    selected_ = size;
    printSizesAdapter_->setSelectedItem(::ui::view::AdapterItem(size));
    applySize(size);
}

void PrintsSelectionControllerImpl::applySize(const ProductPriceBreaksLksPtr& size) {
    if (!size || !_cartItem) return;
    // A print that never had the size gets it at quantity 0.
    for (const auto& print : _cartItem->viewablePrints()) print->setCurrentProductRemoteId(size->getRemoteId());
    if (!_printsSelection || !_printsSelection->paperTypePanel) return;
    const auto papers = size->paperType ? size->paperType->size() : 0;
    _printsSelection->paperTypePanel->setVisible(papers > 0);
    if (papers == 0) return;
    // A single paper leaves nothing to choose, so the button needs at least two. With none the
    // whole panel is hidden and the paper type is not looked up.
    if (_printsSelection->changePaperButton) _printsSelection->changePaperButton->setVisible(papers >= 2);
    // Another size can bring another paper without the customer having changed one, so the
    // difference must not mark the item as changed.
    refreshPaperType(false);
}

// Shows the paper chosen for the selected size, or settles one if there is none. A single paper is
// added without asking; several open the choice. `detectChange` compares the paper with the one
// seen at the last refresh and marks the item as changed if they differ.
void PrintsSelectionControllerImpl::refreshPaperType(bool detectChange) {
    if (!_cartItem || !selected_) return;
    auto chosen = _cartItem->getPaperTypeSelected(selected_->getRemoteId());
    if (detectChange && chosen != lastPaperType_) _cartItem->setChanged(true);
    lastPaperType_ = chosen;
    auto* label = _printsSelection ? _printsSelection->paperTypeLabel.get() : nullptr;
    if (chosen) {
        if (label) label->setLocale(chosen->brisolaIdDescription1, {}, chosen->description1);
        return;
    }
    const auto papers = selected_->paperType ? selected_->paperType->size() : 0;
    if (label) label->setText("");
    if (papers == 1) {
        _cartItem->addPaperType(selected_->paperType->front(), *selected_);
        // The second pass finds the paper just added and shows its label. This ends only because
        // addPaperType makes getPaperTypeSelected answer for this size.
        return refreshPaperType(detectChange);
    }
    if (papers > 1) showPaperTypeChoice();
}

void PrintsSelectionControllerImpl::showPaperTypeChoice() {
    if (!_cartItem || !navManager) return;
    // Copied before the first choice only. A copy at each opening would make going back restore
    // the latest choice and not the state before them all.
    if (!savedPaperTypes_) {
        std::vector<std::shared_ptr<model::transient::CartItemPaperTypeLks>> copy;
        // Cloned, because keeping the same link objects would let later changes to them reach the
        // saved state.
        for (const auto& link : _cartItem->getPaperTypeLks()) copy.push_back(link->clone());
        savedPaperTypes_ = std::move(copy);
    }
    if (!delegate_) delegate_ = std::make_shared<GuardedProcessDelegate>(*this, life_.tracker());
    navManager->presentProcess("SelectPaperProcess", delegate_);
}

void PrintsSelectionControllerImpl::processCreated(navigation::NavProcess& process) {
    // The paper screen needs to know which size it chooses for; a process of another kind is left
    // as it is.
    if (auto* paper = dynamic_cast<controller::navDef::SelectPaperProcess*>(&process)) paper->setSelectedProduct(selected_);
}

void PrintsSelectionControllerImpl::processFinished(navigation::NavProcess&) {
    // Here a different paper is the customer's own choice, so it counts as a change. The total is
    // read again afterwards, as the paper may affect it.
    refreshPaperType(true);
    showTotal();
}

void PrintsSelectionControllerImpl::showPriceTable(const ProductPriceBreaksLksPtr& size) {
    if (!size) return;
    // Created at the first request and then kept, so later requests only hand the one table
    // another size.
    if (!pricesTable_) pricesTable_ = addController<PricesTableController>();
    pricesTable_->showDialogue(size);
}

void PrintsSelectionControllerImpl::showTotal() {
    if (!_printsSelection || !_printsSelection->priceView || !_cartItem) return;
    const util::GeneralSettingResolver fallback;
    _printsSelection->priceView->setText((generalSettingResolver ? *generalSettingResolver : fallback).getDisplayPrice(_cartItem->getCost()));
}

// --- the crop information ----------------------------------------------------------

void PrintsSelectionControllerImpl::showCropInfo() {
    auto frame = navScreen();
    // Does nothing if the panel is already up or the frame has no content to hold it.
    if (cropInfo_ || !frame || !frame->content) return;
    cropInfo_ = inflater->inflate<PrintsCropInfoView>();
    if (!cropInfo_) return;
    if (auto& close = cropInfo_->closeButton; close && close->clicked())
        built_.emplace_back(close->clicked()->connect([this](::ui::controls::BaseControl*) { closeCropInfo(); }));
    // Above the paper type and the total, which it must not hide.
    if (_printsSelection && _printsSelection->paperTypePanel) {
        // Inserting at the panel's own index moves the panel down: with the paper type at 2, the
        // information takes 2 and the paper type becomes 3. An index below 0 means the panel sits
        // elsewhere, and the information goes to the end of the frame's content.
        const int at = _printsSelection->indexOfView(_printsSelection->paperTypePanel.get());
        if (at >= 0) return _printsSelection->addViewAt(cropInfo_, at);
    }
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(frame->content)) container->addView(cropInfo_);
}

void PrintsSelectionControllerImpl::closeCropInfo() {
    if (!cropInfo_) return;
    // Moving it out empties cropInfo_ first, so a repeated call ends at the check above. The local
    // pointer keeps the panel alive until it is removed from its parent and disposed of.
    auto panel = std::move(cropInfo_);
    if (auto* parent = panel->parent()) parent->removeView(panel);
    panel->dispose();
}

// --- saving and leaving -------------------------------------------------------------

void PrintsSelectionControllerImpl::addToCart() {
    if (!_cartItem) return;
    // The empty order is refused before the resolution is looked at, so the customer is not asked
    // about the quality of prints that were not ordered.
    if (_cartItem->totalQuantity() <= 0) {
        if (commProxy) commProxy->show("pleaseSelectPrints", std::string("warning"), std::string("ok"));
        return;
    }
    if (!_cartItem->isResolutionValid(util::MaincatUtil::getOutputDPI("D"))) {
        // With no way to ask, low resolution does not stop the saving; the warning leaves the
        // decision to the customer anyway.
        if (!commProxy) return finishSaving();
        std::weak_ptr<void> alive = life_.tracker();
        commProxy->ask("lowResWarning", std::string("warning"),
                       [this, alive](const PromptOptionPtr& option) {
                           // Any answer but ACCEPT leaves the editor open and unsaved. The answer
                           // may also come after disposal, hence the life token.
                           if (!alive.expired() && option == PromptOption::ACCEPT) finishSaving();
                       },
                       {PromptOption::DECLINE, PromptOption::ACCEPT});
        return;
    }
    finishSaving();
}

void PrintsSelectionControllerImpl::finishSaving() {
    // Cleared before the process goes on, because leaving the screen can run disableController,
    // which reads it. The prints are likewise prepared before the next step receives the item.
    restorePaperTypes_ = false;
    _cartItem->preparePrintsForSaving();
    if (auto process = navProcess()) process->continueWithData();
}

bool PrintsSelectionControllerImpl::onNavBackRequested() {
    // Only notes that the customer is going back; the paper types are restored when
    // disableController runs.
    restorePaperTypes_ = true;
    return true;
}

void PrintsSelectionControllerImpl::onDispose() {
    if (_editPresenter) _editPresenter->cleanUp();
    built_.clear();
    enabled_.clear();
    // The row handlers hold plain pointers to their rows, so they are cut before the adapters that
    // manage those rows are disposed of.
    rows_.clear();
    // From here the pending dialogue answers find their token expired and do nothing.
    life_.expire();
    if (pricesTable_) pricesTable_->dispose();
    // Comes after built_ is cleared, so the close button's handler is already gone when the panel
    // is removed.
    closeCropInfo();
    printSizesAdapter_->dispose();
    printsAdapter_->dispose();
    NavScreenController::onDispose();
}

// --- the view classes ---------------------------------------------------------------

void definePrintsViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // Registers each view class and its child members under string names. Those strings are the
    // link to the layouts, so one changed here must be changed there too, or the member stays null
    // and the code that tests it skips that part.
    registry
        .define<ProductEditingScreen>("ProductEditingScreen", &registry.of<mobile::ui::view::NavigableScreen>(), LayoutKind::Plain,
                                      [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                          return std::make_shared<ProductEditingScreen>(l, s);
                                      })
        .property("saveChangesButton", childProperty(&ProductEditingScreen::saveChangesButton));
    // The linear classes use the shared linear factory, while the plain ones bring a small
    // function that passes layout and style to their constructor.
    registry
        .define<PrintsSelection>("PrintsSelection", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                 mobile::ui::view::linearViewFactory<PrintsSelection>())
        .property("printSizeList", childProperty(&PrintsSelection::printSizeList))
        .property("printsBrowser", childProperty(&PrintsSelection::printsBrowser))
        .property("paperTypePanel", childProperty(&PrintsSelection::paperTypePanel))
        .property("paperTypeLabel", childProperty(&PrintsSelection::paperTypeLabel))
        .property("changePaperButton", childProperty(&PrintsSelection::changePaperButton))
        .property("saveChangesButton", childProperty(&PrintsSelection::saveChangesButton))
        .property("priceView", childProperty(&PrintsSelection::priceView));
    registry
        .define<PrintSizeView>("PrintSizeView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                               [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                   return std::make_shared<PrintSizeView>(l, s);
                               })
        .property("productNameView", childProperty(&PrintSizeView::productNameView))
        .property("countPriceLabel", childProperty(&PrintSizeView::countPriceLabel))
        .property("selectButton", childProperty(&PrintSizeView::selectButton))
        .property("priceButton", childProperty(&PrintSizeView::priceButton));
    // The controller's onPrintRowCreated still has to call init on such a view, since a factory
    // with only layout and style cannot supply the design factory.
    registry
        .define<DigitalPrintView>("DigitalPrintView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                  [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                      return std::make_shared<DigitalPrintView>(l, s);
                                  })
        .property("printContainer", childProperty(&DigitalPrintView::printContainer))
        .property("quantityStepper", childProperty(&DigitalPrintView::quantityStepper))
        .property("editButton", childProperty(&DigitalPrintView::editButton))
        .property("layoutModeButton", childProperty(&DigitalPrintView::layoutModeButton))
        .property("rotateButton", childProperty(&DigitalPrintView::rotateButton))
        .property("cropMessagePanel", childProperty(&DigitalPrintView::cropMessagePanel))
        .property("cropImageView", childProperty(&DigitalPrintView::cropImageView))
        .property("cropMessageView", childProperty(&DigitalPrintView::cropMessageView));
    registry
        .define<PrintsCropInfoView>("PrintsCropInfoView", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                    mobile::ui::view::linearViewFactory<PrintsCropInfoView>())
        .property("messageView", childProperty(&PrintsCropInfoView::messageView))
        .property("closeButton", childProperty(&PrintsCropInfoView::closeButton));
}

}  // namespace mobile::module::product
