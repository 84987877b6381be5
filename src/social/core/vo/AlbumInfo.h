#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/util/date/Date.h"

namespace social::core::vo {

// One album of a social service: its id and name, the number of photos the
// service reports, when it was made and the service's id of its cover photo.
struct AlbumInfo {
    std::string id;
    int32_t count = 0;
    std::string name;
    std::optional<common::util::date::Date> createdTime;
    std::string coverImageId;
};

}  // namespace social::core::vo
