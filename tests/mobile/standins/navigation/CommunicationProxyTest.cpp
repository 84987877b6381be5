/*
 * Shows alerts through a proxy built on the fixture's inflater and checks which handler hears of
 * their end. An answered alert passes on the pressed option and leaves the proxy with no current
 * alert, while an alert pushed out by a newer one goes without a call. Frames are run between
 * acting and checking.
 */
#include "mobile/standins/navigation/CommunicationProxy.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"

namespace {

using mobile::standins::navigation::ToolkitCommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

class ToolkitAlertsTest : public mobile::ui::test::AppInflaterTest {
protected:
    std::shared_ptr<ToolkitCommunicationProxy> proxy;
    void SetUp() override {
        AppInflaterTest::SetUp();
        proxy = std::make_shared<ToolkitCommunicationProxy>(inflater);
    }
    void TearDown() override {
        // The proxy was built on the inflater, so it is dropped before the base fixture resets the
        // inflater and screen.
        proxy.reset();
        AppInflaterTest::TearDown();
    }
};

TEST_F(ToolkitAlertsTest, TheAnswerOfAQuestionIsThePressedOptionItself) {
    PromptOptionPtr answered;
    auto alert = proxy->ask("lowResWarning", std::string("warning"), [&](const PromptOptionPtr& o) { answered = o; },
                            {PromptOption::DECLINE, PromptOption::ACCEPT});
    frames(20);
    EXPECT_TRUE(alert->isShowing());
    alert->dismissWithData(::ui::view::AdapterItem(PromptOption::ACCEPT));
    frames(30);
    EXPECT_EQ(answered, PromptOption::ACCEPT);
    EXPECT_FALSE(proxy->current());
}

TEST_F(ToolkitAlertsTest, ANewerAlertReplacesTheShownOneWhoseHandlerIsNeverCalled) {
    int firstClosed = 0, secondClosed = 0;
    auto first = proxy->show("one", std::nullopt, std::nullopt, [&] { ++firstClosed; });
    frames(20);
    auto second = proxy->show("two", std::nullopt, std::nullopt, [&] { ++secondClosed; });
    frames(20);
    EXPECT_FALSE(first->isShowing());
    second->dismiss();
    frames(30);
    // Checked after both alerts are gone, so a late call would count too.
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(secondClosed, 1);
}

}  // namespace
