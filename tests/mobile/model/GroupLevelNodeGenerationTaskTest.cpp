/*
 * Builds category trees from small hand-made stocks and compares them with the expected tree as
 * text. FakeStock supplies levels, product links and the catalogue, the latter at once or later
 * through a stored callback. The task does its work while the frame loop runs, so a test adds a
 * callback, runs some frames and then reads what was delivered. The text form is the one
 * describeNode() writes, with the root as id 0.
 */
#include "mobile/model/GroupLevelNodeGenerationTask.h"

#include <gtest/gtest.h>

#include <map>

#include "FakeCatalogueEntry.h"
#include "LoggedWarnings.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::GroupLevelNodeGenerationTask;
using mobile::model::IGroupLevelTreeStock;
using mobile::model::RecordList;
using mobile::model::transient::GroupLevelNode;
using mobile::model::transient::GroupLevelNodePtr;
namespace domain = mobile::model::domain;

using Entry = mobile_model_test::FakeCatalogueEntry;

// Records are added with level(), link() and products(). Each list getter copies the records'
// pointers as they stand at the call, so a level added later is missing from a list already handed
// out.
struct FakeStock : IGroupLevelTreeStock {
    std::vector<std::shared_ptr<domain::GroupLevel>> levels;
    std::vector<std::shared_ptr<domain::GroupLevelProductLk>> links;
    Catalogue catalogue = std::make_shared<const GroupLevelNode::Products>();
    bool catalogueReady = true;
    std::function<void(const Catalogue&)> pending;
    std::vector<std::string> log;

    RecordList<domain::GroupLevel> groupLevels() const override {
        return std::make_shared<const std::vector<std::shared_ptr<domain::GroupLevel>>>(levels);
    }
    RecordList<domain::GroupLevelProductLk> groupLevelProductsForMaincat(const std::string&) override {
        return std::make_shared<const std::vector<std::shared_ptr<domain::GroupLevelProductLk>>>(links);
    }
    void requestCatalogue(const std::string&, std::function<void(const Catalogue&)> onComplete) override {
        if (catalogueReady) onComplete(catalogue);
        else pending = std::move(onComplete);
    }
    // Inside this class Entry is the interface's type, and ::Entry is this file's alias for the
    // fake. The downcast holds because products() puts nothing but fakes into the catalogue.
    int32_t sequenceNumberOf(const Entry& e) const override { return static_cast<const ::Entry&>(e).sequence; }
    void onGroupLevelNodeGenerated(const std::string& code, const GroupLevelNodePtr&) override {
        log.push_back("stock " + code);
    }

    void level(int32_t id, int32_t parent, int32_t sequence = 0, bool orphan = false, std::string code = "D") {
        auto l = std::make_shared<domain::GroupLevel>(id);
        l->parentRemoteId = parent;
        l->sequence = sequence;
        l->orphanGroup = orphan;
        l->maincatCode = std::move(code);
        levels.push_back(l);
    }
    void link(int32_t level, int32_t product) {
        auto k = std::make_shared<domain::GroupLevelProductLk>();
        k->groupLevelRemoteId = level;
        k->productRemoteId = product;
        links.push_back(k);
    }
    // Products by id ascending, with the given sequence numbers.
    void products(std::vector<std::pair<int32_t, int32_t>> idsAndSequences) {
        GroupLevelNode::Products list;
        for (auto [id, seq] : idsAndSequences) list.push_back(std::make_shared<::Entry>(id, seq));
        catalogue = std::make_shared<const GroupLevelNode::Products>(std::move(list));
    }
};

// The tree as text: id(products)[children].
std::string describeNode(const GroupLevelNode& node) {
    std::string out = std::to_string(node.groupLevelId());
    // A null list prints nothing and an empty one prints "()", so the two can be told apart. The
    // same goes for the children's brackets.
    if (node.productsPriceBreaksLks()) {
        out += "(";
        for (const auto& p : *node.productsPriceBreaksLks()) out += std::to_string(p->getRemoteId()) + " ";
        out += ")";
    }
    if (node.children()) {
        out += "[";
        for (const auto& c : *node.children()) out += describeNode(*c) + " ";
        out += "]";
    }
    return out;
}

struct Tree : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    FakeStock stock;
    std::vector<std::string> delivered;
    // Runs before the members are destroyed, so no task is left in the executor that still refers
    // to stock or delivered.
    ~Tree() override { util::concurrency::AsyncTaskExecutor::cancelAll(); }

    GroupLevelNodeGenerationTask::Callback callback(const std::string& name) {
        // Held by shared pointer because the same pointer is later passed to
        // removeCompletionCallback(). The function captures the fixture and must not be called
        // after it is gone.
        return std::make_shared<const std::function<void(const GroupLevelNodePtr&)>>(
            [this, name](const GroupLevelNodePtr& root) { delivered.push_back(name + " " + describeNode(*root)); });
    }
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) platform::FrameLoop::main().runFrame();
    }
    // Returns the newest delivery, or "none" if there is none. A test that builds twice must clear
    // delivered in between, or a build that delivers nothing would return the old tree.
    std::string build() {
        auto task = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
        task->addCompletionCallback(callback("cb"));
        frames();
        return delivered.empty() ? "none" : delivered.back();
    }
};

TEST_F(Tree, ACategoryWithoutLevelsOrLinksIsAFlatListBySequenceNumber) {
    // Ordered by sequence number: 2 has 10, 3 has 20 and 1 has 30, which gives 2 3 1.
    stock.products({{1, 30}, {2, 10}, {3, 20}});
    stock.level(5, 0, 0, false, "C");  // another category's level
    stock.link(5, 1);
    EXPECT_EQ(build(), "cb 0(2 3 1 )");
    stock.levels.clear();
    // The level now belongs to "D" but has no links, and the result is the same flat list.
    stock.level(5, 0);
    stock.links.clear();
    delivered.clear();
    EXPECT_EQ(build(), "cb 0(2 3 1 )");
}

// Level 11 is the only child of 10, and 10 the only child of the root, so the products of 11 move
// up to the root. They keep the order of the links, 2 before 1, and not that of the ids.
TEST_F(Tree, ASingleChildChainCollapsesIntoTheRoot) {
    stock.products({{1, 0}, {2, 0}});
    stock.level(10, 0);
    stock.level(11, 10);
    stock.link(11, 2);
    stock.link(11, 1);
    EXPECT_EQ(build(), "cb 0(2 1 )");
}

TEST_F(Tree, LaterParentsMissingParentsOrphansAndSharedProducts) {
    stock.products({{1, 5}, {2, 4}, {3, 3}, {4, 2}, {7, 1}});
    stock.level(12, 20, 2);  // parent with a greater id
    stock.level(13, 99, 3);  // parent missing: not in the tree
    stock.level(15, 0, 1);
    stock.level(20, 0, 5);
    stock.level(30, 0, 9, true);  // the miscellaneous level
    stock.link(12, 1);
    stock.link(12, 8);  // no price breaks: dropped
    stock.link(13, 2);
    // Product 1 appears under both 15 and 20. Within 15 the link order 1 3 stands, although 3 has
    // the lower sequence number.
    stock.link(15, 1);  // in two levels
    stock.link(15, 3);
    stock.link(20, 4);
    // 12 went under 20, whose own product 4 gave way to it and whose single
    // child then collapsed into it; 2 was placed (under 13), so only 7 is
    // left for the miscellaneous level.
    EXPECT_EQ(build(), "cb 0[15(1 3 ) 20(1 ) 30(7 ) ]");
}

TEST_F(Tree, AParentLinkThatMakesALevelItsOwnAncestorIsIgnoredAndLogged) {
    // Must exist before build(), since its constructor clears the log history.
    mobile_model_test::LoggedWarnings warnings;
    stock.products({{1, 0}, {2, 0}, {3, 0}});
    stock.level(12, 20);
    stock.level(15, 0);
    // Closes the loop: 12 names 20 as its parent and 20 names 12. Neither is reachable from the
    // root, so products 1 and 2 are absent, and 15 as the only child left collapses into the root
    // with product 3.
    stock.level(20, 12);
    stock.link(12, 1);
    stock.link(15, 3);
    stock.link(20, 2);
    EXPECT_EQ(build(), "cb 0(3 )");
    EXPECT_TRUE(warnings.anyContains("Category level 12 would be its own ancestor"));
}

TEST_F(Tree, WithdrawingTheOnlyCallbackPausesAndResumingDeliversOnce) {
    stock.products({{1, 0}, {2, 0}});
    stock.level(10, 0);
    stock.level(11, 0);
    stock.link(10, 1);
    stock.link(11, 2);
    auto task = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
    auto a = callback("a");
    task->addCompletionCallback(a);
    // Withdrawn before any frame has run, so the three frames below deliver nothing. The task is
    // still usable, and adding "b" lets it finish with one delivery and one notice to the stock.
    task->removeCompletionCallback(a);
    frames();
    EXPECT_TRUE(delivered.empty());
    task->addCompletionCallback(callback("b"));
    frames();
    EXPECT_EQ(delivered, (std::vector<std::string>{"b 0[10(1 ) 11(2 ) ]"}));
    EXPECT_EQ(stock.log, (std::vector<std::string>{"stock D"}));
}

TEST_F(Tree, NothingIsDeliveredBeforeTheCatalogueArrivesAndAResetRebuilds) {
    stock.catalogueReady = false;
    stock.products({{1, 0}});
    stock.level(10, 0);
    stock.link(10, 1);
    auto task = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
    task->addCompletionCallback(callback("a"));
    frames();
    EXPECT_TRUE(delivered.empty());
    stock.level(11, 0);
    stock.link(11, 2);
    stock.products({{1, 0}, {2, 0}});
    // Level 11 and product 2 were added after the task had started, and the reset makes it read
    // the stock again. The callback "a" survives the reset and gets the new tree.
    task->reset();
    stock.pending(stock.catalogue);
    frames();
    EXPECT_EQ(delivered, (std::vector<std::string>{"a 0[10(1 ) 11(2 ) ]"}));
}

TEST_F(Tree, ACancelledTaskRefusesCallbacks) {
    auto task = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
    task->cancel();
    // Caught by hand because EXPECT_THROW would check the type but not the message.
    try {
        task->addCompletionCallback(callback("a"));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Task already cancelled");
    }
}

}  // namespace
