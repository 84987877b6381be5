// The walks' picture check asks the program again while its screen moves
// and judges the first answer at rest; a screen that never rests fails the
// walk, naming the screen, instead of passing unchecked.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

struct PictureCheck : ProgramWalk {
    using ProgramWalk::settledCheck;
};

TEST(PictureCheckAtRest, AScreenThatNeverRestsFailsNamingTheScreen) {
    int asked = 0;
    std::string failure;
    try {
        PictureCheck::settledCheck(
            [&] {
                ++asked;
                return nlohmann::json{{"settled", false}, {"differences", nlohmann::json::array()}};
            },
            "the screen HomeScreenController, \"Photo prints\"", std::chrono::milliseconds(300));
    } catch (const std::runtime_error& e) {
        failure = e.what();
    }
    ASSERT_NE(failure, "") << "a screen that never rested passed the picture's check";
    EXPECT_NE(failure.find("HomeScreenController"), std::string::npos) << failure;
    EXPECT_NE(failure.find("never rested"), std::string::npos) << failure;
    EXPECT_GT(asked, 1) << "asked again while the screen moved";
}

TEST(PictureCheckAtRest, TheFirstAnswerAtRestIsTheOneJudged) {
    int asked = 0;
    const auto got = PictureCheck::settledCheck(
        [&] {
            ++asked;
            nlohmann::json answer{{"settled", asked == 3}, {"differences", nlohmann::json::array()}};
            if (asked == 3) answer["differences"].push_back({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}});
            return answer;
        },
        "the screen CartController", std::chrono::seconds(60));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(got["differences"].size(), 1u);
}

}  // namespace
}  // namespace walks
