/*
 * Carries out the selection events: picks become AlbumImage records in a destination's selected
 * list, or are taken out of it. A selection runs as a chain: execute, next, one of the take
 * methods, perhaps insertThenPlace, then place, which goes back to next until end closes the
 * batch. The members carry the batch's state across the database answers, so the command detains
 * itself and end releases it. Deselection is a single pass inside execute. The subclasses supply
 * the destination, the upload album and the sort order, and the mapping command ties the event
 * types to them.
 */
#include "mobile/module/selectMedia/SelectionCommands.h"

#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/selectMedia/NativeOnlineAlbumAdapter.h"
#include "mobile/module/selectMedia/SelectMediaAdapters.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/util/AlbumImageUtil.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

using common::util::logging::Log;
using model::domain::AlbumImage;
using model::domain::AlbumImagePtr;
using model::transient::sources::SourceIDs;

namespace {
constexpr const char* kSelectionCommandsTag = "ImageSelectionCommand";

// A missing date counts as 0, so in date order an undated image goes ahead of those dated later
// than that.
double timeOf(const std::optional<common::util::date::Date>& date) { return date ? date->time() : 0; }
}  // namespace

// --- selecting ------------------------------------------------------------------

void AbstractImageSelectionCommand::execute() {
    event_ = &eventAs<ImageSelectionEvent>();
    // An empty batch still reports completion, so that a delegate waiting for it is not left
    // hanging. This happens before detain, so there is nothing to release.
    if (!event_->images || event_->images->empty()) {
        Log::d("No images to select", kSelectionCommandsTag);
        if (event_->delegate) event_->delegate->imageSelectionComplete();
        return;
    }
    // The store answers through callbacks, so the command has to outlive this method. From here on
    // the way out is end, not a plain return.
    detain();
    auto* dest = selectionDest();
    list_ = dest ? dest->getSelectedList() : nullptr;
    if (!list_) {
        Log::w("No selection list to place the images in", kSelectionCommandsTag);
        end(false);
        return;
    }
    // end switches the list's events back on; a return added below that bypasses it would leave
    // the list silent.
    list_->setEventsActive(false);
    auto sources = injector().tryGet<albumSource::SourceManager>();
    sourceAlbum_ = sources ? sources->selectedAlbum() : nullptr;
    auto account = injector().tryGet<model::Account>();
    tempAlbum_ = account ? account->tempAlbum() : nullptr;
    store_ = injector().tryGet<service::local::LocalPersistence>();
    uploadAlbum_ = uploadAlbum();
    byDate_ = sortByDate();
    next();
}

// Empty when no source album is selected or when the album has no external id. isImageOfAlbum
// reads a missing external id the same way, so the two still match.
std::string AbstractImageSelectionCommand::sourceAlbumId() const {
    return sourceAlbum_ ? sourceAlbum_->getExternalId().value_or("") : "";
}

// Starts one pick and returns; place calls back here for the following one. The loop repeats only
// to skip entries that hold neither a device photo nor an image. Skipped entries still use up an
// index: with three picks of which the second is empty, the delegate hears of positions 1 and 3.
void AbstractImageSelectionCommand::next() {
    while (index_ < event_->images->size()) {
        const Pick& pick = (*event_->images)[index_];
        if (pick.devicePhoto) return takeDevicePhoto(pick.devicePhoto);
        if (pick.image) return takeAlbumImage(pick.image);
        Log::e("Images is not AlbumImage or DevicePhoto", kSelectionCommandsTag);
        ++index_;
    }
    end(false);
}

void AbstractImageSelectionCommand::takeAlbumImage(const AlbumImagePtr& image) {
    if (image->hasBeenPersisted()) return place(image);
    // isImageOfAlbum recognises online images by their remote album id and others by
    // nativeAlbumId. The latter is stamped here, so that deselecting the album on screen can find
    // the image again.
    if (image->mediaSource != SourceIDs::ONLINE) image->nativeAlbumId = sourceAlbumId();
    // Without a store or a temporary album the image is placed unsaved, and place then compares it
    // by object instead of by id.
    if (!store_ || !tempAlbum_) return place(image);
    auto tracker = life_.tracker();
    store_->retrieveSelectedAlbumImage(*tempAlbum_, *image, [this, tracker, image](service::local::Records found) {
        // end expires life_, so an answer that comes after the batch has closed is dropped here
        // before any member is read.
        if (tracker.expired()) return;
        auto saved = found.empty() ? nullptr : std::dynamic_pointer_cast<AlbumImage>(found.front());
        if (!saved) {
            image->albumId = tempAlbum_->id;
            return insertThenPlace(image);
        }
        // The picked object stays the one that is placed, and is written back only if the restore
        // asks for it. A device photo's saved record, by contrast, is placed itself.
        const bool write = util::AlbumImageUtil::restoreFromSavedImage(*image, *saved);
        image->albumId = tempAlbum_->id;
        if (write) image->update();
        place(image);
    });
}

void AbstractImageSelectionCommand::takeDevicePhoto(const ane::DevicePhotoPtr& photo) {
    if (auto associated = photo->association.as<AlbumImage>()) {
        const bool tempMatches = tempAlbum_ && associated->albumId == tempAlbum_->id;
        // Without an upload album any remote id will do, so a cart pick may reuse an image made
        // for an upload. An upload pick needs the same remote album id, and both need the current
        // temporary album.
        const bool uploadMatches = !uploadAlbum_ || associated->albumRemoteId == uploadAlbum_->getRemoteId();
        if (tempMatches && uploadMatches) {
            Log::v("Association is valid", kSelectionCommandsTag);
            associated->nativeAlbumId = sourceAlbumId();
            return place(associated);
        }
        Log::v(tempMatches ? "Upload album id doesn't match" : "Temp album id doesn't match", kSelectionCommandsTag);
    }
    // The old image belongs to another album. Both branches below set a new association, which the
    // deselection command needs: it finds a device photo's image through nothing else.
    photo->association.reset();
    Log::v("Native URL: " + photo->nativeUrl, kSelectionCommandsTag);
    // Kept as a function so that the conversion, and the change of association, happen only once
    // it is known that no saved record can be reused.
    auto made = [this, photo]() {
        auto image = util::AlbumImageUtil::convertDevicePhoto(*photo, sourceAlbumId());
        if (tempAlbum_) image->albumId = tempAlbum_->id;
        if (uploadAlbum_) image->albumRemoteId = uploadAlbum_->getRemoteId();
        photo->association = image;
        return image;
    };
    if (!store_ || !tempAlbum_) return place(made());
    auto tracker = life_.tracker();
    store_->retrieveAlbumImageForDevicePhoto(
        *tempAlbum_, photo->nativeUrl, uploadAlbum_.get(), [this, tracker, photo, made](service::local::Records found) {
            if (tracker.expired()) return;
            auto saved = found.empty() ? nullptr : std::dynamic_pointer_cast<AlbumImage>(found.front());
            if (!saved) return insertThenPlace(made());
            // Compared before updateFromDevicePhoto gets to change the saved record. creationDate
            // is multiplied by 1000 to match Date::time, and a gap of up to 1000 counts as
            // unchanged: 1700 becomes 1700000, so a saved 1700600 (gap 600) is not written again,
            // while 1702500 (gap 2500) is.
            const bool timeMoved = std::fabs(photo->creationDate * 1000 - timeOf(saved->createdAt)) > 1000;
            util::AlbumImageUtil::updateFromDevicePhoto(*photo, *saved);
            saved->nativeAlbumId = sourceAlbumId();
            photo->association = saved;
            if (timeMoved) saved->update();
            place(saved);
        });
}

// Waits for the insert before going on, so that a stored image reaches place with its id. Needs
// store_ to be set, which both callers have checked.
void AbstractImageSelectionCommand::insertThenPlace(const AlbumImagePtr& image) {
    auto tracker = life_.tracker();
    // The image is the one answering: it is held weakly (it holds the slots,
    // and an insert a store dropped never answers).
    const std::weak_ptr<model::domain::AlbumImage> stored = image;
    // Whichever signal fires first disconnects both, so the pick is placed once and index_ moves
    // on by one.
    inserted_ = image->insertCompleted().connect(tracker, [this, stored](platform::orm::Record&) {
        inserted_.disconnect();
        insertFailed_.disconnect();
        place(stored.lock());
    });
    insertFailed_ = image->insertFailed().connect(tracker, [this, stored](platform::orm::Record&) {
        inserted_.disconnect();
        insertFailed_.disconnect();
        const auto failed = stored.lock();
        Log::e("The selected image could not be stored: " + failed->toString(), kSelectionCommandsTag);
        place(failed);
    });
    // Comes last because a store that answers within this call needs both slots connected already.
    store_->createRecord(image);
}

// Decides which object stands for the pick, adds it if the list lacks it, reports it and moves on.
// A pick already in the list is not added twice, but it is still reported and counted, with the
// listed object passed to the delegate.
void AbstractImageSelectionCommand::place(AlbumImagePtr image) {
    auto* dest = selectionDest();
    const auto sameId = [&](const ImageList& list) -> AlbumImagePtr {
        // An unsaved image has no id to compare, so only the same object matches. Saved images
        // match by id, which makes two objects loaded from one record count as one.
        if (!image->hasBeenPersisted()) return list.indexOf(image) >= 0 ? image : nullptr;
        for (const auto& listed : list)
            if (listed->id == image->id) return listed;
        return nullptr;
    };
    if (auto listed = sameId(*list_)) {
        image = listed;
    } else {
        auto total = dest ? dest->getTotalSelectedList() : nullptr;
        // An image already known to the total list is added as that very object, so that both
        // lists share one instance of the record.
        if (total && total != list_)
            if (auto known = sameId(*total)) image = known;
        // Stays -1, meaning no particular position, unless a later image is found. With listed
        // times 10, 20 and 30, a new image at 20 gets position 2: it stops at the first strictly
        // later one, so equal times keep the order of picking.
        int64_t at = -1;
        if (byDate_) {
            const double when = timeOf(image->createdAt);
            int64_t i = 0;
            for (const auto& listed : *list_) {
                if (timeOf(listed->createdAt) > when) {
                    at = i;
                    break;
                }
                ++i;
            }
        }
        list_->add(image, at);
    }
    // Incremented before use, so the first pick is reported as position 1. A delegate that answers
    // false stops the batch: the remaining picks are left out and imageSelectionComplete is not
    // called.
    const int position = static_cast<int>(++index_);
    if (event_->delegate && !event_->delegate->imageSelected(image, position, *event_->images)) return end(true);
    next();
}

// Closes the batch in a fixed order. Pending answers are cut off first, then the list may announce
// again, and only then does the delegate hear of completion.
void AbstractImageSelectionCommand::end(bool stopped) {
    life_.expire();
    if (list_) list_->setEventsActive(true);
    // Taken into a local because the command may be gone once release has run; no member may be
    // used after that.
    auto delegate = event_->delegate;
    release();
    if (delegate && !stopped) delegate->imageSelectionComplete();
}

ISelectMediaDestination* SelectImageCommand::selectionDest() {
    return injector().get<CartSelectMediaAdapter>().get();
}

// Without a cart or a current item the code is empty and the picks keep their own order.
bool SelectImageCommand::sortByDate() {
    auto cart = injector().tryGet<model::ShoppingCart>();
    auto item = cart ? cart->currentCartItem() : nullptr;
    const std::string code = item ? item->maincatCode().value_or("") : "";
    return code == "F" || code == "S";
}

ISelectMediaDestination* SelectImageForAccountUploadCommand::selectionDest() {
    return injector().get<UploadSelectMediaAdapter>().get();
}

model::domain::AlbumPtr SelectImageForAccountUploadCommand::uploadAlbum() {
    return injector().get<model::transient::TransientUploadData>()->destinationAlbum;
}

// --- deselecting ----------------------------------------------------------------

void AbstractImageDeselectionCommand::execute() {
    auto& event = eventAs<ImageSelectionEvent>();
    auto* dest = selectionDest();
    ImageListPtr list = dest ? dest->getSelectedList() : nullptr;
    if (!list) return;
    // A clear is handled before the events are switched off, so unlike the removals below it
    // leaves the list's event switch alone.
    if (event.type() == ImageSelectionEvent::CLEAR_IMAGES_FOR_PROJECT ||
        event.type() == ImageSelectionEvent::CLEAR_IMAGES_FOR_ACCOUNT_UPLOADING) {
        list->clear();
        return;
    }
    list->setEventsActive(false);
    const auto removed = [&](const AlbumImagePtr& image) {
        if (event.delegate) event.delegate->imageDeselected(image);
    };
    // Null images mean the album on screen, whereas an empty batch takes this branch and removes
    // nothing.
    if (event.images) {
        for (const auto& pick : *event.images) {
            AlbumImagePtr image = pick.devicePhoto ? pick.devicePhoto->association.as<AlbumImage>() : pick.image;
            const int64_t at = image ? list->indexOf(image) : -1;
            if (at < 0) continue;
            list->remove(at);
            removed(image);
        }
    } else if (auto sources = injector().tryGet<albumSource::SourceManager>(); sources && sources->selectedAlbum()) {
        const auto& album = sources->selectedAlbum();
        // Runs from the end so that a removal does not shift the entries still to be visited:
        // taking out index 2 of 0 to 3 leaves 0 and 1 in place.
        for (int64_t i = static_cast<int64_t>(list->length()) - 1; i >= 0; --i) {
            AlbumImagePtr image = list->getAt(i);
            if (!image || !isImageOfAlbum(*image, *album)) continue;
            list->remove(i);
            removed(image);
        }
    }
    list->setEventsActive(true);
}

// The source has to match first, since an id is only compared within one source. After that the
// field depends on the source, mirroring what the selection commands stamp on an image.
bool isImageOfAlbum(const model::domain::AlbumImage& image, const model::domain::Album& album) {
    const std::string& sourceId = album.getAlbumSourceId();
    if (image.mediaSource != sourceId) return false;
    return sourceId == SourceIDs::ONLINE ? image.albumRemoteId == album.getRemoteId()
                                         : image.nativeAlbumId == album.getExternalId().value_or("");
}

ISelectMediaDestination* DeselectImageCommand::selectionDest() { return injector().get<CartSelectMediaAdapter>().get(); }

ISelectMediaDestination* DeselectImageForAccountUploadCommand::selectionDest() {
    return injector().get<UploadSelectMediaAdapter>().get();
}

// --- mapping --------------------------------------------------------------------

void DoSelectMediaMappingCommand::execute() {
    auto& commands = commandMap();
    using E = ImageSelectionEvent;
    commands.mapEvent<SelectImageCommand, E>(E::IMAGES_SELECTED_FOR_PROJECT);
    commands.mapEvent<DeselectImageCommand, E>(E::IMAGES_DESELECTED_FOR_PROJECT);
    // Clearing shares the deselection command, whose execute tells the two apart by event type. A
    // new clear event has to be added to that check as well as here.
    commands.mapEvent<DeselectImageCommand, E>(E::CLEAR_IMAGES_FOR_PROJECT);
    commands.mapEvent<SelectImageForAccountUploadCommand, E>(E::IMAGES_SELECTED_FOR_ACCOUNT_UPLOADING);
    commands.mapEvent<DeselectImageForAccountUploadCommand, E>(E::IMAGES_DESELECTED_FOR_ACCOUNT_UPLOADING);
    commands.mapEvent<DeselectImageForAccountUploadCommand, E>(E::CLEAR_IMAGES_FOR_ACCOUNT_UPLOADING);
    auto& in = injector();
    in.mapSingleton<NativeOnlineAlbumAdapter>();
    in.mapSingleton<CartSelectMediaAdapter>();
    in.mapSingleton<UploadSelectMediaAdapter>();
    in.mapAlias<controller::navDef::ISelectMediaDestination, CartSelectMediaAdapter>({}, "CartSelectMediaAdapter");
    in.mapAlias<controller::navDef::ISelectMediaDestination, UploadSelectMediaAdapter>({}, "UploadSelectMediaAdapter");
}

}  // namespace mobile::module::selectMedia
