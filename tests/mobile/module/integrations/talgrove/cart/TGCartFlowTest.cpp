// The edition's cart flow: the login it asks for first, the guest choice, a
// changed cart after a login, back to home, each check of the pre-checkout
// step, the gate after the online check only, and the checks again after
// the order uploads; review pictures under build/review/talgrove/.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/module/integrations/talgrove/account/controller/TGLoginControllers.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/cart/view/CartViews.h"
#include "mobile/module/integrations/talgrove/cart/TGCartFixture.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/core/Clock.h"

namespace {

using namespace talgrove_test;
using mobile::service::events::AccountServiceResponseEvent;

// Each test fills a cart, opens its screen with openWith, checks out, and then reads what the
// doubles recorded: the server checks in `checks`, the alerts in alerts->said and the web
// checkouts in CheckoutStandIn::starts. Two ways lead past the login: logInCustomer before
// checking out, or finishLogin while the login screen is on top, which stands in for the form's
// submission and dispatches the login event itself. Doubles such as missingOn, uploads and
// checkSilent have to be set before the check-out that should meet them. Delays pass by advance,
// so a test can stop one millisecond short of a limit.
class TGCartFlow : public TGCartScreens {
protected:
    // The cart screen on the phone over these items.
    void openWith(const std::function<void()>& fill, const Device& device = PHONE) {
        // The edition is opened first, then the cart is filled, then its screen is opened, so the
        // screen comes up over the finished cart. The loops over devices call this again for each
        // pass and expect a single web checkout each time.
        openEdition(device);
        if (fill) fill();
        // Cleared so that a current item found later was set by the screen: the edit test compares
        // currentCartItem with its book after tapping the row's button.
        cart->setCurrentCartItem(nullptr);
        openCart();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on with the failure recorded.
        ASSERT_TRUE(cartScreen()) << "the cart screen is the edition's: " << flowTopName();
    }
    // The photo books' products pictured as after a stock download.
    void pictureTheBooks() {
        const std::pair<int32_t, const char*> pictures[] = {{11, "Beach/Lighthouse.jpg"}, {12, "Garden/Tulips.jpg"}};
        // An id without a stock entry is passed over without a word; expectThumbnails is what then
        // notices. The cast shares the same object, so the picture lands on the stock's own
        // product and not on a copy, which is why this runs before the screen opens.
        for (const auto& [id, photo] : pictures)
            if (auto entry = stock->getProductsPriceBreaksLksById(id, "K"))
                pictureProduct(*std::const_pointer_cast<domain::Product>(entry->getProduct()), photo);
    }
    // Every row's thumbnail is its product's picture: loaded, neither the
    // empty-picture icon nor the error graphic. The rows seen.
    size_t expectThumbnails() {
        std::vector<mobile::module::cart::CartItemViewPhone*> rows;
        collectRows(content().cartItemsList, rows);
        for (auto* row : rows) {
            SCOPED_TRACE(row->cartItem ? row->cartItem->getFirstProduct()->getTitle() : "no item");
            // Without an image view this expectation fails and the next one passes, so such a row
            // is reported once and not twice.
            EXPECT_TRUE(row->imageView && row->imageView->image()) << "the empty-picture icon shows";
            EXPECT_FALSE(row->imageView && row->imageView->hasErrorContent());
        }
        // The loop checks nothing when the list has no rows, so the caller has to compare this
        // count with the items it added.
        return rows.size();
    }
    static void collectRows(const ::ui::view::ViewPtr& view, std::vector<mobile::module::cart::CartItemViewPhone*>& found) {
        // The cast also accepts views derived from the phone row. The walk stops at a row even
        // when it isn't counted, so nothing inside a row is searched.
        if (auto* row = dynamic_cast<mobile::module::cart::CartItemViewPhone*>(view.get())) {
            // Rows that are hidden or hold no item are left out, which also makes row->cartItem
            // safe to dereference in expectThumbnails.
            if (row->cartItem && row->visible()) found.push_back(row);
            return;
        }
        // A null child or a view that isn't a container gives a null pointer here and ends this
        // branch of the walk.
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collectRows(container->getViewAt(i), found);
    }
    // From the cart screen with a customer logged in through the pre-checkout step.
    void toPreCheckout() {
        // Needs logInCustomer beforehand. The step itself isn't asserted on top, since by now the
        // flow may already have gone on to the order uploads or the web checkout.
        checkOutAndConfirm();
        ASSERT_FALSE(topAs<tg::TGLoginControllerImpl>()) << "no login asked";
    }
    // Also empty when no alert shows or its content is of another type. A test that wants a text
    // to be absent would pass on that too, so it should check alerts->said first, as the 2005 test
    // does.
    std::string alertText() {
        auto alert = alerts->currentAlert();
        if (!alert || !alert->isShowing()) return "";
        auto content = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content());
        return content && content->messageView ? content->messageView->text() : "";
    }
    void finishLogin(const std::function<void()>& onLogin) {
        // The handler must be in place before the button is pressed at the end. Inside it the
        // order counts: the login time is noted first, and onLogin changes the cart before
        // LoginSequenceEvent goes out, so the flow hears of the login with the account's items
        // already in the cart.
        intercept("loginFormSubmission", [this, onLogin](platform::Event&) {
            logInCustomer();
            loggedInAt = platform::Clock::current().now();
            if (onLogin) onLogin();
            bus->dispatchEvent(std::make_shared<mobile::controller::navDef::events::LoginSequenceEvent>());
        });
        auto login = topAs<tg::TGLoginControllerImpl>();
        ASSERT_TRUE(login) << flowTopName();
        type(login->panel()->emailAddressInput->textInput, "member4711");
        type(login->panel()->passwordInput->textInput, "secret");
        pressOnScreen("Log in");
    }
    // Moves the clock to `ms` after the login completed.
    void advanceToAfterLogin(double ms) { advance(loggedInAt + ms - platform::Clock::current().now()); }

    // Clock time in milliseconds, set by finishLogin and meaningless before it. If the login came
    // at 10000 and the clock now stands at 10300, advanceToAfterLogin(2999) moves it by 2699, so
    // time spent inside the helpers doesn't shift the limit.
    double loggedInAt = 0;
};

// --- the cart screen and the login -----------------------------------------------------

TEST_F(TGCartFlow, TheCartFlowAndItsScreensAreTheEditionsAndCheckOutAsksFirst) {
    // Both devices run because the button's label differs between them, and each gets its own
    // review pictures.
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        openWith([this] {
            pictureTheBooks();
            addItem(11, 2);
            addItem(12, 1);
        }, device);
        ASSERT_TRUE(cartFlow()) << "the mapper gives the edition's cart flow for CartProcess";
        EXPECT_TRUE(cartFlow()->isWaitingForLogin());
        EXPECT_TRUE(cartScreen()->checkForLoginRequired);
        EXPECT_FALSE(content().checkOutButton->disabled());
        EXPECT_EQ(content().checkOutButton->label(), device.phone ? "Add to cart" : "Continue");
        // The thumbnails are judged only after the pictures had their chance to load; before that
        // an empty icon would prove nothing.
        loadPictures();
        EXPECT_EQ(expectThumbnails(), 2u) << "the photo books' rows";
        review("cart", device);
        checkOut();
        // An entry in alerts->said starts with its kind: "ask" for a question, "wait" for the wait
        // panel, "show" for a message; the text's key follows.
        EXPECT_EQ(alerts->said.back(), "ask checkoutProceedWarning");
        review("cart-proceed-question", device);
        answerAlert("Cancel");
        EXPECT_TRUE(cartScreen()) << "cancel stays on the cart";
    }
}

TEST_F(TGCartFlow, ANotLoggedInCustomerIsAskedToLogInAndTheGuestChoiceLeadsToThePreCheckoutStep) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    auto login = topAs<tg::TGLoginControllerImpl>();
    ASSERT_TRUE(login) << "the login step: " << flowTopName();
    EXPECT_TRUE(login->panel()->guestAccountButton->visible()) << "the guest choice is offered";
    // The number of items in the cart when the login was asked for. The next two tests show its
    // use: one item growing to two brings a new cart, one staying one goes straight on.
    EXPECT_EQ(cartFlow()->itemsBeforeLogin(), 1);
    pressOnScreen("Continue as a guest");
    ASSERT_TRUE(preCheckout()) << "the guest choice goes straight on: " << flowTopName();
    EXPECT_FALSE(cartFlow()->isWaitingForLogin());
    EXPECT_EQ(guestRequests, 1) << "the step asks for a guest session";
    EXPECT_TRUE(waitPanelShows());
    // The session must exist before any check is sent, so the list stays empty until
    // guestSessionCreated.
    EXPECT_TRUE(checks.empty());
    guestSessionCreated();
    EXPECT_FALSE(waitPanelShows());
    // 499 and then 1 pin the delay to exactly 500 ms: a shorter one fails the first expectation, a
    // longer one the second.
    advance(499);
    EXPECT_TRUE(checks.empty()) << "half a second after the session";
    advance(1);
    settle();
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

TEST_F(TGCartFlow, ALoginThatChangedTheCartShowsANewCartThreeSecondsLaterWithoutAskingAgain) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    // The cart goes from one item to two while the login runs, which is the change the flow has to
    // notice.
    finishLogin([this] { addItem(12, 1); });  // the account's saved item joins the cart
    EXPECT_EQ(alerts->said.back(), "wait loading");
    auto first = flowTop();
    // Counted from the login and not from here, because typing and pressing in finishLogin may
    // have moved the clock. Together with the step to 3000 it fixes the limit to the millisecond.
    advanceToAfterLogin(2999);
    EXPECT_TRUE(waitPanelShows());
    EXPECT_EQ(cartScreen(), first) << "nothing new before the three seconds";
    advanceToAfterLogin(3000);
    settle();
    EXPECT_FALSE(waitPanelShows());
    auto again = cartScreen();
    ASSERT_TRUE(again) << flowTopName();
    EXPECT_FALSE(preCheckout());
    EXPECT_NE(again, first);
    // The new screen no longer wants a login, which is why the check-out below reaches both server
    // checks without a second login screen.
    EXPECT_FALSE(again->checkForLoginRequired);
    EXPECT_EQ(content().cartItemsList->adapter()->getCount(), 2u);
    checkOutAndConfirm();
    EXPECT_FALSE(topAs<tg::TGLoginControllerImpl>()) << "no second login";
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

TEST_F(TGCartFlow, ALoginThatLeftTheCartAsItWasGoesOnToThePreCheckoutStep) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    finishLogin({});
    EXPECT_TRUE(checks.empty());
    // Counted from now, so at least 3000 ms after the login. The exact limit is left to the test
    // of the changed cart.
    advance(3000);
    settle();
    EXPECT_EQ(checks, (Lines{"device", "online"})) << "the pre-checkout step ran";
    EXPECT_EQ(CheckoutStandIn::starts, 1) << "a logged-in customer's photos checked, the web checkout follows";
}

TEST_F(TGCartFlow, AFlowLeftDuringTheWaitAfterALoginPushesNothingAndItsWaitPanelGoes) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    finishLogin([this] { addItem(12, 1); });
    ASSERT_TRUE(waitPanelShows());
    // Leaves the flow while the three seconds are still running.
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    EXPECT_FALSE(waitPanelShows()) << "the wait panel goes with the flow";
    // Runs past the moment the new cart was due; a timer that outlived the flow would push its
    // screen here, and the expectations below would find it.
    advance(3000);
    settle();
    EXPECT_FALSE(cartFlow());
    EXPECT_TRUE(manager->currentProcess()->isKindOf("HomeProcess"));
    EXPECT_FALSE(topAs<tg::TGCartControllerImpl>());
}

TEST_F(TGCartFlow, ACancelledLoginAsksAgainOnTheNextCheckOut) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    ASSERT_TRUE(topAs<tg::TGLoginControllerImpl>());
    flowTop()->navProcess()->navigateBack();  // back out of the login screen
    settle();
    ASSERT_TRUE(cartScreen()) << flowTopName();
    // Going back must not count as the guest choice, which sets this to false; still true, it
    // makes the next check-out ask again.
    EXPECT_TRUE(cartFlow()->isWaitingForLogin());
    checkOutAndConfirm();
    EXPECT_TRUE(topAs<tg::TGLoginControllerImpl>()) << flowTopName();
}

TEST_F(TGCartFlow, TheBackKeyOnTheCartReturnsHomeEvenWithNothingBelow) {
    openWith([this] { addItem(11, 1); });
    // Proves that the cart is the only process in the chain, so going home can't be an ordinary
    // step back to the one below.
    ASSERT_EQ(chain(), (Lines{"TGCartProcess"}));
    // The key's handler answers false when the key was taken.
    EXPECT_FALSE(backKey()) << "the cart takes the back key";
    settle();
    EXPECT_TRUE(manager->currentProcess()->isKindOf("HomeProcess")) << chain().front();
}

TEST_F(TGCartFlow, AnItemIsEditedFromTheCartScreenAsInTheStandardFlow) {
    CartItemPtr book;
    // The item exists only once openWith has run its fill, hence the capture by reference; the
    // fill runs inside the call, while `book` is alive.
    openWith([this, &book] { book = addItem(11, 1); }, TABLET);
    std::vector<mobile::module::cart::CartItemViewTablet*> rows;
    // A std::function and not a plain lambda, since it calls itself through its own captured
    // reference. collectRows doesn't serve here: it gives phone rows, and this test needs the
    // tablet row's edit button.
    std::function<void(const ::ui::view::ViewPtr&)> collect = [&](const ::ui::view::ViewPtr& view) {
        if (auto* row = dynamic_cast<mobile::module::cart::CartItemViewTablet*>(view.get())) {
            if (row->visible() && row->cartItem) rows.push_back(row);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collect(container->getViewAt(i));
    };
    collect(content().cartItemsList);
    ASSERT_EQ(rows.size(), 1u);
    tap(rows[0]->editButton);
    settle();
    EXPECT_EQ(cart->currentCartItem(), book);
    EXPECT_TRUE(manager->activeProcess()->isKindOf("EditProductProcess")) << manager->activeProcess()->className();
}

TEST_F(TGCartFlow, TheStartOfCheckoutIsReportedFromTheCurrentOrderOnly) {
    openWith([this] { addItem(11, 1); });
    // Opening the cart may have reported events of its own; from here on the list holds only what
    // the check-outs add.
    analytics->events.clear();
    checkOut();
    answerAlert("Cancel");
    EXPECT_TRUE(std::find(analytics->events.begin(), analytics->events.end(), "CHECKOUT_STARTED") == analytics->events.end())
        << "without a current order nothing is reported";
    auto order = std::make_shared<mobile::model::transient::Order>();
    order->orderTotal = 49.9;
    cart->setOrder(order);
    // The question is left unanswered, so the single event shows that the report goes out on the
    // press itself and doesn't wait for the customer to confirm.
    checkOut();
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "CHECKOUT_STARTED"), 1);
    EXPECT_DOUBLE_EQ(analytics->last["orderTotal"].asDouble(), 49.9);
}

TEST_F(TGCartFlow, ACartOfSavedForLaterItemsOnlyStillChecksOutAsGoToCart) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        // A quantity of 0 makes the item one saved for later: the cart tab shows its empty message
        // although the item is there on the other tab.
        openWith([this] { addItem(11, 0); }, device);
        EXPECT_FALSE(content().checkOutButton->disabled());
        EXPECT_EQ(content().checkOutButton->label(), "Go to Cart");
        EXPECT_TRUE(content().emptyCartMessageView->visible());
        EXPECT_EQ(content().emptyCartMessageView->text(),
                  "Your shopping cart is empty. Tap Go to Cart to see your cart in our web shop.");
        review("cart-empty", device);
        tap(content().savedForLaterTabButton);
        settle();
        EXPECT_FALSE(content().checkOutButton->disabled()) << "enabled on the other tab too";
        EXPECT_EQ(content().emptyCartMessageView->visible(), false);
        logInCustomer();
        // The list grows over the whole test, so without this the second device would find the
        // first one's checks in front of its own.
        checks.clear();
        checkOutAndConfirm();
        EXPECT_EQ(checks, (Lines{"device", "online"}));
        EXPECT_EQ(CheckoutStandIn::starts, 1) << "no refusal of a cart without valid items";
    }
}

// --- the pre-checkout step ------------------------------------------------------------

TEST_F(TGCartFlow, ALoggedInCustomerNeedsNoGuestSessionAndACartWithoutStoryBooksLoadsNoAlbums) {
    openWith([this] { addItem(11, 1); });
    logInCustomer();
    toPreCheckout();
    EXPECT_EQ(guestRequests, 0);
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    // Without a story book the online source isn't even asked to refresh or revive, whatever its
    // state.
    EXPECT_TRUE(sources->asked.empty());
    EXPECT_TRUE(albumImages->loads.empty());
    EXPECT_EQ(monitor->checks, 2) << "the gate of the cart screen, then the step's";
    EXPECT_EQ(CheckoutStandIn::starts, 1);
    EXPECT_EQ(chain(), (Lines{"TGCartProcess", "TGCheckoutProcess"}));
}

TEST_F(TGCartFlow, AFailedGuestRegistrationSaysUnableToProcessAndStays) {
    openWith([this] { addItem(11, 1); });
    checkOutAndConfirm();
    pressOnScreen("Continue as a guest");
    ASSERT_TRUE(preCheckout());
    // The response carries no result, only this fault, and is sent as the answer to the guest
    // registration that the button started.
    auto fault = std::make_shared<const mobile::service::remote::ResponseFault>(
        mobile::service::remote::ResponseError::INVALID_USER(), "", platform::Value());
    send<AccountServiceResponseEvent>(AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE,
                                      std::make_shared<const mobile::service::remote::Response>(
                                          "guest", nullptr, platform::Value::array(), platform::Value(), fault));
    EXPECT_FALSE(waitPanelShows());
    EXPECT_EQ(alerts->said.back(), "show unableToProcess");
    EXPECT_TRUE(preCheckout()) << "the customer stays on the step";
    guestSessionCreated();  // a late session no longer moves this pass on
    // Twice the 500 ms that normally lie between the session and the first check, so a delay
    // started by the late session would have ended by now.
    advance(1000);
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(CheckoutStandIn::starts, 0);
}

TEST_F(TGCartFlow, PendingOrderUploadsShowTheirScreenAndTheChecksRunAgainOnceTheyComplete) {
    openWith([this] { addItem(11, 1); });
    logInCustomer();
    uploads->pending = 2;
    toPreCheckout();
    EXPECT_EQ(flowTopName(), "OrderUploadsController");
    EXPECT_TRUE(checks.empty()) << "no server check while uploads are pending";
    // Must be zero before the press: the step starts over, and pending uploads would lead it to
    // the same screen again.
    uploads->pending = 0;
    pressOnScreen("Uploads complete");
    EXPECT_EQ(checks, (Lines{"device", "online"})) << "the server and album checks still run";
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

TEST_F(TGCartFlow, TheDeviceChecksMissingPhotosAreReportedThenTheStepGoesOn) {
    openWith([this] { addItem(11, 1); });
    logInCustomer();
    // Missing photos are scripted per check. Those of the device check only hold the step until
    // the message is answered; those of the online check end it, as a later test shows.
    missingOn["device"] = {4711};
    toPreCheckout();
    EXPECT_EQ(alerts->said.back(), "show cartMissingImages");
    EXPECT_EQ(checks, (Lines{"device"})) << "the step waits for the message";
    EXPECT_EQ(CheckoutStandIn::starts, 0);
    answerAlert("OK");
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

TEST_F(TGCartFlow, TheGateRunsOnTheOnlineAnswerAloneAndOnePassChecksOutOnce) {
    openWith([this] { addItem(11, 1); });
    logInCustomer();
    checkSilent = true;  // the answers come from the test
    toPreCheckout();
    ASSERT_EQ(checks, (Lines{"device"}));
    // The gate has already run for the cart screen, so the later counts are compared with this
    // value and not with zero.
    const int cartGate = monitor->checks;
    // Sends the answer a server check would give, for the named source; with no ids it means that
    // nothing is missing.
    auto finish = [this](const char* source, std::vector<int32_t> missing = {}) {
        send<mobile::model::events::CheckImagesEvent>(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                                                      source, std::move(missing));
    };
    finish("online");  // an answer to nobody's question moves nothing
    EXPECT_EQ(monitor->checks, cartGate);
    finish("device");
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    EXPECT_EQ(monitor->checks, cartGate) << "the device answer runs no gate";
    EXPECT_EQ(CheckoutStandIn::starts, 0);
    finish("online");
    EXPECT_EQ(monitor->checks, cartGate + 1);
    EXPECT_EQ(CheckoutStandIn::starts, 1);
    // Repeated answers for both sources after the pass has ended; neither may start a second web
    // checkout.
    finish("online");
    finish("device");
    EXPECT_EQ(CheckoutStandIn::starts, 1) << "one pass, one web checkout";
}

TEST_F(TGCartFlow, MissingOnlinePhotosStopTheStepUntilTheCustomerChecksOutAgain) {
    openWith([this] { addItem(11, 1); });
    logInCustomer();
    missingOn["online"] = {4712};
    toPreCheckout();
    EXPECT_EQ(alerts->said.back(), "show cartMissingImages");
    answerAlert("OK");
    EXPECT_EQ(CheckoutStandIn::starts, 0);
    checkOutAndConfirm();  // the step's own button: the checks from the start
    // The list spans both passes. The device check appears twice because the second check-out
    // starts from the beginning and not at the check that failed.
    EXPECT_EQ(checks, (Lines{"device", "online", "device", "online"}));
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

TEST_F(TGCartFlow, TheAlbumsOfStoryBookPhotosAreLoadedBeforeTheOnlineCheck) {
    openWith([this] {
        addItem(11, 1);
        addStoryBook(321);
        addStoryBook(321);
        addStoryBook(654);
    });
    // An album of 3 photos is loaded at index 2, its last counted from zero. The empty album gives
    // index 0 and not -1, and its load is still asked for.
    sources->online->add(321, 3);
    sources->online->add(654, 0);
    logInCustomer();
    toPreCheckout();
    EXPECT_EQ(albumImages->loads, (Lines{"321@2", "654@0"})) << "each album once, its last photo";
    // Searched for in the whole list, because later messages may follow it.
    EXPECT_TRUE(std::find(alerts->said.begin(), alerts->said.end(), "wait loadingAlbums") != alerts->said.end());
    EXPECT_EQ(checks, (Lines{"device", "online"}));
    EXPECT_EQ(CheckoutStandIn::starts, 1);
}

// The online source made ready: loaded, stale (refreshed), not loaded (revived).
TEST_F(TGCartFlow, TheOnlineSourceIsRefreshedOrRevivedFirst) {
    // One state of the online source and what the step should make of it: `answer` is whether the
    // refresh or revival succeeds, `asked` the requests expected, `checkouts` 1 or 0.
    struct Case {
        std::string state;
        bool stale, answer;
        Lines asked;
        int checkouts;
    };
    // A loaded source that isn't stale is used as it is. A stale one is refreshed and an idle one
    // revived, and each of these runs once with success and once with failure.
    for (const auto& c : {Case{"loaded", false, true, {}, 1}, Case{"loaded", true, true, {"refresh"}, 1},
                          Case{"loaded", true, false, {"refresh"}, 0}, Case{"idle", false, true, {"revive"}, 1},
                          Case{"idle", false, false, {"revive"}, 0}}) {
        SCOPED_TRACE(c.state + (c.stale ? " stale" : "") + (c.answer ? " ok" : " failing"));
        sources = std::make_shared<ScriptedSources>();
        sources->sourceState = c.state;
        sources->stale = c.stale;
        sources->answerLoaded = c.answer;
        // The album has a photo, so a failing pass can only come from the source; an album that is
        // missing would show the same message.
        sources->online->add(321, 1);
        checks.clear();
        openWith([this] { addStoryBook(321); });
        logInCustomer();
        toPreCheckout();
        EXPECT_EQ(sources->asked, c.asked);
        EXPECT_EQ(CheckoutStandIn::starts, c.checkouts);
        if (!c.checkouts) {
            EXPECT_EQ(alerts->said.back(), "show problemCreatingOrderTryLater");
            // The source is made ready between the two checks, so a failure there leaves the
            // device check as the only one sent.
            EXPECT_EQ(checks, (Lines{"device"}));
        }
    }
}

TEST_F(TGCartFlow, AnAlbumNotFoundOrWithoutAPhotoEndsTheStepWith2005InTheLogAndNoCodeShown) {
    // The log's recording is shared by the whole program, so the old setting is kept here and put
    // back at the end.
    const bool recording = common::util::logging::Log::isRecordingHistory();
    common::util::logging::Log::setRecordingHistory(true);
    for (bool found : {false, true}) {
        SCOPED_TRACE(found ? "no photo comes back" : "the album is not in the source");
        // Without this the line logged in the first pass would satisfy the search in the second.
        common::util::logging::Log::clearHistory();
        albumImages = std::make_shared<ScriptedAlbumImages>();
        sources = std::make_shared<ScriptedSources>();
        if (found) {
            // The album exists in this pass and loading its photo fails; in the other the source
            // has no album 321 at all. Both must end in the same way.
            sources->online->add(321, 4);
            albumImages->failing = {321};
        }
        checks.clear();
        openWith([this] { addStoryBook(321); });
        logInCustomer();
        toPreCheckout();
        EXPECT_EQ(alerts->said.back(), "show problemCreatingOrderTryLater");
        EXPECT_EQ(alertText().find("2005"), std::string::npos) << alertText();
        std::string logged;
        for (const auto& line : common::util::logging::Log::lines()) logged += line.message + "\n";
        EXPECT_NE(logged.find("error 2005"), std::string::npos) << logged;
        EXPECT_FALSE(waitPanelShows());
        EXPECT_EQ(checks, (Lines{"device"})) << "no online check";
        EXPECT_TRUE(preCheckout()) << "the step stays";
        EXPECT_EQ(CheckoutStandIn::starts, 0);
        if (found) review("pre-checkout-albums-failed", PHONE);
    }
    // Reached even when an expectation above fails, because the loop uses EXPECT and not ASSERT.
    common::util::logging::Log::setRecordingHistory(recording);
}

TEST_F(TGCartFlow, ThePreCheckoutStepWaitingForItsChecks) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        openWith([this] { addItem(11, 1); addItem(12, 3); }, device);
        checkOutAndConfirm();
        pressOnScreen("Continue as a guest");
        ASSERT_TRUE(preCheckout());
        // No session is ever created in this test, which holds the step in its waiting state long
        // enough for the picture.
        EXPECT_TRUE(waitPanelShows()) << "the guest session is being made";
        EXPECT_EQ(content().checkOutButton->label(), device.phone ? "Add to cart" : "Continue");
        review("pre-checkout-waiting", device);
    }
}

}  // namespace
