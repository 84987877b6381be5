#include "common/data/SoftwareVersion.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/util/logging/Log.h"

using common::data::SoftwareVersion;

namespace {

TEST(SoftwareVersionTest, Parsing) {
    SoftwareVersion v("7.1");
    EXPECT_EQ(v.major(), 7);
    EXPECT_EQ(v.minor(), 1);
    EXPECT_EQ(v.build(), 0);
    EXPECT_EQ(v.getIdentifierAtIndex(-1), 0);
    EXPECT_EQ(v.getIdentifierAtIndex(5), 0);
    EXPECT_EQ(v.toString(), "7.1");
    EXPECT_EQ(SoftwareVersion("1.0-beta.3").identifiers(), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(SoftwareVersion(" 2 .0x10").identifiers(), (std::vector<int32_t>{2, 16}));
    for (const char* bad : {"7", "", "abc"}) {
        try {
            SoftwareVersion s(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Version must have at least two identifiers: ") + bad);
        }
    }
}

TEST(SoftwareVersionTest, ParseGivesNoneInsteadOfThrowing) {
    using common::util::logging::Log;
    struct Case {
        const char* text;
        std::optional<std::vector<int32_t>> parts;
        bool warns;
    } cases[] = {
        {"", std::nullopt, false},  // no version given
        {"7", std::nullopt, true},
        {"abc", std::nullopt, true},
        {"3.x", std::vector<int32_t>{3, 0}, true},  // a part that is not a number counts 0
        {"2.5.1", std::vector<int32_t>{2, 5, 1}, false},
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        auto v = SoftwareVersion::parse(c.text);
        ASSERT_EQ(v.has_value(), c.parts.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->identifiers(), *c.parts) << c.text;
        }
        bool warned = !Log::lines().empty() && Log::lines().back().level == Log::WARN;
        EXPECT_EQ(warned, c.warns) << c.text;
    }
}

TEST(SoftwareVersionTest, NonNumericPartWarnsAndCountsZero) {
    common::util::logging::Log::clearHistory();
    SoftwareVersion v("3.x.1");
    EXPECT_EQ(v.minor(), 0);
    ASSERT_FALSE(common::util::logging::Log::lines().empty());
    EXPECT_EQ(common::util::logging::Log::lines().back().level, common::util::logging::Log::WARN);
}

TEST(SoftwareVersionTest, ComparesOverTheLongerVersion) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // a compared with b
    } cases[] = {
        {"1.2", "1.2.5", -1},  {"1.2.5", "1.2", 1},   {"1.2", "1.2.0", 0}, {"1.2.0.0", "1.2", 0},
        {"10.0", "9.9", 1},    {"8.0.0", "7.1.0", 1}, {"7.1.0", "8.0.0", -1}, {"2.10", "2.9", 1},
        {"1.0.0.1", "1.0", 1},
    };
    for (const auto& c : cases) {
        SoftwareVersion a(c.a), b(c.b);
        EXPECT_EQ(a.isEqualTo(b), c.order == 0) << c.a << " " << c.b;
        EXPECT_EQ(b.isEqualTo(a), c.order == 0) << c.b << " " << c.a;  // symmetric
        EXPECT_EQ(a.isLessThan(b), c.order < 0) << c.a << " " << c.b;
        EXPECT_EQ(a.isGreaterThan(b), c.order > 0) << c.a << " " << c.b;
        EXPECT_EQ(b.isGreaterThan(a), c.order < 0) << c.b << " " << c.a;
    }
}

}  // namespace
