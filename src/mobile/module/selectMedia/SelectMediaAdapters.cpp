/*
 * Gives photo selection two destinations behind one interface: the current cart item and the
 * upload data. The select and deselect methods change no list themselves; they dispatch an
 * ImageSelectionEvent carrying the picks and the delegate. For the cart, startAddingImages chooses
 * the working list that getSelectedList and hasMaxImagesBeenSelected then read, and
 * finishAddingImages commits or drops it, so the two calls enclose a phase. validateImageSelection
 * holds its callback until pagesChosen has stored a page count. The upload side works on one list
 * throughout.
 */
#include "mobile/module/selectMedia/SelectMediaAdapters.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/selectMedia/AdditionalPagesController.h"
#include "common/util/logging/Log.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::module::selectMedia {

using model::transient::ICartItemPageBased;
using model::transient::ImageSelectionMode;

namespace {

// Without stock or settings the limit is 0.
int settingsLimit(const std::shared_ptr<model::Stock>& stock) {
    return stock && stock->generalSettings() ? stock->generalSettings()->deviceSelectionLimit : 0;
}

void dispatchSelection(platform::Actor& actor, const char* type, std::optional<Picks> images,
                       std::shared_ptr<ISelectionDelegate> delegate) {
    actor.dispatch<ImageSelectionEvent>(type, std::move(images), std::move(delegate));
}

}  // namespace

// --- the cart -----------------------------------------------------------------

CartSelectMediaAdapter::CartSelectMediaAdapter(platform::Injector& injector)
    : Actor(injector),
      cart_(injector.tryGet<model::ShoppingCart>()),
      stock_(injector.tryGet<model::Stock>()),
      proxy_(injector.tryGet<ui::dialogues::CommunicationProxy>()),
      texts_(injector.tryGet<::ui::localization::ILocaleResolver>()) {}

bool CartSelectMediaAdapter::showImageSelectGuide() const {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (!item || ignoreRequiredCounts_) return false;
    // An item that needs a single photo gets no guide; one that needs two or more does. The guide
    // is also off in phases that ignore the required counts.
    return item->minImagesRequired() > 1;
}

int CartSelectMediaAdapter::minImagesRequired() const {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (!item || ignoreRequiredCounts_) return 0;
    return item->minImagesRequired();
}

int CartSelectMediaAdapter::maxImagesRequired() const {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (!item || ignoreRequiredCounts_) return 0;
    auto* paged = dynamic_cast<ICartItemPageBased*>(item.get());
    // 0 means no maximum: hasMaxImagesBeenSelected tests for a value above 0 before it compares.
    return paged ? paged->maxImagesRequired() : 0;
}

std::string CartSelectMediaAdapter::description() const {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (!item) return "";
    // Page-based items are named by category: a code "ABC" looks up "ABC_Singular" and falls back
    // to the category's description, which is empty when the category isn't loaded. Other items
    // take the title of their first product.
    if (dynamic_cast<ICartItemPageBased*>(item.get())) {
        const auto& maincat = item->getMaincat();
        const std::string code = maincat ? maincat->code : item->maincatCode().value_or("");
        const std::string fallback = maincat ? maincat->description : "";
        if (!texts_) return fallback;
        return texts_->getLocalizedText(code + "_Singular", {}, fallback).value_or(fallback);
    }
    const auto& products = item->getProductsLks();
    if (products.empty() || !products.front()->getProduct()) return "";
    const auto& product = *products.front()->getProduct();
    if (!texts_ || product.brisolaIdTitle.empty()) return product.title;
    return texts_->getLocalizedText(product.brisolaIdTitle, {}, product.title).value_or(product.title);
}

int CartSelectMediaAdapter::deviceSelectionLimit() const { return settingsLimit(stock_); }

ImageListPtr CartSelectMediaAdapter::getTotalSelectedList() const {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    // The pointer refers to the list inside the item but shares ownership of the item, so the list
    // can't vanish while a caller holds it.
    return item ? ImageListPtr(item, &item->projectImages) : nullptr;
}

int CartSelectMediaAdapter::getDeviceImagesCount() const {
    if (!cart_) return 0;
    int count = 0;
    // The current item is left out, so its device photos have to be counted separately by a caller
    // that wants the total.
    for (const auto& item : cart_->validCartItems())
        if (item != cart_->currentCartItem())
            count += static_cast<int>(item->getUsedImagesBySource(model::domain::AlbumImage::SOURCE_DEVICE).size());
    return count;
}

void CartSelectMediaAdapter::select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) {
    dispatchSelection(*this, ImageSelectionEvent::IMAGES_SELECTED_FOR_PROJECT, images, std::move(delegate));
}

void CartSelectMediaAdapter::deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) {
    dispatchSelection(*this, ImageSelectionEvent::IMAGES_DESELECTED_FOR_PROJECT, images, std::move(delegate));
}

void CartSelectMediaAdapter::deselectAll(bool forCurrentAlbum, std::shared_ptr<ISelectionDelegate> delegate) {
    // No picks are passed in either case; the event type alone tells clearing the current album
    // from clearing the whole project.
    dispatchSelection(*this,
                      forCurrentAlbum ? ImageSelectionEvent::IMAGES_DESELECTED_FOR_PROJECT
                                      : ImageSelectionEvent::CLEAR_IMAGES_FOR_PROJECT,
                      std::nullopt, std::move(delegate));
}

bool CartSelectMediaAdapter::hasMaxImagesBeenSelected() {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (!item || ignoreRequiredCounts_ || !dynamic_cast<ICartItemPageBased*>(item.get())) return false;
    const int max = maxImagesRequired();
    // Counts the working list, so outside a phase, when there is none, the answer is false.
    return max > 0 && working_ && static_cast<int>(working_->length()) >= max;
}

void CartSelectMediaAdapter::startAddingImages(int mode) {
    // After an unfinished MULTI_IMAGE phase this is the item's own photo list, so the item is
    // emptied just as finishAddingImages(false) would do.
    if (working_) working_->clear();  // a phase that was never finished
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (mode == ImageSelectionMode::MULTI_IMAGE) {
        ignoreRequiredCounts_ = false;
        ownList_ = false;
        // With a cart item, picks land directly in its list. Without one a separate list stands
        // in, and ownList_ records that so finishAddingImages treats it as a list to merge.
        working_ = item ? std::shared_ptr<ImageList>(item, &item->projectImages) : std::make_shared<ImageList>();
        ownList_ = !item;
    } else {
        ignoreRequiredCounts_ = true;
        ownList_ = true;
        working_ = std::make_shared<ImageList>();
    }
}

void CartSelectMediaAdapter::finishAddingImages(bool commitSelections) {
    if (!working_) return;
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    // The item's own list already holds the picks, so committing needs no copying, and not
    // committing empties it.
    if (!ownList_) {
        if (!commitSelections) working_->clear();
    } else if (commitSelections && item) {
        std::vector<model::domain::AlbumImagePtr> fresh;
        // Photos the item already has are skipped: with A and B in the item and B and C picked,
        // just C is added. Without a current item the picks are dropped along with the working
        // list.
        for (const auto& image : *working_)
            if (item->projectImages.indexOf(image) < 0) fresh.push_back(image);
        item->projectImages.addArray(fresh, false, true);
    }
    working_.reset();
    ownList_ = false;
}

void CartSelectMediaAdapter::validateImageSelection(std::function<void()> onComplete) {
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    auto* paged = item ? dynamic_cast<ICartItemPageBased*>(item.get()) : nullptr;
    // Items that aren't page based, or that show no guide, complete at once and keep their page
    // count untouched.
    if (!paged || !showImageSelectGuide()) {
        if (onComplete) onComplete();
        return;
    }
    pendingValidation_ = std::move(onComplete);
    const int minimum = paged->minPagesRequired();
    int recommended = paged->getNumPagesByImagesSelected(2.5);
    // A chargeable maximum of 0 sets no cap. With minimum 20, 26 pages recommended and a maximum
    // of 24, the offer is 24; with a maximum of 20 nothing exceeds the minimum and no offer
    // appears.
    if (paged->maxChargablePages() > 0) recommended = std::min(recommended, paged->maxChargablePages());
    if (recommended <= minimum || !proxy_) {
        // Each path without an offer still goes through pagesChosen, so the minimum is stored and
        // the waiting callback runs.
        pagesChosen(minimum);
        return;
    }
    auto offer = proxy_->showOverlayViewContoller<AdditionalPagesController>(false);
    if (!offer) {
        pagesChosen(minimum);
        return;
    }
    offer->init(minimum, recommended, paged);
    offer->pagesChosen().connect([this](int pages) { pagesChosen(pages); });
    offer->show();
}

void CartSelectMediaAdapter::pagesChosen(int pages) {
    // The item is looked up again because the answer can come long after validation began. If it
    // is gone or not page based, no count is stored but the callback still runs.
    auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (auto* paged = item ? dynamic_cast<ICartItemPageBased*>(item.get()) : nullptr) {
        paged->setNumChargablePagesSelected(pages);
        if (paged->useExtraPage())
            if (auto line = paged->getExtraPageJobDetail()) analytics::events::MPAddOnOptionSelected(*item, *line).track();
    }
    // Emptied before the call, so the callback may start another validation without its new
    // callback being wiped, and a repeated answer finds nothing to run.
    auto done = std::exchange(pendingValidation_, nullptr);
    if (done) done();
}

// --- the upload ---------------------------------------------------------------

UploadSelectMediaAdapter::UploadSelectMediaAdapter(platform::Injector& injector)
    : Actor(injector),
      data_(injector.get<model::transient::TransientUploadData>()),
      stock_(injector.tryGet<model::Stock>()) {}

int UploadSelectMediaAdapter::deviceSelectionLimit() const { return settingsLimit(stock_); }

// Shares ownership of the upload data while pointing at its list, as the cart does with its item.
ImageListPtr UploadSelectMediaAdapter::getSelectedList() const { return ImageListPtr(data_, &data_->selectedImages); }

void UploadSelectMediaAdapter::select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) {
    dispatchSelection(*this, ImageSelectionEvent::IMAGES_SELECTED_FOR_ACCOUNT_UPLOADING, images, std::move(delegate));
}

void UploadSelectMediaAdapter::deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) {
    dispatchSelection(*this, ImageSelectionEvent::IMAGES_DESELECTED_FOR_ACCOUNT_UPLOADING, images, std::move(delegate));
}

void UploadSelectMediaAdapter::deselectAll(bool forCurrentAlbum, std::shared_ptr<ISelectionDelegate> delegate) {
    // As in the cart, the event type carries the choice and the picks stay empty.
    dispatchSelection(*this,
                      forCurrentAlbum ? ImageSelectionEvent::IMAGES_DESELECTED_FOR_ACCOUNT_UPLOADING
                                      : ImageSelectionEvent::CLEAR_IMAGES_FOR_ACCOUNT_UPLOADING,
                      std::nullopt, std::move(delegate));
}

void UploadSelectMediaAdapter::startAddingImages(int mode) {
    if (mode != ImageSelectionMode::MULTI_IMAGE)
        throw std::logic_error("Only ImageSelectionMode.MULTI_IMAGE mode is supported");
}

void UploadSelectMediaAdapter::finishAddingImages(bool commitSelections) {
    // The picks already sit in the upload data, so committing leaves them there for the upload,
    // and cancelling clears them.
    if (!commitSelections) data_->selectedImages.clear();
}

}  // namespace mobile::module::selectMedia
