#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/model/transient/Order.h"
#include "platform/core/Value.h"

namespace mobile::controller::navDef {

// One analytics event of the ordering road as the flows send it (Flow::track,
// through the analytics module's Mixpanel facade): its name and properties.
// The events the analytics module has classes for (screen views, the login's,
// the category and the photo selection) are sent as those classes.
struct AnalyticsEvent {
    std::string name;
    platform::Value properties = platform::Value::object();
};

// The category stack of a design choice, oldest first.
using CategoryStack = std::vector<model::transient::DesignTemplateCategoryPtr>;

struct FlowAnalytics {
    static AnalyticsEvent productSelected(const model::transient::CartItem& item,
                                          const model::transient::GroupLevelNode* node);
    // The add-on: a cover (an additional object) or a paper type.
    static AnalyticsEvent addOnOptionSelected(const model::transient::CartItem& item, const std::string& addOnKind,
                                              const std::string& addOnName);
    // An editor opened on the item (no design: the prints editor).
    static AnalyticsEvent productEditingStarted(const model::transient::CartItem& item);
    static AnalyticsEvent designSelectionStarted(const model::transient::CartItem& item, bool isInDesignScreen);
    static AnalyticsEvent designSelected(const model::transient::CartItem& item,
                                         const model::transient::DesignTemplatePtr& design,
                                         const CategoryStack& categories, bool isInDesignScreen);
    static AnalyticsEvent designSelectionSkipped(const model::transient::CartItem& item,
                                                 const CategoryStack& categories, bool isInDesignScreen);
    static AnalyticsEvent designFailedToLoad(const model::transient::CartItem& item,
                                             const model::transient::DesignTemplatePtr& design,
                                             const CategoryStack& categories, bool isInDesignScreen,
                                             const std::string& error);
    static AnalyticsEvent addedToCart(const model::transient::CartItem& item, bool wasMoved, bool wasNewItem);
    static AnalyticsEvent checkoutStarted(const model::transient::Order& order, const LogisticChoices* choices);
    static AnalyticsEvent checkoutAbandoned(const model::transient::Order& order, const LogisticChoices* choices);
    static AnalyticsEvent checkoutComplete(const model::transient::Order& order, const LogisticChoices* choices);
    // The total includes the tax when prices exclude it.
    static AnalyticsEvent paymentSelected(const model::transient::Order& order, PaymentMethod method,
                                          bool taxInclusive);
};

// The order's total as the flows report it: the total, plus the tax unless prices include it.
double orderTotalWithTax(const model::transient::Order& order, bool taxInclusive);

}  // namespace mobile::controller::navDef
