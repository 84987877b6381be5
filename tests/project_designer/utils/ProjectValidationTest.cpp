#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/views/containers/PageVO.h"

using namespace project_designer::views::containers;
using project_designer::model::IDesignModule;
using project_designer::utils::ProjectValidation;

namespace {

class FakeModule : public IDesignModule {
public:
    std::vector<PageStatusVO> statuses;
    platform::EventDispatcher dispatcher;
    mutable int isValidCalls = 0;

    platform::EventDispatcher& eventDispatcher() override { return dispatcher; }
    std::shared_ptr<project_designer::views::components::Page> editPage() const override { return nullptr; }
    std::optional<platform::Rectangle> editPrintArea() const override { return std::nullopt; }
    bool hasContent() const override { return false; }
    std::vector<PageStatusVO> isValid() const override {
        ++isValidCalls;
        return statuses;
    }
    bool isImageUsed(int32_t) const override { return false; }

    std::vector<PageVOPtr> setStatuses(std::initializer_list<int> flags) {
        std::vector<PageVOPtr> pages;
        statuses.clear();
        for (int f : flags) {
            pages.push_back(std::make_shared<PageVO>(10, 10));
            statuses.emplace_back(pages.back(), f);
        }
        return pages;
    }
};

struct Outcome {
    int calls = 0;
    bool success = false;
    PageVOPtr page;
};

project_designer::utils::ValidationHandler recordInto(Outcome& o) {
    return [&o](bool success, PageVOPtr page) {
        ++o.calls;
        o.success = success;
        o.page = std::move(page);
    };
}

struct ChoiceCase {
    std::vector<int> flags;
    size_t chosen;
    int combined;
};

class PageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

std::string flagList(const std::vector<int>& flags) {
    std::string text;
    for (int f : flags) text += std::to_string(f) + " ";
    return text;
}

class RecordingValidation : public ProjectValidation {
public:
    using ProjectValidation::ProjectValidation;
    using ProjectValidation::callReturnHandler;
    bool takeCharge = false;
    int seenStatus = -1;
    PageVOPtr seenPage;
    int hookCalls = 0;

protected:
    bool processErrorStatus(int status, const PageStatusVO& first) override {
        ++hookCalls;
        seenStatus = status;
        seenPage = first.page;
        return takeCharge;
    }
};

TEST_P(PageChoiceTest, ReportsTheChosenPage) {
    const ChoiceCase& c = GetParam();
    FakeModule module;
    std::vector<PageVOPtr> pages;
    module.statuses.clear();
    for (int f : c.flags) {
        pages.push_back(std::make_shared<PageVO>(10, 10));
        module.statuses.emplace_back(pages.back(), f);
    }
    RecordingValidation validation(&module);
    Outcome o;
    validation.validate(recordInto(o));
    EXPECT_EQ(validation.seenStatus, c.combined);
    EXPECT_EQ(validation.seenPage, pages[c.chosen]);
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.success);
    EXPECT_EQ(o.page, pages[c.chosen]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageChoiceTest,
    ::testing::Values(ChoiceCase{{1, 2, 3}, 2, 3},     // a page carrying every flag wins
                      ChoiceCase{{4, 2, 1}, 2, 7},     // text replaces low-res, image replaces text
                      ChoiceCase{{1, 2}, 1, 3},        // missing text replaces missing image
                      ChoiceCase{{0, 8, 0, 8}, 1, 8},  // valid pages skipped
                      ChoiceCase{{2, 4, 1, 2}, 3, 7}),
    [](const auto& info) {
        const auto& p = info.param;
        return test_support::caseName("flags", flagList(p.flags));
    });

TEST(ProjectValidationTest, AllValidCallsHandlerAtOnceWithoutHook) {
    FakeModule module;
    module.setStatuses({0, 0});
    RecordingValidation validation(&module);
    Outcome o;
    validation.validate(recordInto(o));
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.success);
    EXPECT_FALSE(o.page);
    EXPECT_EQ(validation.hookCalls, 0);
    validation.callReturnHandler(false);  // nothing pending
    EXPECT_EQ(o.calls, 1);
}

TEST(ProjectValidationTest, SubclassThatTakesChargeDeliversOnce) {
    FakeModule module;
    auto pages = module.setStatuses({4});
    RecordingValidation validation(&module);
    validation.takeCharge = true;
    Outcome o;
    validation.validate(recordInto(o));
    EXPECT_EQ(o.calls, 0);  // pending until the subclass decides
    validation.callReturnHandler(true);
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.success);
    EXPECT_FALSE(o.page);  // success reports no page
    validation.callReturnHandler(false);
    EXPECT_EQ(o.calls, 1);
}

TEST(ProjectValidationTest, FailureAfterTakingChargeReportsChosenPage) {
    FakeModule module;
    auto pages = module.setStatuses({8, 1});
    RecordingValidation validation(&module);
    validation.takeCharge = true;
    Outcome o;
    validation.validate(recordInto(o));
    validation.callReturnHandler(false);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.page, pages[1]);
    EXPECT_EQ(module.isValidCalls, 1);
}

}  // namespace
