#pragma once

#include <optional>
#include <vector>

#include "social/core/api/SocialAPIRequest.h"
#include "social/core/vo/Image.h"

namespace social::core::api {

// Reads photos; none until the first page is read. A request that pages on
// demand completes once per page: hasMore() tells whether loadNextPage()
// has a page to load (called only after the page before has completed).
class GetImagesRequest : public SocialAPIRequest {
public:
    using SocialAPIRequest::SocialAPIRequest;
    std::optional<std::vector<vo::Image>> images;
    virtual bool hasMore() const { return false; }
    virtual void loadNextPage() {}
};

}  // namespace social::core::api
