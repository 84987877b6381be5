#pragma once

#include <cstdint>
#include <string>

namespace social::core::vo {

// One size of a social image.
struct Thumbnail {
    std::string source;  // its remote address
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace social::core::vo
