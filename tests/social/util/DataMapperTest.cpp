#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "social/util/DataMapper.h"
#include "social/util/StateObject.h"
#include "support/ErrorText.h"

using common::util::date::Date;
using nlohmann::json;
using social::util::DataMapper;

namespace {

std::optional<Date> millis(const json& v) {
    if (v.is_null()) return std::nullopt;
    return Date(v.get<double>());
}

}  // namespace

TEST(DataMapper, TakesTheFirstPathThatMapsEvenWhenItsValueIsNull) {
    struct Case {
        const char* name;
        json raw;
        std::optional<Date> expected;
    } cases[] = {
        {"backdated wins", json{{"backdated_time", 5}, {"created_time", 9}}, Date(5)},
        {"created when no backdated", json{{"created_time", 9}}, Date(9)},
        {"a null backdated is taken", json{{"backdated_time", nullptr}, {"created_time", 9}}, std::nullopt},
        {"neither keeps the value", json::object(), Date(1)},
    };
    for (const auto& c : cases) {
        std::optional<Date> taken = Date(1);
        DataMapper::map({DataMapper::date(taken, {"backdated_time", "created_time"}, millis)}, c.raw);
        EXPECT_EQ(taken, c.expected) << c.name;
    }
}

TEST(DataMapper, WalksDottedPathsAndStopsAtNullsOnTheWay) {
    std::string cover = "kept";
    DataMapper::map({DataMapper::text(cover, {"cover_photo.id"})}, json{{"cover_photo", nullptr}});
    EXPECT_EQ(cover, "kept");
    DataMapper::map({DataMapper::text(cover, {"cover_photo.id"})}, json{{"cover_photo", {{"name", "x"}}}});
    EXPECT_EQ(cover, "kept");
    DataMapper::map({DataMapper::text(cover, {"cover_photo.id"})}, json{{"cover_photo", {{"id", "c1"}}}});
    EXPECT_EQ(cover, "c1");
    DataMapper::map({DataMapper::text(cover, {"cover_photo.id"})}, json{{"cover_photo", {{"id", nullptr}}}});
    EXPECT_EQ(cover, "");
    std::string deep;
    DataMapper::map({DataMapper::text(deep, {"a.b.c"})}, json::parse(R"({"a":{"b":{"c":"yes"}}})"));
    EXPECT_EQ(deep, "yes");
}

TEST(DataMapper, ConvertsToTheFieldsType) {
    struct Case {
        json value;
        std::string text;
        int32_t number;
    } cases[] = {
        {42, "42", 42},
        {-7, "-7", -7},
        {2.75, "2.75", 2},
        {-2.75, "-2.75", -2},
        {"960", "960", 960},
        {"12px", "12px", 0},
        {"", "", 0},
        {nullptr, "", 0},
        {true, "true", 0},
    };
    for (const auto& c : cases) {
        std::string text = "old";
        int32_t number = 99;
        DataMapper::map({DataMapper::text(text, {"v"}), DataMapper::integer(number, {"v"})}, json{{"v", c.value}});
        EXPECT_EQ(text, c.text) << c.value.dump();
        EXPECT_EQ(number, c.number) << c.value.dump();
    }
}

TEST(SocialStateObject, ChangesOnlyToListedStatesAndFiresOncePerChange) {
    social::util::StateObject none({"a", "b"});
    EXPECT_FALSE(none.state());
    int fired = 0;
    none.stateChanged.connect([&] { ++fired; });
    none.setState(std::string("a"));
    none.setState(std::string("a"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(test_support::errorOf([&] { none.setState(std::string("c")); }), "Invalid state: c");
    EXPECT_EQ(none.state(), "a");
    none.setState(std::nullopt);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(none.state());
    EXPECT_EQ(test_support::errorOf([] { social::util::StateObject bad({"a"}, std::string("z")); }), "Invalid state: z");
}
