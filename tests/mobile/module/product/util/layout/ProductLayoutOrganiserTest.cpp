#include "mobile/module/product/util/layout/ProductLayoutOrganiser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mobile/module/product/util/layout/LayoutFixtures.h"

namespace {

using namespace layout_fixtures;
using mobile::module::product::util::layout::ProductLayoutOrganiser;
using GroupPtr = ProductLayoutOrganiser::GroupPtr;

mobile::model::domain::ProductPtr product(const std::string& maincat, int ownGroup = -1) {
    auto p = std::make_shared<mobile::model::domain::Product>();
    p->maincatCode = maincat;
    p->pageLayoutsGroupId = ownGroup;
    return p;
}

GroupPtr withAspect(int id, const std::string& type, double aspect, std::vector<std::string> maincats = {}) {
    return group(id, type, {1, 2}, 100 * aspect, 100, std::move(maincats));
}

TEST(ProductLayoutOrganiser, AProductsOwnGroupServesEveryProportion) {
    const std::vector<GroupPtr> groups{withAspect(1, "DEFAULT", 1.0), withAspect(2, "MAINCAT", 1.5, {"F"}),
                                       withAspect(3, "PRODUCT", 4.0), withAspect(4, "DEFAULT", 0.7)};
    ProductLayoutOrganiser own(product("F", 3), groups);
    EXPECT_EQ(own.getBestLayoutGroup(100, 100), groups[2]);
    EXPECT_EQ(own.getBestLayoutGroup(70, 100), groups[2]);

    // An own group absent from the list: the default and the main category's groups.
    ProductLayoutOrganiser missing(product("F", 99), groups);
    EXPECT_EQ(missing.getBestLayoutGroup(150, 100), groups[1]);
    EXPECT_EQ(missing.getBestLayoutGroup(400, 100), groups[1]);  // the product group is never a candidate
    EXPECT_EQ(missing.getBestLayoutGroup(70, 100), groups[3]);
}

TEST(ProductLayoutOrganiser, OnlyTheProductsMainCategoryGroupsAreCandidates) {
    const std::vector<GroupPtr> groups{withAspect(1, "DEFAULT", 1.0), withAspect(2, "MAINCAT", 1.5, {"S"}),
                                       withAspect(3, "MAINCAT", 1.4, {"F", "Q"})};
    ProductLayoutOrganiser book(product("F"), groups);
    EXPECT_EQ(book.getBestLayoutGroup(150, 100), groups[2]);
    ProductLayoutOrganiser prints(product("D"), groups);
    EXPECT_EQ(prints.getBestLayoutGroup(150, 100), groups[0]);
}

TEST(ProductLayoutOrganiser, NoCandidatesGiveNoneAndTheAnswerIsCachedPerWholePercent) {
    ProductLayoutOrganiser none(product("F"), {withAspect(1, "MAINCAT", 1.0, {"S"})});
    EXPECT_EQ(none.getBestLayoutGroup(100, 100), nullptr);
    EXPECT_EQ(none.getBestLayoutGroup(100, 100), nullptr);

    // Two defaults of equal score: one coin for key "100", none for the second question.
    Draws draws({0.3});
    const std::vector<GroupPtr> groups{withAspect(1, "DEFAULT", 1.0), withAspect(2, "DEFAULT", 1.0)};
    ProductLayoutOrganiser tie(product("F"), groups);
    EXPECT_EQ(tie.getBestLayoutGroup(1.004, 1), groups[1]);
    EXPECT_EQ(tie.getBestLayoutGroup(0.996, 1), groups[1]);
    EXPECT_EQ(draws.taken(), 1u);
}

TEST(ProductLayoutOrganiser, TiesFavourMaincatThenFollowTheCoin) {
    // A default and a main-category group of equal score, in either order: the main category wins, no draw.
    Draws none;
    const auto d = withAspect(1, "DEFAULT", 1.0), m = withAspect(2, "MAINCAT", 1.0, {"F"});
    EXPECT_EQ(ProductLayoutOrganiser(product("F"), {d, m}).getBestLayoutGroup(1, 1), m);
    EXPECT_EQ(ProductLayoutOrganiser(product("F"), {m, d}).getBestLayoutGroup(1, 1), m);

    // Three equal defaults: the coins decide; the candidate replaces below 0.5.
    const std::vector<GroupPtr> three{withAspect(1, "DEFAULT", 1.0), withAspect(2, "DEFAULT", 1.0),
                                      withAspect(3, "DEFAULT", 1.0)};
    struct Case {
        double first, second;
        int expected;
    };
    for (const Case& c : {Case{0.2, 0.4, 3}, Case{0.7, 0.1, 3}, Case{0.2, 0.5, 2}, Case{0.5, 0.9, 1}}) {
        Draws coins({c.first, c.second});
        EXPECT_EQ(ProductLayoutOrganiser(product("F"), three).getBestLayoutGroup(1, 1)->remoteId(), c.expected)
            << c.first << " " << c.second;
    }
}

TEST(ProductLayoutOrganiser, ScoresAreWholePercents) {
    // |r - a| / a of 0.012 and 0.019 both score 1 and tie (one coin); 0.021 scores 2 and loses.
    Draws coin({0.9});
    const std::vector<GroupPtr> groups{withAspect(1, "DEFAULT", 1.0 / 1.012), withAspect(2, "DEFAULT", 1.0 / 1.019),
                                       withAspect(3, "DEFAULT", 1.0 / 1.021)};
    // r = 1: |1 - a| / a = 1 / a - 1.
    EXPECT_EQ(ProductLayoutOrganiser(product("F"), groups).getBestLayoutGroup(1, 1), groups[0]);
    EXPECT_EQ(coin.taken(), 1u);
}

TEST(ProductLayoutOrganiser, UnusableAspectsAndProportions) {
    Draws coin({0.9});  // the two unusable groups tie as the worst
    auto broken = std::make_shared<mobile::model::domain::PageLayoutGroup>(7);
    broken->setType("DEFAULT");  // never linked: its aspect is not a number
    const auto zero = group(8, "DEFAULT", {1, 2}, 0, 100);
    const auto good = withAspect(9, "DEFAULT", 3.0);
    EXPECT_EQ(ProductLayoutOrganiser(product("F"), {broken, zero, good}).getBestLayoutGroup(1, 1), good);
    EXPECT_EQ(ProductLayoutOrganiser(product("F"), {broken}).getBestLayoutGroup(1, 1), broken);

    ProductLayoutOrganiser organiser(product("F"), {good});
    for (auto [w, h] : std::vector<std::pair<double, double>>{{1, 0}, {0, 1}, {-1, 1}, {NAN, 1}, {INFINITY, 1}})
        EXPECT_EQ(organiser.getBestLayoutGroup(w, h), nullptr) << w << "/" << h;
}

}  // namespace
