// The design document and photos of a cart item.
#include <algorithm>

#include "mobile/model/transient/CartItem.h"

namespace mobile::model::transient {

using domain::AlbumImagePtr;

void CartItem::prepareForSaving(ModuleXml xml) {
    // The first preparation after a commit or reset keeps the saved design
    // as the undo copy; later ones must not replace it.
    if (!undoTaken_) {
        // This shares the document instead of copying it, so the caller must pass in a new
        // document; editing the current one in place would change the undo copy too.
        previousModuleXml_ = moduleXml_;
        undoTaken_ = true;
    }
    moduleXml_ = std::move(xml);
    // Lets the next reset() put the document back without calling updateAfterModuleXMLChanged().
    doSoftReset_ = isSoftResetSupported();
}

void CartItem::commitChanges() {
    changed_ = false;
    doSoftReset_ = false;
    previousModuleXml_.reset();
    undoTaken_ = false;
    invalidateUsedImages();
}

void CartItem::reset() {
    changed_ = false;
    // A new project that was never prepared has a null undo copy and so ends without a design; a
    // saved item that was never prepared keeps its current one.
    if (isNewProject() || undoTaken_) moduleXml_ = previousModuleXml_;
    previousModuleXml_.reset();
    undoTaken_ = false;
    if (doSoftReset_) {
        doSoftReset_ = false;
        return;
    }
    updateAfterModuleXMLChanged();
}

void CartItem::restoreModuleDataXML(ModuleXml xml) {
    moduleXml_ = std::move(xml);
    // Runs before the update hook, so that a hook reading the used photos gets them from the new
    // design.
    commitChanges();
    updateAfterModuleXMLChanged();
}

std::vector<AlbumImagePtr> CartItem::generateUsedImages(const std::optional<std::string>& source) {
    if (!moduleXml_) return {};
    return translator_->getImagesUsedInProject(moduleXml_->document_element(), *projectImages.source(), source);
}

const common::collections::MutableList<AlbumImagePtr>& CartItem::getUsedImages() {
    if (invalidateUsedImages_) {
        invalidateUsedImages_ = false;
        // Swaps the content inside the same list object, so references handed out earlier stay
        // valid.
        usedImages_.setSource(std::make_shared<std::vector<AlbumImagePtr>>(generateUsedImages(std::nullopt)));
    }
    return usedImages_;
}

std::vector<AlbumImagePtr> CartItem::getUsedImagesBySource(const std::string& source) {
    const auto& used = *getUsedImages().source();
    std::vector<AlbumImagePtr> result;
    // Walks backwards, so the result is in reverse order of use.
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        if ((*it)->mediaSource == source) result.push_back(*it);
    return result;
}

bool CartItem::replaceProjectImage(const AlbumImagePtr& image) {
    const auto& images = *projectImages.source();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The very same object is passed over, so offering a photo already in the list changes
        // nothing and returns false.
        if (images[i] != image && images[i]->id == image->id) {
            projectImages.setAt(static_cast<int64_t>(i), image);
            invalidateUsedImages();
            return true;
        }
    }
    return false;
}

bool CartItem::removeMissingImages(const std::vector<int32_t>& remoteIds) {
    // Taken before the first removal, because a pending refresh looks the photos up in
    // projectImages.
    const std::vector<AlbumImagePtr> used = *getUsedImages().source();
    bool removed = false;
    // Going from the end keeps the remaining indexes right: removing index 3 shifts only entries
    // already visited.
    for (int64_t i = static_cast<int64_t>(projectImages.source()->size()) - 1; i >= 0; --i) {
        const AlbumImagePtr image = (*projectImages.source())[static_cast<std::size_t>(i)];
        if (std::find(remoteIds.begin(), remoteIds.end(), image->getRemoteId()) == remoteIds.end()) continue;
        projectImages.remove(i);
        removed = true;
        // Only a photo the design uses calls for the user's review; dropping one that was merely
        // offered does not.
        if (std::find(used.begin(), used.end(), image) != used.end()) {
            needUserReview = true;
            invalidateUsedImages();
        }
    }
    return removed;
}

}  // namespace mobile::model::transient
