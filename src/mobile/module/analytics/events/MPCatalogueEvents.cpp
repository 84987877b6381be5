/*
 * Turns a main category into a ready-to-track event by copying its code and description into a new
 * property object while the event is constructed.
 */
#include "mobile/module/analytics/events/MPCatalogueEvents.h"

#include "mobile/model/domain/Maincat.h"

namespace mobile::module::analytics::events {

using platform::Value;

MPCategorySelected::MPCategorySelected(const model::domain::Maincat& maincat)
    : MPTrackableEvent(NAME, Value::object({{"categoryCode", maincat.code},
                                            {"categoryName", maincat.description},
                                            {"categoryType", "maincat"}})) {}

}  // namespace mobile::module::analytics::events
