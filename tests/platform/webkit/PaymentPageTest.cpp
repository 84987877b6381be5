// The engine view on the demo backend's gateway page, pressed and typed into
// as a customer would: through the stage's pointer and text input.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/backend/PaymentPageColours.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/webkit/EngineFixture.h"
#include "support/ReviewPicture.h"

using namespace platform;
using namespace webkit_tests;
using demo::backend::kCancelColour;
using demo::backend::kFieldColour;
using demo::backend::kFocusedFieldColour;
using demo::backend::kPayColour;

namespace {

class PaymentPageTest : public EngineTest {};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where a REST gateway's page sends the browser back: the gateway's route,
// which names no order, with the order in the query.
std::string responseOf(const std::string& page, long long id, const std::string& outcome) {
    return page.substr(0, page.rfind('/')) + "/response/" + outcome + "?orderId=" + std::to_string(id);
}

}  // namespace

TEST_F(PaymentPageTest, PayPostsTheFormAndTheRedirectToTheReturnAddressCanBeStopped) {
    const long long id = orderAwaitingPayment("insertWindcaveRecord");
    const std::string page = paymentPage("windcave", id);
    view = makeView();
    ASSERT_TRUE(open(page)) << eventsSince();
    EXPECT_EQ(eventsSince(), "locationChanging " + page + " | locationChange " + page + " | complete");
    EXPECT_EQ(view->location(), page);
    EXPECT_TRUE(until([&] { return contains(view->title(), "windcave payment for order " + std::to_string(id)); }))
        << view->title();

    cancelWhere = "/response/success";
    size_t pressedAt = events.size();
    press(waitFor(kPayColour));
    const std::string returned = responseOf(page, id, "success");
    ASSERT_TRUE(until([&] { return saw("locationChanging " + returned); })) << eventsSince(pressedAt);
    ASSERT_TRUE(until([&] { return payment(id).value("status", "") == "Success"; }));
    // The post was announced before it went, then the redirect; nothing opened.
    EXPECT_EQ(eventsSince(pressedAt), "locationChanging " + page + "/pay | locationChanging " + returned);

    // Whatever the stopped load still reported would come before the next page's.
    size_t nextAt = events.size();
    cancelWhere.clear();
    ASSERT_TRUE(open(page + "/response/cancel"));
    EXPECT_EQ(eventsSince(nextAt), "locationChanging " + page + "/response/cancel | locationChange " + page +
                                       "/response/cancel | complete");
    EXPECT_EQ(payment(id)["status"], "Success");
}

TEST_F(PaymentPageTest, CancelLeadsToTheCancelAddressAndLeavesTheOrderUnpaid) {
    const long long id = orderAwaitingPayment("insertDIBSRecord");
    const std::string page = paymentPage("dibs", id);
    view = makeView(kTablet);
    ASSERT_TRUE(open(page)) << eventsSince();
    size_t pressedAt = events.size();
    press(waitFor(kCancelColour));
    ASSERT_TRUE(until([&] { return events.size() > pressedAt && events.back() == "complete"; }))
        << eventsSince(pressedAt);
    const std::string cancelled = responseOf(page, id, "cancel");
    EXPECT_EQ(eventsSince(pressedAt), "locationChanging " + page + "/cancel | locationChanging " + cancelled +
                                          " | locationChange " + cancelled + " | complete");
    EXPECT_EQ(view->location(), cancelled);
    EXPECT_EQ(payment(id)["status"], "Cancelled");
}

TEST_F(PaymentPageTest, TypedTextAndEditingKeysReachTheFocusedFieldAndEnterSendsTheForm) {
    const long long id = orderAwaitingPayment();
    view = makeView();
    ASSERT_TRUE(open(paymentPage("windcave", id)));
    press(waitFor(kFieldColour));
    EXPECT_TRUE(stage->textInputActive()) << "the page has the focus: the window collects typed text";
    // A person types once the field shows that it has the focus.
    waitFor(kFocusedFieldColour);
    stage->textInput("Zoë Leex");
    stage->keyDown(Keyboard::BACKSPACE);
    stage->keyUp(Keyboard::BACKSPACE);
    stage->keyDown(Keyboard::HOME);
    stage->keyUp(Keyboard::HOME);
    stage->textInput("Dr ");
    // Enter sends the form. (The engine takes keys and the pointer in queues
    // of their own: a press on Pay now could overtake the typing.)
    stage->keyDown(Keyboard::ENTER);
    stage->keyUp(Keyboard::ENTER);
    ASSERT_TRUE(until([&] { return payment(id).value("status", "") == "Success"; })) << eventsSince();
    EXPECT_EQ(payment(id)["cardholder"], "Dr Zoë Lee");
}

TEST_F(PaymentPageTest, ReviewPicturesOfTheWindcavePage) {
    const long long id = orderAwaitingPayment();
    const std::filesystem::path folder = std::filesystem::current_path() / "review" / "webkit";
    std::filesystem::create_directories(folder);
    for (auto [name, screen] : {std::pair{"phone", kPhone}, std::pair{"tablet", kTablet}}) {
        stage = std::make_shared<Stage>(int(screen.width), int(screen.height), &loop);
        view = makeView(screen);
        ASSERT_TRUE(open(paymentPage("windcave", id))) << eventsSince();
        Rectangle pay = waitFor(kPayColour);
        EXPECT_GT(pay.width, screen.width * 0.8) << name << ": the button spans the page";
        // The page's texts are the web engine's, which no text field of the stage holds.
        EXPECT_TRUE(test_support::writeReviewPicture(*stage->snapshot(), folder / (std::string(name) + ".png"), {}));
        view->dispose();
    }
}
