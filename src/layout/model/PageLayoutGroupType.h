#pragma once

namespace layout::model {

// The types of page-layout groups.
struct PageLayoutGroupType {
    static constexpr const char* DEFAULT_TYPE = "DEFAULT";   // offered for every product
    static constexpr const char* MAINCAT_TYPE = "MAINCAT";   // offered for the listed main categories
    static constexpr const char* PRODUCT_TYPE = "PRODUCT";   // named by a product as its own
};

}  // namespace layout::model
