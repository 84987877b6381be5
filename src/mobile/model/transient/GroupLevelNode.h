#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"

namespace mobile::model::transient {

class GroupLevelNode;
using GroupLevelNodePtr = std::shared_ptr<GroupLevelNode>;

// One node of a main category's tree of levels. A node owns its children;
// the parent is a plain back link. An absent children or products list (as
// opposed to an empty one) is what makes a node removable when collapsing.
class GroupLevelNode {
public:
    using Products = std::vector<std::shared_ptr<IProductPriceBreakLksWithContent>>;

    explicit GroupLevelNode(int32_t groupLevelId = 0) : groupLevelId_(groupLevelId) {}

    int32_t groupLevelId() const { return groupLevelId_; }
    const std::shared_ptr<domain::GroupLevel>& groupLevel() const { return groupLevel_; }
    // An orphan group's node has no children: they are dropped.
    void setGroupLevel(std::shared_ptr<domain::GroupLevel> level);
    GroupLevelNode* parent() const { return parent_; }
    const std::optional<std::vector<GroupLevelNodePtr>>& children() const { return children_; }
    std::optional<std::vector<GroupLevelNodePtr>>& children() { return children_; }
    // Ignored under an orphan group.
    void addChild(const GroupLevelNodePtr& node);
    const std::optional<Products>& productsPriceBreaksLks() const { return products_; }
    void setProductsPriceBreaksLks(std::optional<Products> products) { products_ = std::move(products); }
    // The level's sequence; a node without a level sorts last.
    int32_t sequence() const;

    // Collapses chains of single children and drops leaves without products,
    // keeping the top node's identity.
    void removeUnnecessaryNodes();

private:
    bool isOrphan() const { return groupLevel_ && groupLevel_->orphanGroup; }

    int32_t groupLevelId_;
    std::shared_ptr<domain::GroupLevel> groupLevel_;
    GroupLevelNode* parent_ = nullptr;
    std::optional<std::vector<GroupLevelNodePtr>> children_;
    std::optional<Products> products_;
};

}  // namespace mobile::model::transient
