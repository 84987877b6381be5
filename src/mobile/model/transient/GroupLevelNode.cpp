/*
 * Builds a tree of group levels and then shrinks it to the nodes that matter. Children are added
 * first; removeUnnecessaryNodes then works in place from the node it is called on.
 */
#include "mobile/model/transient/GroupLevelNode.h"

#include <limits>

namespace mobile::model::transient {

void GroupLevelNode::setGroupLevel(std::shared_ptr<domain::GroupLevel> level) {
    groupLevel_ = std::move(level);
    if (isOrphan()) children_.reset();
}

void GroupLevelNode::addChild(const GroupLevelNodePtr& node) {
    if (isOrphan()) return;
    if (!children_) children_.emplace();
    node->parent_ = this;
    children_->push_back(node);
}

int32_t GroupLevelNode::sequence() const {
    return groupLevel_ ? groupLevel_->sequence : std::numeric_limits<int32_t>::max();
}

void GroupLevelNode::removeUnnecessaryNodes() {
    if (!children_) return;
    while (children_ && children_->size() == 1) {
        // Hold the child while its lists move up: it leaves the tree here.
        const GroupLevelNodePtr only = children_->front();
        // The child's lists replace this node's own. Grandchildren still point to the removed
        // child until the loop below resets their parent.
        children_ = std::move(only->children_);
        products_ = std::move(only->products_);
    }
    if (!children_) return;
    size_t index = 0;
    while (index < children_->size()) {
        const GroupLevelNodePtr child = (*children_)[index];
        child->parent_ = this;
        // Children are collapsed before they are tested, so a branch whose leaves all vanish is
        // dropped too.
        child->removeUnnecessaryNodes();
        if (!child->children_ && !child->products_)
            children_->erase(children_->begin() + static_cast<std::ptrdiff_t>(index));
        else
            ++index;
    }
    // Dropping siblings can leave a single child, which must then be merged into this node as
    // well.
    if (children_->size() == 1)
        removeUnnecessaryNodes();
    else if (children_->empty())
        children_.reset();
}

}  // namespace mobile::model::transient
