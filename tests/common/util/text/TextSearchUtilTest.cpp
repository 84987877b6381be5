#include "common/util/text/TextSearchUtil.h"

#include <gtest/gtest.h>

using common::util::text::TextSearchUtil;

namespace {

TEST(TextSearchUtilTest, QueryToKeywords) {
    EXPECT_EQ(TextSearchUtil::convertQueryToKeywords("  Photo  BOOK"), (std::vector<std::string>{"photo", "book"}));
    EXPECT_EQ(TextSearchUtil::convertQueryToKeywords("a\tb c"), (std::vector<std::string>{"a\tb", "c"}));
    EXPECT_EQ(TextSearchUtil::convertQueryToKeywords("FOTOBÜCHER"), (std::vector<std::string>{"fotobücher"}));
    EXPECT_TRUE(TextSearchUtil::convertQueryToKeywords("   ").empty());
}

TEST(TextSearchUtilTest, ScoresWithTheDefaults) {
    using K = std::vector<std::string>;
    struct Case {
        K keywords;
        const char* content;
        int32_t score;
    } cases[] = {
        {{"aa"}, "aaaa", 11},                                // two matches without overlap
        {{"book"}, "Photo Book, BOOK and notebook", 111},    // anywhere, any case
        {{"book", "photo"}, "book book book photo", 112},
        {{"a.b"}, "axb a.b", 1},                             // literal, not a pattern
        {{"(x)"}, "(x) [(x)]", 11},
        {{"book"}, "", 0},
        {{}, "book", 0},
        {{"bücher"}, "Fotobücher und BÜCHER", 11},
        {{"", "a"}, "a", 1},                                 // an empty keyword scores nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextSearchUtil::calculateSearchScore(c.keywords, c.content), c.score) << c.content;
}

TEST(TextSearchUtilTest, WordStartAndMiddleScores) {
    std::vector<std::string> k{"book"};
    // Word starts: at the start and after non-word characters; middles after word characters.
    EXPECT_EQ(TextSearchUtil::calculateSearchScore(k, "book notebook e-book", 5, 1), 5 + 50 + 1);
    EXPECT_EQ(TextSearchUtil::calculateSearchScore(k, "notebook", 5, 0), 0);
    EXPECT_EQ(TextSearchUtil::calculateSearchScore(k, "notebook", 0, 0), 0);
    // Additions wrap at 32 bits.
    std::string many;
    for (int i = 0; i < 12; ++i) many += "x ";
    int32_t wrapped = TextSearchUtil::calculateSearchScore({"x"}, many);
    int64_t exact = 0, add = 1;
    for (int i = 0; i < 12; ++i, add *= 10) exact += add;
    EXPECT_EQ(wrapped, static_cast<int32_t>(static_cast<uint32_t>(exact)));
}

}  // namespace
