#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/util/date/Date.h"
#include "social/core/vo/Thumbnail.h"

namespace social::core::vo {

// A social image: a thumbnail of its full size, with the service's id, the
// date it was taken and its other sizes in the order the service gave them.
struct Image : Thumbnail {
    std::string id;
    std::optional<common::util::date::Date> dateTaken;
    std::vector<Thumbnail> thumbnails;
};

}  // namespace social::core::vo
