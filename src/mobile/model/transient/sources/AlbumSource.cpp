/*
 * Keeps a source's album list and each album's link back to its source in step. Lookups go through
 * albums(), which a subclass can override, while the methods that change the list work on the
 * source's own one. Those that attach albums need the source to be held by a shared_ptr already,
 * because they call shared_from_this().
 */
#include "mobile/model/transient/sources/AlbumSource.h"

namespace mobile::model::transient::sources {

const std::vector<std::string>& AlbumSource::states() {
    static const std::vector<std::string> all{STATE_UNAVAILABLE, STATE_AVAILABLE, STATE_NOT_LOADED,
                                              STATE_LOADING,     STATE_LOADED,    STATE_LOADING_ERROR};
    return all;
}

AlbumSource::AlbumSource(std::string id, std::string nameLocale, bool active, bool isDevice, bool allowSelectAll,
                         AlbumSourceIcon icon)
    : id_(std::move(id)),
      nameLocale_(std::move(nameLocale)),
      active_(active),
      isDevice_(isDevice),
      allowSelectAll_(allowSelectAll),
      icon_(std::move(icon)),
      state_(states(), std::string(STATE_AVAILABLE), this) {}

void AlbumSource::setActive(bool value) { active_ = value; }

std::shared_ptr<domain::Album> AlbumSource::findAlbum(std::string_view extId) const {
    // Albums without an external id are passed over; of several matches the first in list order
    // wins.
    for (const auto& album : albums())
        if (album->getExternalId() && *album->getExternalId() == extId) return album;
    return nullptr;
}

domain::AlbumImagePtr AlbumSource::findImage(int32_t id) const {
    for (const auto& album : albums())
        if (auto image = album->findImage(id)) return image;
    return nullptr;
}

domain::AlbumImagePtr AlbumSource::findImageByExternalId(std::string_view extId) const {
    for (const auto& album : albums())
        if (auto image = album->findImageByExternalId(extId)) return image;
    return nullptr;
}

void AlbumSource::addAlbum(const domain::AlbumPtr& album) {
    album->setAlbumSource(shared_from_this());
    albums_.add(album);
    albumCountChanged_.emit();
}

void AlbumSource::setAlbumsListSource(std::vector<domain::AlbumPtr> albums, bool setLoaded) {
    const auto before = albums_.length();
    // Old albums are detached before new ones are attached, so an album in both lists ends up
    // linked to this source.
    for (const auto& album : albums_) album->setAlbumSource(nullptr);
    auto self = shared_from_this();
    for (const auto& album : albums) album->setAlbumSource(self);
    // The move empties the parameter, so the links have to be set before it.
    albums_.setSource(std::make_shared<std::vector<domain::AlbumPtr>>(std::move(albums)));
    refreshRequired_ = false;
    // Swapping three albums for three others emits nothing here.
    if (albums_.length() != before) albumCountChanged_.emit();
    // Comes last, so that listeners to the state change find the new list in place.
    if (setLoaded) setState(STATE_LOADED);
}

void AlbumSource::clearAlbums() {
    if (albums_.length() == 0) return;
    for (const auto& album : albums_) album->setAlbumSource(nullptr);
    albums_.clear();
    refreshRequired_ = false;
    albumCountChanged_.emit();
}

void AlbumSource::refreshRequested() {
    if (active()) refreshRequired_ = true;
}

}  // namespace mobile::model::transient::sources
