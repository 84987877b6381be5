#pragma once

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::model::domain {
class Maincat;
}

namespace mobile::module::analytics::events {

// "CATEGORY_SELECTED": product creation begins in a main category
// ("categoryCode", "categoryName" its description, "categoryType" "maincat").
class MPCategorySelected : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "CATEGORY_SELECTED";
    explicit MPCategorySelected(const model::domain::Maincat& maincat);
};

}  // namespace mobile::module::analytics::events
