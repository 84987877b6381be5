#pragma once

#include <vector>

#include "mobile/model/domain/Album.h"
#include "platform/core/Value.h"

namespace platform {
class Injector;
}

namespace mobile::module::albumSource {

// The account's album objects of a backend answer (a list, or an object
// holding one under "albums") as albums of the online source, each with its
// own grid adapter loading its photos through the album image loader;
// unreadable objects are left out.
std::vector<model::domain::AlbumPtr> convertAccountAlbums(const platform::Value& result, platform::Injector& injector);

}  // namespace mobile::module::albumSource
