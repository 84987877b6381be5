#include "mobile/model/transient/ObjectTranslator.h"

#include <algorithm>
#include <set>

namespace mobile::model::transient {

using model::domain::AlbumImagePtr;

namespace {
void collectIds(const pugi::xml_node& scope, std::vector<std::string>& ids, std::set<std::string>& seen) {
    for (const auto& found : scope.select_nodes(".//local_image_id")) {
        std::string id = found.node().text().get();
        if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
    }
}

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
            return image && std::to_string(image->id) == id && (!sourceId || image->mediaSource == *sourceId);
        });
        if (found != albumImages.rend()) used.push_back(*found);
    }
    return used;
}

}  // namespace mobile::model::transient
