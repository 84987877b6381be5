/*
 * Turns a backend answer into album models and, where an image loader is registered, ties each
 * album to it through a grid adapter.
 */
#include "mobile/module/albumSource/AccountAlbums.h"

#include "mobile/module/selectMedia/GridAdapters.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albumSource {

std::vector<model::domain::AlbumPtr> convertAccountAlbums(const platform::Value& result, platform::Injector& injector) {
    // The loader is optional: without it the albums are still returned, but get no adapter here.
    auto loader = injector.tryGet<service::media::AlbumImageLoader>();
    const platform::Value list = result.isArray() ? result : result.get("albums");
    std::vector<model::domain::AlbumPtr> albums;
    // An answer with no list in either form gives an empty result, not an error.
    if (!list.isArray()) return albums;
    service::stock::converters::ObjectToAlbum converter;
    for (size_t i = 0; i < list.size(); ++i) {
        auto album = std::dynamic_pointer_cast<model::domain::Album>(converter.convert(list.at(i)));
        // The cast also yields null for a converted object of another type, so such entries are
        // skipped.
        if (!album) continue;
        if (loader) album->setGridAdapter(std::make_shared<selectMedia::AsyncAlbumImageAdapter>(album, loader));
        albums.push_back(album);
    }
    return albums;
}

}  // namespace mobile::module::albumSource
