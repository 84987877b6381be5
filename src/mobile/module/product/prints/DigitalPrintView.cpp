/*
 * Shows one photo of a print item in a list row and lets the customer fit, edit and rotate it.
 * update binds the print, and the holder that draws it is created once the container has a size.
 * Each draw starts in doHolderDraw and ends in onDrawComplete or onDrawError, which settle whether
 * the stepper and buttons can be used. Whether the photo is fitted or cropped is read from the
 * holder's data, and the message, shadow and button states follow from that. init has to come
 * before the first update, since no holder can be created without its factory.
 */
#include "mobile/module/product/prints/DigitalPrintView.h"

#include <cmath>

#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/core/FrameLoop.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/holders/PrintHolder.h"
#include "project_designer/views/controls/EditControlPresenter.h"
#include "ui/view/AdapterView.h"

namespace mobile::module::product {

using project_designer::views::containers::SizeVO;
using project_designer::views::containers::display::AbstractSprite;
using project_designer::views::containers::filters::AutoFitVO;
using project_designer::views::containers::filters::CropVO;

// The toggle's icon and label name the layout a tap would switch to, so a fitted photo offers the
// fill. A photo neither fitted nor cropped already matches the print, which leaves the toggle
// nothing to do.
CropMessage cropMessageFor(bool fitted, bool cropped) {
    if (fitted) return {"fillIcon", "editPictureFill", std::nullopt, "nocrop", "pictureAutoFitInfo", true, true};
    if (cropped) return {"shrinkToFitIcon", "editPictureFit", std::string("lowResRed"), "", "pictureCroppedInfo", true, false};
    return {"shrinkToFitIcon", "editPictureFit", std::nullopt, "nocrop", "pictureAutoFitInfo", false, false};
}

bool fitNeedsAutoFit(double printRatio, double photoRatio) {
    // The negated comparisons turn away NaN as well as zero and negative ratios, so the divisions
    // below are defined.
    if (!(printRatio > 0) || !(photoRatio > 0)) return false;
    if ((photoRatio < 1 && printRatio > 1) || (photoRatio > 1 && printRatio < 1)) photoRatio = 1 / photoRatio;
    // A 3:4 photo (0.75) on a 15 x 10 print (1.5) is turned to 1.333, and 1.5 / 1.333 is 12.5 %
    // off, so it needs the filter. A 2:3 photo turns to 1.5 and does not.
    return std::abs(printRatio / photoRatio - 1) > 0.01;
}

DigitalPrintView::DigitalPrintView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
    : UIItemView(std::move(layout), std::move(style), false) {}

DigitalPrintView::~DigitalPrintView() = default;

// Meant to run once per view: a second call would add further connections, and one tap would then
// toggle the layout twice. The handlers hold a plain `this`, so their connections are kept in
// buttons_ and cut in onDispose.
void DigitalPrintView::init(project_designer::factories::ComponentFactoryPtr designFactory,
                            std::shared_ptr<project_designer::views::controls::IEditControlPresenter> editorPresenter) {
    designFactory_ = std::move(designFactory);
    presenter_ = std::move(editorPresenter);
    auto wire = [this](const mobile::ui::controls::ButtonPtr& button, void (DigitalPrintView::*action)()) {
        if (button && button->clicked())
            buttons_.emplace_back(button->clicked()->connect([this, action](::ui::controls::BaseControl*) { (this->*action)(); }));
    };
    wire(editButton, &DigitalPrintView::edit);
    wire(rotateButton, &DigitalPrintView::rotate);
    wire(layoutModeButton, &DigitalPrintView::toggleLayoutMode);
}

int32_t DigitalPrintView::quantity() const { return print_ ? print_->getCurrentQuantity() : 0; }

void DigitalPrintView::setQuantity(int32_t value) {
    if (print_) print_->setCurrentQuantity(value);
}

// --- showing a print ---------------------------------------------------------------

void DigitalPrintView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    auto print = item.as<model::transient::DigitalPrint>();
    if (print_ && print_ != print) {
        // Runs while print_ is still the old print, because disposeHolder frees that print's
        // thumbnail. Binding the same print again keeps the holder and the failed state.
        disposeHolder();
        sizeChanged_.disconnect();
    }
    if (print_ != print) {
        print_ = print;
        if (print_) sizeChanged_ = print_->productChanged().connect([this] { updateHolder(true); });
    }
    if (!print_) return;
    if (quantityStepper) {
        quantityStepper->setDisabled(failed_);
        if (!failed_) quantityStepper->setQuantity(print_->getCurrentQuantity());
        quantityStepper->data = ::ui::view::AdapterItem(print_);
        quantityStepper->setLimits(0, mobile::ui::controls::NumStepper::NO_LIMIT);
    }
    setButtonsEnabled(false);
    cached_ = cachedContent != nullptr;
    // A holder left at this point belongs to the same print, since another print would have
    // disposed of it above; it is only drawn again.
    if (holder_) return updateHolder(false);
    if (printContainer && printContainer->frame().width() > 0 && printContainer->frame().height() > 0) return continueShowing();
    if (!printContainer) return;
    std::weak_ptr<void> alive = life_.tracker();
    // The container has no size before its layout, so the holder waits for the first rendering
    // with a width. The connection ends itself there, or each later rendering would start the work
    // again.
    firstRender_ = printContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        if (alive.expired() || !printContainer || !(printContainer->frame().width() > 0)) return;
        firstRender_.disconnect();
        // The display list is being drawn: the holder joins it on the next turn.
        platform::FrameLoop::main().post(alive, [this] {
            if (!printContainer) return;
            printContainer->container()->setScrollRect(
                platform::Rectangle(0, 0, printContainer->frame().width(), printContainer->frame().height()));
            continueShowing();
        });
    });
}

void DigitalPrintView::continueShowing() {
    // The posted turn may come after another update has already built the holder, or after the
    // print is gone.
    if (!print_ || holder_) return;
    createHolder();
    updateHolder(false);
}

void DigitalPrintView::createHolder() {
    if (!designFactory_ || !printContainer) return;
    area_ = std::make_shared<AbstractSprite>();
    area_->setWidth(printContainer->frame().width());
    area_->setHeight(printContainer->frame().height());
    printContainer->container()->addChild(area_);
    holder_ = designFactory_->createPrintHolder(area_);
    // Both events are subscribed before the first draw, so an answer given during the draw itself
    // is not missed.
    holderEvents_.push_back(holder_->subscribe("draw_complete", [this](platform::Event&) { onDrawComplete(); }));
    holderEvents_.push_back(holder_->subscribe("error", [this](platform::Event&) { onDrawError(); }));
    // A picture from the cache is visible at once. Any other stays hidden, with its stepper off,
    // until the draw ends.
    area_->setAlpha(cached_ ? 1 : 0);
    if (!cached_ && quantityStepper) quantityStepper->setDisabled(true);
}

void DigitalPrintView::updateHolder(bool animate) {
    if (!holder_ || !print_) return;
    auto size = print_->getProductPriceBreaksLks();
    const auto& product = size ? size->getProduct() : nullptr;
    holder_->setResolutionInfo(size ? std::optional(util::MaincatUtil::getOutputDPI("D")) : std::nullopt);
    // Without a product the area's own size takes the place of the print size, so the holder still
    // has a shape to draw to.
    if (product) holder_->setPrintSize(SizeVO(product->width, product->height));
    else holder_->setPrintSize(SizeVO(area_->width(), area_->height()));
    showHighlight(false);
    // The fade out and in is the holder's own alpha: a redrawn size starts hidden.
    if (animate) area_->setAlpha(0);
    doHolderDraw();
}

void DigitalPrintView::doHolderDraw() {
    if (!holder_ || !print_) return;
    drawing_ = true;
    auto previous = holder_->getHolderVO();
    if (auto data = print_->getCurrentData(previous)) {
        // Set before the draw begins, because onDrawComplete reads it to decide whether the print
        // still needs a thumbnail.
        newBitmap_ = !data->imageDataThumb();
        holder_->setProject(data);
    } else if (print_->selectionVO()) {
        newBitmap_ = !print_->selectionData()->bmpData();
        // A print without data for the current size is drawn from its selected picture, and the
        // resulting layout is stored in the print, where the next draw can find it.
        if (auto drawn = holder_->drawImage(*print_->selectionVO())) print_->updateData(drawn);
    }
    updateCropMessage();
}

void DigitalPrintView::onDrawComplete() {
    drawing_ = false;
    if (!print_ || !holder_) return;
    if (newBitmap_) print_->updateBitmapData(holder_->getBitmapDataForCaching());
    newBitmap_ = false;
    // From here this view has to free the thumbnail, unless getContentForCaching gives it away
    // first.
    ownsBitmap_ = true;
    if (quantityStepper) quantityStepper->setDisabled(false);
    if (isFitted()) showHighlight(true);
    // This view sets the alpha to either 0 or 1, so a value below 0.5 means the area is still
    // hidden.
    if (area_ && area_->alpha() < 0.5) area_->setAlpha(1);
    // Has to precede updateCropMessage, which takes the edit button's state as the sign that the
    // others may be used. Without a size entry the buttons stay off.
    if (print_->getProductPriceBreaksLks()) setButtonsEnabled(true);
    updateCropMessage();
}

void DigitalPrintView::onDrawError() {
    drawing_ = false;
    if (area_) area_->setAlpha(1);
    newBitmap_ = false;
    failed_ = true;
    // The 0 is stored in the print as well as shown, because quantity() reads the print and not
    // the stepper.
    if (print_) print_->setCurrentQuantity(0);
    if (quantityStepper) {
        quantityStepper->setQuantity(0);
        quantityStepper->setDisabled(true);
    }
}

bool DigitalPrintView::isFitted() const {
    auto vo = holder_ ? holder_->getHolderVO() : nullptr;
    return vo && vo->hasFilter<AutoFitVO>();
}

void DigitalPrintView::updateCropMessage() {
    auto vo = holder_ ? holder_->getHolderVO() : nullptr;
    const bool fitted = isFitted();
    message_ = cropMessageFor(fitted, !fitted && vo && vo->isImageCropped());
    toggleMayEnable_ = message_->toggleMayEnable;
    if (layoutModeButton) {
        setIcon(layoutModeButton, message_->toggleIcon);
        layoutModeButton->setLabel(message_->toggleLabel);
    }
    if (cropImageView) {
        auto images = embeddedImages;
        cropImageView->setImage(message_->cropIcon && images ? images->getEmbeddedImage(*message_->cropIcon) : nullptr);
    }
    if (cropMessagePanel) cropMessagePanel->setState(message_->panelState);
    if (cropMessageView) cropMessageView->setLocale(message_->message);
    // While a draw keeps the edit button off, a new message must not switch rotate or the toggle
    // on. A layout without an edit button keeps both off.
    const bool editOff = !editButton || editButton->disabled();
    if (rotateButton) rotateButton->setDisabled(message_->rotateDisabled || editOff);
    if (layoutModeButton) layoutModeButton->setDisabled(editOff || !toggleMayEnable_);
}

void DigitalPrintView::setIcon(const mobile::ui::controls::ButtonPtr& button, const std::string& icon) {
    if (embeddedImages) button->setImage(embeddedImages->getEmbeddedImage(icon));
}

void DigitalPrintView::setButtonsEnabled(bool enabled) {
    if (editButton) editButton->setDisabled(!enabled);
    if (rotateButton) rotateButton->setDisabled(!enabled || (message_ && message_->rotateDisabled));
    if (layoutModeButton) layoutModeButton->setDisabled(!enabled || !toggleMayEnable_);
}

// A fitted photo carries the designer's depth shadow so its white borders show.
void DigitalPrintView::showHighlight(bool shown) {
    if (!area_) return;
    auto* list = parentAdapterView();
    // The shadow is left out while the list holds its expensive operation lock; the next call
    // decides anew.
    const bool fast = list && list->holdsExpensiveOperationLock();
    const auto& library = project_designer::gui::GraphicHelper::library();
    area_->setFilters(shown && !fast && library ? library->getHighlightFilters() : platform::FilterList{});
}

// --- the customer's changes ---------------------------------------------------------

void DigitalPrintView::toggleLayoutMode() {
    auto vo = holder_ ? holder_->getHolderVO() : nullptr;
    auto border = holder_ ? holder_->holder() : nullptr;
    if (!vo || !border || !print_) return;
    if (isFitted()) {
        border->removeFilter<AutoFitVO>();
    } else {
        // Removing the crop can be enough: with ratios within 1 % no auto-fit filter follows, and
        // isFitted stays false.
        border->removeFilter<CropVO>();
        auto size = print_->getProductPriceBreaksLks();
        const auto& product = size ? size->getProduct() : nullptr;
        // A ratio that cannot be computed becomes 0, which fitNeedsAutoFit answers with false.
        const double printRatio = product && product->height > 0 ? product->width / product->height : 0;
        const double photoRatio = vo->imageHeight() > 0 ? vo->imageWidth() / vo->imageHeight() : 0;
        if (fitNeedsAutoFit(printRatio, photoRatio)) border->applyFilter(AutoFitVO::FILTER(), false);
    }
    border->resetHolderLayout();
    afterEditing();
}

void DigitalPrintView::edit() {
    if (!presenter_ || !holder_ || !holder_->holder()) return;
    std::weak_ptr<void> alive = life_.tracker();
    // The editor may report back after this view is disposed of, so the callback checks the life
    // token before touching it.
    presenter_->editHolder(holder_->holder(), [this, alive] {
        if (!alive.expired()) afterEditing();
    });
}

void DigitalPrintView::rotate() {
    if (!holder_ || !holder_->holder() || !holder_->printSize()) return;
    holder_->holder()->applyInternalRotation(90, &*holder_->printSize());
}

void DigitalPrintView::afterEditing() {
    showHighlight(isFitted());
    updateCropMessage();
    printModified_.emit(this);
}

// --- caching and disposal -----------------------------------------------------------

::util::memory::ICacheEntryPtr DigitalPrintView::getContentForCaching() {
    if (!holder_ || !print_) return nullptr;
    // The list's cache takes over the thumbnail, so a later disposeHolder must leave it alone.
    ownsBitmap_ = false;
    return print_->getDataForCaching();
}

void DigitalPrintView::disposeHolder() {
    firstRender_.disconnect();
    // The subscriptions go before cleanUp, so nothing the holder raises while closing reaches this
    // view.
    holderEvents_.clear();
    if (holder_) holder_->cleanUp();
    holder_.reset();
    failed_ = false;
    drawing_ = false;
    if (area_ && area_->parent()) area_->parent()->removeChild(area_);
    area_.reset();
    if (ownsBitmap_ && print_) print_->disposeBitmapData();
    ownsBitmap_ = false;
}

void DigitalPrintView::onDispose() {
    // Comes before print_ is reset, as the thumbnail is freed through the print.
    disposeHolder();
    sizeChanged_.disconnect();
    buttons_.clear();
    printModified_.disconnectAll();
    print_.reset();
    life_.expire();
    UIItemView::onDispose();
}

}  // namespace mobile::module::product
