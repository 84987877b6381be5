#pragma once

#include <optional>
#include <vector>

#include "social/core/api/SocialAPIRequest.h"
#include "social/core/vo/AlbumInfo.h"

namespace social::core::api {

// Reads the user's albums; none until the first page is read.
class GetAlbumsRequest : public SocialAPIRequest {
public:
    using SocialAPIRequest::SocialAPIRequest;
    std::optional<std::vector<vo::AlbumInfo>> albums;
};

}  // namespace social::core::api
