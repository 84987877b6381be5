#pragma once

namespace mobile::model::transient {

// The selection modes of a media destination: many photos at once, one
// photo for a holder, or photos added to those already chosen.
struct ImageSelectionMode {
    static constexpr int MULTI_IMAGE = 0;
    static constexpr int SINGLE_IMAGE = 1;
    static constexpr int ADD_IMAGES = 2;
};

}  // namespace mobile::model::transient
