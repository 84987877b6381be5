/*
 * Finds the photos a design uses and turns photos into selections for the page editors. One path
 * reads photo ids from chosen parts of the project XML and looks them up in the given photos. The
 * other takes ids from a page's holders, looks them up likewise and hands each photo found to the
 * subclass's conversion. Both search from the end, so the last photo with an id wins.
 */
#include "mobile/model/transient/ObjectTranslator.h"

#include <algorithm>
#include <set>

#include "project_designer/views/containers/HolderVO.h"

namespace mobile::model::transient {

using model::domain::AlbumImagePtr;
using project_designer::views::containers::HolderVO;
using project_designer::views::containers::PageVO;

namespace {
// The caller passes the same seen set for every scope, so an id repeated in a later scope is
// dropped and first-seen order is kept.
void collectIds(const pugi::xml_node& scope, std::vector<std::string>& ids, std::set<std::string>& seen) {
    for (const auto& found : scope.select_nodes(".//local_image_id")) {
        std::string id = found.node().text().get();
        if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
    }
}

// A missing maincat reads as empty text and takes the page branch; a missing items element gives
// an empty list.
std::vector<pugi::xml_node> scopesOf(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> scopes;
    if (std::string(root.attribute("maincat").value()) == "D") {
        for (pugi::xml_node item : root.child("description").child("items").children("item")) scopes.push_back(item);
        return scopes;
    }
    // Outermost pages only, so an id is not read twice through nested pages.
    for (const auto& found : root.select_nodes("descendant-or-self::page[not(ancestor::page)]"))
        scopes.push_back(found.node());
    return scopes;
}

std::vector<std::shared_ptr<HolderVO>> photoHolders(const PageVO& page) {
    std::vector<std::shared_ptr<HolderVO>> holders;
    // An image id of 0 counts as an empty holder, and elements of other classes are passed over.
    for (const auto& element : page.holders())
        if (auto holder = std::dynamic_pointer_cast<HolderVO>(element); holder && holder->imageID() != 0)
            holders.push_back(std::move(holder));
    return holders;
}

AlbumImagePtr lastWithLocalId(const ObjectTranslator::Photos& photos, int32_t id) {
    for (auto it = photos.rbegin(); it != photos.rend(); ++it)
        if ((*it)->id == id) return *it;
    return nullptr;
}

}  // namespace

std::vector<AlbumImagePtr> ObjectTranslator::getImagesUsedInProject(const pugi::xml_node& xml,
                                                                    const std::vector<AlbumImagePtr>& albumImages,
                                                                    const std::optional<std::string>& sourceId) const {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& scope : scopesOf(xml)) collectIds(scope, ids, seen);
    std::vector<AlbumImagePtr> used;
    for (const auto& id : ids) {
        auto found = std::find_if(albumImages.rbegin(), albumImages.rend(), [&](const AlbumImagePtr& image) {
            // Ids are compared as text, so a photo id of 7 matches "7" but not "07".
            return image && std::to_string(image->id) == id && (!sourceId || image->mediaSource == *sourceId);
        });
        if (found != albumImages.rend()) used.push_back(*found);
    }
    return used;
}

ObjectTranslator::Selections ObjectTranslator::convertImagesToProjectDesignSelections(const Photos& photos,
                                                                                  std::size_t limit) const {
    const std::size_t count = limit > 0 && limit < photos.size() ? limit : photos.size();
    Selections selections;
    for (std::size_t i = 0; i < count; ++i) selections.push_back(convertImageToProjectDesignSelection(*photos[i]));
    return selections;
}

ObjectTranslator::Selections ObjectTranslator::mergePageAndImagesToSelections(const PageVO& page, const Photos& photos,
                                                                              int maximum, const PageVO* previous) const {
    Selections selections;
    // Needed because offer tests the limit only after adding: 0 would let one photo through, and a
    // negative value would turn into a huge unsigned limit.
    if (maximum <= 0) return selections;
    std::vector<int32_t> seen;
    auto offer = [&](const std::shared_ptr<HolderVO>& holder) {
        if (auto photo = lastWithLocalId(photos, holder->imageID())) {
            auto selection = convertImageToProjectDesignSelection(*photo);
            selection->setReferenceHolder(holder);
            selections.push_back(std::move(selection));
        }
        return selections.size() >= static_cast<std::size_t>(maximum);
    };
    for (const auto& holder : photoHolders(page)) {
        // Recorded even if no photo is found, so the id still cancels one occurrence in the
        // previous version.
        seen.push_back(holder->imageID());
        if (offer(holder)) return selections;
    }
    if (!previous) return selections;
    for (const auto& holder : photoHolders(*previous)) {
        // With all photos present, page ids 4, 7 and previous ids 4, 4, 9 give 4, 7, 4, 9: the
        // first previous 4 is cancelled, the second is not.
        if (auto it = std::find(seen.begin(), seen.end(), holder->imageID()); it != seen.end()) {
            seen.erase(it);
            continue;
        }
        if (offer(holder)) return selections;
    }
    return selections;
}

}  // namespace mobile::model::transient
