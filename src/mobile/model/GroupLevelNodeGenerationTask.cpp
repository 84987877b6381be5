/*
 * Builds a category's tree in two phases. The node phase walks the levels and the product links
 * side by side, both ascending by level id, and gives each node its products; the link phase then
 * attaches nodes that found no parent on the way. finalStep() places the leftover products, sorts
 * and prunes, and finish() hands the root out. index_ serves both phases, first as a position in
 * levels_, then in allNodes_.
 */
#include "mobile/model/GroupLevelNodeGenerationTask.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::model {

using transient::GroupLevelNode;
using transient::GroupLevelNodePtr;

void GroupLevelNodeGenerationTask::addCompletionCallback(const Callback& onComplete) {
    if (cancelled_) throw std::logic_error("Task already cancelled");
    if (std::find(callbacks_.begin(), callbacks_.end(), onComplete) == callbacks_.end()) callbacks_.push_back(onComplete);
    // The first callback starts or resumes the task; a second joins the run. Adding the sole
    // callback twice also gets here, but schedule() ignores a task already held or waiting.
    if (callbacks_.size() == 1) {
        paused_ = false;
        schedule();
    }
}

void GroupLevelNodeGenerationTask::removeCompletionCallback(const Callback& onComplete) {
    const auto it = std::find(callbacks_.begin(), callbacks_.end(), onComplete);
    if (it == callbacks_.end()) return;
    callbacks_.erase(it);
    // Just a flag: the next runIteration() returns false on it, and the built nodes and cursors
    // stay for a resume.
    if (callbacks_.empty()) paused_ = true;
}

void GroupLevelNodeGenerationTask::schedule() {
    // Never held twice by the executor; a waiting task comes back with its catalogue.
    if (scheduled_ || waiting_) return;
    scheduled_ = true;
    if (auto owner = stock_.owner())
        ::util::concurrency::AsyncTaskExecutor::schedule(shared_from_this(), *owner);
    else
        ::util::concurrency::AsyncTaskExecutor::schedule(shared_from_this());
}

bool GroupLevelNodeGenerationTask::runIteration() {
    if (cancelled_ || paused_) return false;
    // -1 marks a run not yet begun, at construction and after reset(), and makes it read its
    // inputs afresh.
    if (index_ == -1) start();
    if (!haveCatalogue()) return false;
    return nodePhaseComplete_ ? linkStep() : nodeStep();
}

void GroupLevelNodeGenerationTask::start() {
    linkCursor_ = 0;
    levels_ = stock_.groupLevels();
    links_ = stock_.groupLevelProductsForMaincat(maincatCode_);
    const auto& levels = levels_ ? *levels_ : std::vector<std::shared_ptr<domain::GroupLevel>>{};
    // The levels of a category must lie together, as the node phase ends at the first foreign one.
    // For "D" in A, D, D, E, index_ starts at 1 and the phase ends at 3.
    const auto first = std::find_if(levels.begin(), levels.end(), [&](auto& l) { return l->maincatCode == maincatCode_; });
    index_ = first - levels.begin();
    root_ = std::make_shared<GroupLevelNode>(0);
    allNodes_ = {root_};
    // Without levels or links the root stays the sole node, and finalStep() puts the whole
    // catalogue on it.
    if (first == levels.end() || !links_ || links_->empty()) endNodePhase();
}

bool GroupLevelNodeGenerationTask::haveCatalogue() {
    if (catalogue_) return true;
    if (!catalogueRequested_) {
        catalogueRequested_ = true;
        // Held weakly, so an outstanding request does not keep a dropped task alive.
        std::weak_ptr<GroupLevelNodeGenerationTask> self = weak_from_this();
        stock_.requestCatalogue(maincatCode_, [self](const IGroupLevelTreeStock::Catalogue& catalogue) {
            if (auto task = self.lock()) task->catalogueArrived(catalogue);
        });
    }
    // The stock may have answered inside the request. waiting_ is still false then, so
    // catalogueArrived() does not reschedule the task that is running.
    if (catalogue_) return true;
    waiting_ = true;
    return false;
}

void GroupLevelNodeGenerationTask::catalogueArrived(const IGroupLevelTreeStock::Catalogue& catalogue) {
    catalogueRequested_ = false;
    // A category whose catalogue cannot be made gets a tree without products.
    catalogue_ = catalogue ? catalogue : std::make_shared<const GroupLevelNode::Products>();
    // A working copy: each product linked to a level is taken out, and what remains belongs to
    // none.
    orphans_ = *catalogue_;
    const bool wasWaiting = waiting_;
    waiting_ = false;
    // A paused task stays out of the executor; with waiting_ cleared, the next added callback can
    // schedule it.
    if (wasWaiting && !paused_ && !cancelled_) schedule();
}

void GroupLevelNodeGenerationTask::endNodePhase() {
    nodePhaseComplete_ = true;
    // Position 0 is the root, which needs no parent.
    index_ = 1;
}

bool GroupLevelNodeGenerationTask::makeCurrentNode() {
    const auto& level = (*levels_)[static_cast<size_t>(index_)];
    if (level->maincatCode != maincatCode_) return false;
    current_ = std::make_shared<GroupLevelNode>(level->getRemoteId());
    current_->setGroupLevel(level);
    // Ids ascend, so a parent with a smaller id was handled before: level 30 under 12 is attached
    // here, while 12 under 30 is left to linkStep().
    if (level->parentRemoteId < level->getRemoteId()) {
        if (const auto parent = findNode(level->parentRemoteId)) parent->addChild(current_);
    }
    if (level->orphanGroup) miscellaneous_ = current_;
    return true;
}

bool GroupLevelNodeGenerationTask::nodeStep() {
    if (!current_ && !makeCurrentNode()) {
        endNodePhase();
        return true;
    }
    while (linkCursor_ < links_->size()) {
        const auto& link = (*links_)[linkCursor_];
        // A link of a higher level is kept for a later node. With levels 5 and 8 and links for 5,
        // 6 and 8, node 5 stops at 6; node 8 skips 6 and takes 8.
        if (link->groupLevelRemoteId > current_->groupLevelId()) break;
        ++linkCursor_;
        if (link->groupLevelRemoteId < current_->groupLevelId()) continue;  // a level not of this category
        const auto entry = findInCatalogue(link->productRemoteId);
        if (!entry) continue;
        // A product linked to two levels is listed in both; the second removal finds nothing and
        // does no harm.
        removeOrphan(link->productRemoteId);
        pending_.push_back(entry);
        return true;  // one product per iteration
    }
    if (!pending_.empty()) current_->setProductsPriceBreaksLks(std::exchange(pending_, {}));
    // Appending in level order keeps allNodes_ ascending by id, which the binary search in
    // findNode() needs.
    allNodes_.push_back(std::exchange(current_, nullptr));
    if (static_cast<size_t>(++index_) >= levels_->size()) endNodePhase();
    return true;
}

namespace {

// Climbs from candidate to the top and tells whether node is met, candidate included. With 7
// already under 9, putting 9 under 7 climbs 7, then 9, and is refused; this keeps parent chains
// finite.
bool isAncestorOrSelf(const GroupLevelNode* candidate, const GroupLevelNode* node) {
    for (const GroupLevelNode* n = candidate; n; n = n->parent())
        if (n == node) return true;
    return false;
}

}  // namespace

bool GroupLevelNodeGenerationTask::linkStep() {
    auto i = static_cast<size_t>(index_);
    while (i < allNodes_.size() && allNodes_[i]->parent()) ++i;
    if (i >= allNodes_.size()) {
        index_ = static_cast<long>(i);
        finalStep();
        return false;
    }
    const GroupLevelNodePtr node = allNodes_[i];
    // Moves on whether or not a parent is found, so a node is tried once.
    index_ = static_cast<long>(i + 1);
    const auto parent = findNode(node->groupLevel()->parentRemoteId);
    if (parent && isAncestorOrSelf(parent.get(), node.get())) {
        common::util::logging::Log::w("Category level " + std::to_string(node->groupLevelId()) +
                                      " would be its own ancestor; left without a parent");
    } else if (parent) {
        parent->addChild(node);
    }
    return true;
}

void GroupLevelNodeGenerationTask::sortBySequenceNumber(GroupLevelNode::Products& products) const {
    std::stable_sort(products.begin(), products.end(), [this](const auto& a, const auto& b) {
        return stock_.sequenceNumberOf(*a) < stock_.sequenceNumberOf(*b);
    });
}

void GroupLevelNodeGenerationTask::finalStep() {
    // Ends the id order that removeOrphan() searches by, so it has to wait until the node phase is
    // over.
    sortBySequenceNumber(orphans_);
    if (!orphans_.empty() && miscellaneous_) {
        miscellaneous_->setProductsPriceBreaksLks(orphans_);
        // A leftover group without a parent would be unreachable, so it goes under the root.
        if (!miscellaneous_->parent()) root_->addChild(miscellaneous_);
    }
    if (allNodes_.size() == 1) {
        root_->setProductsPriceBreaksLks(orphans_);
    } else {
        for (const auto& node : allNodes_) {
            // Passes over nodes cut off from the root and leaves; a node with children loses its
            // own products, so just the leaves show any.
            if ((node != root_ && !node->parent()) || !node->children()) continue;
            node->setProductsPriceBreaksLks(std::nullopt);
            std::stable_sort(node->children()->begin(), node->children()->end(),
                             [](const auto& a, const auto& b) { return a->sequence() < b->sequence(); });
        }
        root_->removeUnnecessaryNodes();
    }
    done_ = true;
}

void GroupLevelNodeGenerationTask::finish() {
    // Cleared before the early return, as a task that left to wait or pause must be schedulable
    // again.
    scheduled_ = false;
    if (cancelled_ || paused_ || waiting_ || !done_) return;
    stock_.onGroupLevelNodeGenerated(maincatCode_, root_);
    // A copy, since a callback may add or remove callbacks while the list is walked.
    const auto waiting = callbacks_;
    for (const auto& cb : waiting) (*cb)(root_);
}

// The callbacks and scheduling flags are left alone, so those waiting receive the new tree.
void GroupLevelNodeGenerationTask::reset() {
    index_ = -1;
    nodePhaseComplete_ = false;
    done_ = false;
    root_ = current_ = miscellaneous_ = nullptr;
    allNodes_.clear();
    levels_ = nullptr;
    links_ = nullptr;
    // A catalogue request still outstanding brings the newest catalogue.
    catalogue_ = nullptr;
    orphans_.clear();
    pending_.clear();
    linkCursor_ = 0;
}

GroupLevelNodePtr GroupLevelNodeGenerationTask::findNode(int32_t id) const {
    const auto it = std::lower_bound(allNodes_.begin(), allNodes_.end(), id,
                                     [](const GroupLevelNodePtr& n, int32_t v) { return n->groupLevelId() < v; });
    return it != allNodes_.end() && (*it)->groupLevelId() == id ? *it : nullptr;
}

std::shared_ptr<IGroupLevelTreeStock::Entry> GroupLevelNodeGenerationTask::findInCatalogue(int32_t productId) const {
    const auto it = std::lower_bound(catalogue_->begin(), catalogue_->end(), productId,
                                     [](const auto& e, int32_t v) { return e->getRemoteId() < v; });
    return it != catalogue_->end() && (*it)->getRemoteId() == productId ? *it : nullptr;
}

void GroupLevelNodeGenerationTask::removeOrphan(int32_t productId) {
    const auto it = std::lower_bound(orphans_.begin(), orphans_.end(), productId,
                                     [](const auto& e, int32_t v) { return e->getRemoteId() < v; });
    if (it != orphans_.end() && (*it)->getRemoteId() == productId) orphans_.erase(it);
}

}  // namespace mobile::model
