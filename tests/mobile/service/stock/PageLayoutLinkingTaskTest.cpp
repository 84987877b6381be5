#include "mobile/service/stock/PageLayoutLinkingTask.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace d = mobile::model::domain;
using mobile::service::stock::PageLayoutLinkingTask;
template <class T>
using List = PageLayoutLinkingTask::List<T>;

std::shared_ptr<d::PageLayoutGroup> group(int id, const std::string& type) {
    auto g = std::make_shared<d::PageLayoutGroup>(id);
    g->setType(type);
    return g;
}

std::shared_ptr<d::PageLayout> layout(int id, int holders, double w = 100, double h = 100) {
    auto l = std::make_shared<d::PageLayout>(id);
    l->setNumHolders(holders);
    l->setWidth(w);
    l->setHeight(h);
    return l;
}

std::shared_ptr<d::PageLayoutsGroupsPageLayoutLk> link(int groupId, int layoutId) {
    auto l = std::make_shared<d::PageLayoutsGroupsPageLayoutLk>();
    l->pageLayoutsGroupId = groupId;
    l->pageLayoutId = layoutId;
    return l;
}

std::shared_ptr<d::PageLayoutsGroupMaincatLk> maincat(int groupId, const std::string& code) {
    auto l = std::make_shared<d::PageLayoutsGroupMaincatLk>();
    l->pageLayoutsGroupId = groupId;
    l->maincatCode = code;
    return l;
}

struct Run {
    List<d::PageLayoutGroup> result;
    int iterations = 0;
    bool finished = false;
};

Run run(List<d::PageLayoutGroup> groups, List<d::PageLayout> layouts, List<d::PageLayoutsGroupsPageLayoutLk> links,
        List<d::PageLayoutsGroupMaincatLk> maincats = {}) {
    Run r;
    PageLayoutLinkingTask task(groups, layouts, links, maincats, [&r](List<d::PageLayoutGroup> g) {
        r.result = std::move(g);
        r.finished = true;
    });
    while (true) {
        ++r.iterations;
        if (!task.runIteration()) break;
        EXPECT_LT(r.iterations, 10000);
    }
    task.finish();
    return r;
}

// "holders:remoteId,remoteId|holders:..." with the full-page layout as 0.
std::string buckets(const d::PageLayoutGroup& g) {
    std::string text;
    for (const auto& bucket : g.getLayoutOrganisers()) {
        if (!text.empty()) text += "|";
        text += std::to_string(bucket->numHolders()) + ":";
        bool first = true;
        for (const auto& l : bucket->pageLayouts()) {
            auto record = std::dynamic_pointer_cast<d::PageLayout>(l);
            text += (first ? "" : ",") + std::to_string(record ? record->getRemoteId() : 0);
            first = false;
        }
    }
    return text;
}

TEST(PageLayoutLinking, OneUnitOfWorkPerIteration) {
    // Four sorts; group 5: open and read one link (a 2-holder layout), read the
    // second (last of 5, group closes); group 7: open, read its link, which is the last, close; done.
    const auto r = run({group(7, "DEFAULT"), group(5, "DEFAULT")}, {layout(11, 2), layout(12, 1), layout(13, 3)},
                       {link(7, 13), link(5, 11), link(5, 12)});
    EXPECT_EQ(r.iterations, 4 + 2 + 1 + 1 + 1);  // and the last answers false
    ASSERT_EQ(r.result.size(), 2u);
    EXPECT_EQ(r.result[0]->getRemoteId(), 5);
    // Links of 7 stored before those of 5 still reach the right groups.
    EXPECT_EQ(buckets(*r.result[0]), "1:0,12|2:11");
    EXPECT_EQ(buckets(*r.result[1]), "1:0|3:13");

    const auto empty = run({}, {layout(1, 1)}, {link(1, 1)});
    EXPECT_TRUE(empty.finished);
    EXPECT_TRUE(empty.result.empty());
    EXPECT_EQ(empty.iterations, 5);
}

TEST(PageLayoutLinking, BucketsAndTheBuiltInFullPageLayout) {
    const auto r = run({group(1, "DEFAULT"), group(2, "DEFAULT"), group(3, "DEFAULT"), group(4, "DEFAULT")},
                       {layout(20, 2), layout(21, 1), layout(22, 2, 300, 100), layout(23, 4)},
                       {link(2, 20), link(2, 99), link(2, 21), link(2, 22), link(3, 20), link(9, 23)});
    ASSERT_EQ(r.result.size(), 4u);
    EXPECT_EQ(buckets(*r.result[0]), "1:0");              // a group without links
    EXPECT_EQ(buckets(*r.result[1]), "1:0,21|2:20,22");  // a missing layout passed over
    EXPECT_EQ(buckets(*r.result[2]), "1:0|2:20");        // a layout in two groups
    EXPECT_EQ(buckets(*r.result[3]), "1:0");              // after every link was read; group 9 is missing
    EXPECT_DOUBLE_EQ(r.result[1]->getAspect(), 3.0);      // the last layout of the fullest bucket
    EXPECT_DOUBLE_EQ(r.result[0]->getAspect(), 1.0);
    // One full-page layout shared by the whole run.
    EXPECT_EQ(r.result[0]->getLayoutOrganisers()[0]->pageLayouts()[0],
              r.result[3]->getLayoutOrganisers()[0]->pageLayouts()[0]);
    EXPECT_TRUE(r.result[0]->getLayoutOrganisers()[0]->pageLayouts()[0]->isFullPageLayout());

    const auto noLinks = run({group(1, "DEFAULT"), group(2, "MAINCAT")}, {layout(5, 2)}, {});
    for (const auto& g : noLinks.result) EXPECT_EQ(buckets(*g), "1:0");
}

TEST(PageLayoutLinking, MainCategoryCodesOnlyForMaincatGroups) {
    const auto r = run({group(3, "MAINCAT"), group(1, "MAINCAT"), group(2, "DEFAULT"), group(4, "MAINCAT")}, {}, {},
                       {maincat(3, "S"), maincat(0, "X"), maincat(1, "F"), maincat(2, "F"), maincat(3, "Q"), maincat(1, "C")});
    std::map<int, std::shared_ptr<d::PageLayoutGroup>> byId;
    for (const auto& g : r.result) byId[g->getRemoteId()] = g;
    EXPECT_TRUE(byId[1]->isMaincatExist("F"));
    EXPECT_TRUE(byId[1]->isMaincatExist("C"));
    EXPECT_FALSE(byId[1]->isMaincatExist("S"));
    EXPECT_FALSE(byId[2]->isMaincatExist("F"));  // not a main-category group
    EXPECT_TRUE(byId[3]->isMaincatExist("S"));
    EXPECT_TRUE(byId[3]->isMaincatExist("Q"));
    EXPECT_FALSE(byId[4]->isMaincatExist("F"));  // no links: matches no main category
}

}  // namespace
