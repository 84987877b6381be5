// The social questions as the customer sees them, with the application's
// own texts: a sign-in with another account while the cart holds photos of
// the earlier one, and the cart's check finding a refused login; their
// answers and the review pictures of each on a phone and a tablet.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/ReviewPicture.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/ui/dialogues/AlertDialogue.h"

namespace mobile::module::social::test {
namespace {

using model::transient::sources::AlbumSource;
using ui::test::PHONE;
using ui::test::TABLET;

// Joins the real source manager and cart to a scripted service. The fake holds back the outcome of
// a login or token check until a test calls pendingLogin or pendingValidate, so the test picks the
// moment at which the question can appear.
class SocialQuestionsTest : public shell_test::ShellScreens {
protected:
    // Runs twice within one test, for the phone and then the tablet, so it builds a new fake and a
    // new source each time. A customer is created only where the account has none; the conflict
    // test writes the social user id into it.
    void open(const ui::test::Device& device) {
        compose(device);
        openHome();
        facebook = std::make_shared<sources_test::FakeSocialService>("facebook");
        facebook->name = "Sam Fields";
        injector->mapValue<SocialService>(facebook, "facebook");
        injector->mapValue<service::remote::ConnectionMonitor>(std::make_shared<sources_test::FakeMonitor>());
        if (!account->customer()) account->setCustomer(std::make_shared<model::domain::Customer>());
        source = std::make_shared<AlbumSource>("facebook", "Facebook", false, false, true,
                                               model::transient::sources::AlbumSourceIcon{"facebookIcon", true});
        get<albumSource::SourceManager>()->addAlbumSource(source, facebook);
    }
    void putInCart(int items) {
        // Walks a copy, because removing an item would change the list under the loop. Emptying
        // the cart first makes the number in the question equal to `items`.
        for (const auto& item : std::vector(cart->loadedCartItems())) cart->removeCartItem(item);
        for (int i = 0; i < items; ++i)
            cart->addCartItem(cart_test::product(5, {{1, 2.0}}))->projectImages.add(cart_test::photo(i + 1, 0, "facebook"));
    }
    std::string alertText() {
        auto alert = overlay->currentAlert();
        if (!alert) return "";
        std::string all;
        collect(alert->content(), all);
        return all;
    }
    // Goes depth first and joins the texts with a bar, so a title A above a body B reads A|B. A
    // hidden view drops its whole subtree. An expected phrase has to sit within a single text
    // view, since a bar would split it otherwise.
    static void collect(const ::ui::view::ViewPtr& view, std::string& into) {
        if (!view || !view->visible()) return;
        if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view); text && !text->text().empty())
            into += (into.empty() ? "" : "|") + text->text();
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collect(container->getViewAt(i), into);
    }
    // The device name is part of the file name, so the tablet's picture does not overwrite the
    // phone's. Nothing is compared here; the picture is only written to be looked at.
    void review(const std::string& name, const ui::test::Device& device) {
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "social";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
    }

    std::shared_ptr<sources_test::FakeSocialService> facebook;
    std::shared_ptr<AlbumSource> source;
};

TEST_F(SocialQuestionsTest, AnotherAccountWithTheCartsPhotosAsksToRemoveThem) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        putInCart(2);
        // The stored id fb-20001 differs from fb-20002, the id the fake signs in with. Together
        // with the facebook photos in the cart this is the conflict that raises the question.
        account->customer()->setSocialUserId("facebook", "fb-20001");
        facebook->user = "fb-20002";
        facebook->setState("inited");
        source->setState(AlbumSource::STATE_AVAILABLE);
        // Stays empty until the callback runs, so a missing answer is told apart from an answer of
        // false.
        std::optional<bool> answer;
        get<albumSource::SourceManager>()->requestAuth("facebook", [&](bool ok) { answer = ok; });
        settle();
        ASSERT_FALSE(facebook->calls.empty());
        ASSERT_EQ(facebook->calls.back(), "login");
        facebook->pendingLogin(true);
        settle();
        const std::string text = alertText();
        EXPECT_NE(text.find("Another Facebook account"), std::string::npos) << text;
        EXPECT_NE(text.find("2 items in your cart use photos of the Facebook account"), std::string::npos) << text;
        EXPECT_EQ(text.find("existingSocial"), std::string::npos) << "no raw key: " << text;
        review("conflict-question", *device);
        press(overlay->currentAlert()->content(), "Remove");
        // Removing the items settles the conflict in favour of the new account, so the sign-in
        // request is answered with true.
        EXPECT_EQ(answer, std::optional<bool>(true));
        EXPECT_TRUE(cart->getItemsUsingSource("facebook").empty());
    }
}

TEST_F(SocialQuestionsTest, ARefusedLoginInTheCartAsksToLogInAgainOrRemove) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        putInCart(3);
        // The service already counts as signed in, so the cart's check has to ask it about the
        // token before a question can appear.
        facebook->setState("authenticated");
        std::optional<bool> answer;
        bus->dispatchEvent(std::make_shared<model::events::SocialAsyncEvent>(
            model::events::SocialAsyncEvent::CHECK_CART_AUTH, [&](bool ok) { answer = ok; }));
        settle();
        ASSERT_FALSE(facebook->calls.empty());
        ASSERT_EQ(facebook->calls.back(), "validateToken");
        facebook->pendingValidate(false);
        settle();
        const std::string text = alertText();
        EXPECT_NE(text.find("Log in to Facebook"), std::string::npos) << text;
        EXPECT_NE(text.find("3 items in your cart use photos from Facebook"), std::string::npos) << text;
        review("token-question", *device);
        press(overlay->currentAlert()->content(), "Remove");
        // Unlike in the account question, Remove answers false here, although the cart loses its
        // facebook items in both. A caller therefore cannot read false as "the cart is unchanged".
        EXPECT_EQ(answer, std::optional<bool>(false)) << "items were removed";
        EXPECT_TRUE(cart->getItemsUsingSource("facebook").empty());
    }
}

}  // namespace
}  // namespace mobile::module::social::test
