#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/IStoreStock.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "util/concurrency/IAsyncTask.h"

namespace mobile::model {

// What the tree generation reads of the stock and reports to it.
class IGroupLevelTreeStock {
public:
    using Entry = transient::IProductPriceBreakLksWithContent;
    using Catalogue = std::shared_ptr<const transient::GroupLevelNode::Products>;

    virtual ~IGroupLevelTreeStock() = default;
    virtual RecordList<domain::GroupLevel> groupLevels() const = 0;
    virtual RecordList<domain::GroupLevelProductLk> groupLevelProductsForMaincat(const std::string& code) = 0;
    // The category's priced catalogue (ascending product remote id): at once
    // when it is ready, else later, once; none when its inputs are missing.
    virtual void requestCatalogue(const std::string& code, std::function<void(const Catalogue&)> onComplete) = 0;
    virtual int32_t sequenceNumberOf(const Entry& entry) const = 0;
    // The finished root: the stock caches it and forgets the generation.
    virtual void onGroupLevelNodeGenerated(const std::string& code, const transient::GroupLevelNodePtr& root) = 0;
    // On whose behalf the generations run: once that is gone they stop
    // without finishing. None: they run to their end.
    virtual std::optional<std::weak_ptr<void>> owner() const { return std::nullopt; }
};

// Builds one main category's tree of levels with their priced products, one
// small step per executor iteration:
//   auto task = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
//   task->addCompletionCallback(cb);   // schedules it
// - It runs while a callback waits: withdrawing the last pauses it with its
//   progress kept; registering one again resumes it.
// - Without the catalogue it leaves the executor and comes back when the
//   catalogue arrives.
// - finish() reports the root to the stock first, then to every callback in
//   registration order, once.
// - reset() starts the run over with fresh inputs at its next iteration;
//   cancel() is final, and a callback added after it throws.
// - A parent link that would make a level its own ancestor is logged and
//   ignored: that level is treated as one whose parent is missing.
class GroupLevelNodeGenerationTask : public ::util::concurrency::IAsyncTask,
                                     public std::enable_shared_from_this<GroupLevelNodeGenerationTask> {
public:
    using Callback = std::shared_ptr<const std::function<void(const transient::GroupLevelNodePtr&)>>;

    GroupLevelNodeGenerationTask(std::string maincatCode, IGroupLevelTreeStock& stock)
        : maincatCode_(std::move(maincatCode)), stock_(stock) {}

    void addCompletionCallback(const Callback& onComplete);
    void removeCompletionCallback(const Callback& onComplete);
    bool runIteration() override;
    void finish() override;
    void reset();
    void cancel() { cancelled_ = true; }
    bool isPaused() const { return paused_; }

private:
    void start();
    bool haveCatalogue();
    void catalogueArrived(const IGroupLevelTreeStock::Catalogue& catalogue);
    bool nodeStep();
    bool makeCurrentNode();
    void endNodePhase();
    bool linkStep();
    void finalStep();
    void schedule();
    transient::GroupLevelNodePtr findNode(int32_t id) const;
    std::shared_ptr<IGroupLevelTreeStock::Entry> findInCatalogue(int32_t productId) const;
    void removeOrphan(int32_t productId);
    void sortBySequenceNumber(transient::GroupLevelNode::Products& products) const;

    std::string maincatCode_;
    IGroupLevelTreeStock& stock_;
    transient::GroupLevelNodePtr root_, current_, miscellaneous_;
    RecordList<domain::GroupLevel> levels_;
    RecordList<domain::GroupLevelProductLk> links_;
    std::vector<transient::GroupLevelNodePtr> allNodes_;
    IGroupLevelTreeStock::Catalogue catalogue_;
    transient::GroupLevelNode::Products orphans_, pending_;
    long index_ = -1;
    size_t linkCursor_ = 0;
    bool nodePhaseComplete_ = false;
    bool done_ = false;
    bool waiting_ = false;
    bool catalogueRequested_ = false;
    bool paused_ = false;
    bool cancelled_ = false;
    bool scheduled_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace mobile::model
