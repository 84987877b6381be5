/*
 * Keeps a filtered copy of the online source's albums, filled at construction and rebuilt whole
 * whenever that collection reports updated data.
 */
#include "mobile/model/transient/sources/EventAlbumSource.h"

#include "common/events/CollectionEvent.h"

namespace mobile::model::transient::sources {

// The base is initialised before online_ moves from the parameter, so online is still set there;
// the body must use online_.
EventAlbumSource::EventAlbumSource(AlbumSourcePtr online)
    : AlbumSource(online->id(), NAME_LOCALE, online->active(), false, online->allowSelectAll(), {"camera", false}),
      online_(std::move(online)) {
    regenerate();
    onlineChanged_ = online_->albums().subscribe(common::events::CollectionEvent::COLLECTION_DATA_UPDATED,
                                                 [this](platform::Event&) { regenerate(); });
}

void EventAlbumSource::regenerate() {
    auto events = std::make_shared<std::vector<domain::AlbumPtr>>();
    for (const auto& album : online_->albums())
        if (album->isEvent) events->push_back(album);
    events_.setSource(std::move(events));
}

}  // namespace mobile::model::transient::sources
