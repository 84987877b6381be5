#include <gtest/gtest.h>

#include <algorithm>

#include "common/util/text/TextSearchUtil.h"
#include "mobile/module/product/design/DesignSearch.h"

namespace mobile::module::product {
namespace {

using model::transient::DesignTemplate;
using model::transient::DesignTemplateCategory;
using model::transient::DesignTemplateCategoryPtr;
using model::transient::DesignTemplatePtr;

DesignTemplatePtr design(const std::string& name) {
    auto t = std::make_shared<DesignTemplate>();
    t->name = name;
    return t;
}

DesignTemplateCategoryPtr category(const std::string& name, std::vector<DesignTemplateCategory::Child> children) {
    auto c = std::make_shared<DesignTemplateCategory>();
    c->name = name;
    c->setChildren(std::move(children));
    return c;
}

std::string namesOf(const std::vector<DesignTemplatePtr>& hits) {
    std::string text;
    for (const auto& hit : hits) text += (text.empty() ? "" : ",") + hit->name;
    return text;
}

std::string nameOf(const DesignTemplateCategory::Child& child) {
    if (const auto* c = std::get_if<DesignTemplateCategoryPtr>(&child)) return (*c)->name;
    return std::get<DesignTemplatePtr>(child)->name;
}

// Birthday > (Kids > Balloons), Confetti, Birthday cake; Thank you > Thanks; Party > Balloons
// (one template in two categories). Each keyword found in a name scores 1.
struct Tree {
    DesignTemplatePtr balloons = design("Balloons"), confetti = design("Confetti"), thanks = design("Thanks"),
                      cake = design("Birthday cake");
    DesignSearch::Children level{category("Birthday", {category("Kids", {balloons}), confetti, cake}),
                                 category("Thank you", {thanks}), category("Party", {balloons})};
};

TEST(DesignSearch, HitsAreScoredWithTheirCategoriesAndListedBestFirst) {
    struct Case {
        const char* query;
        const char* hits;
    } cases[] = {
        // The category's word finds all its templates; the one whose own name also holds it stands first.
        {"birthday", "Birthday cake,Balloons,Confetti"},
        {"kids", "Balloons"},
        // A template in two categories is listed once (here with the score of "Party" plus its own).
        {"party balloons", "Balloons"},
        {"thank", "Thanks"},
        {"cake thanks", "Birthday cake,Thanks"},
        {"nothing", ""},
    };
    Tree tree;
    for (const auto& c : cases) {
        auto keywords = common::util::text::TextSearchUtil::convertQueryToKeywords(c.query);
        EXPECT_EQ(namesOf(DesignSearch::hits(tree.level, keywords, nameOf)), c.hits) << c.query;
    }
}

TEST(DesignSearch, ATemplateReachedTwiceKeepsTheHigherScore) {
    Tree tree;
    // Through "Party" Balloons scores 1; through Birthday > Kids 2, which puts it before
    // Confetti (1) and, reached first, before Birthday cake (2).
    auto keywords = common::util::text::TextSearchUtil::convertQueryToKeywords("birthday kids party");
    auto hits = DesignSearch::hits(tree.level, keywords, nameOf);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), tree.balloons) << namesOf(hits);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), tree.balloons), 1);
}

}  // namespace
}  // namespace mobile::module::product
