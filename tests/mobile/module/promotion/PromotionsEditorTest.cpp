// The promo-code dialogue over the running composition: codes refused as
// used without a backend call, blank codes, a confirmed code closing the
// dialogue (the summary told of it while the dialogue still edits, then
// promosChanged once), removals, the backend's refusals and faults, and rows
// whose removal is disabled; pictures under build/review/promotion.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ReviewPicture.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "ui/controls/TextInput.h"

namespace {

using mobile::controller::navDef::test::FlowFixture;
using mobile::controller::navDef::test::Lines;
using mobile::model::domain::Promotion;
using mobile::module::promotion::PromotionsEditorController;
using mobile::module::promotion::PromotionView;
using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using mobile::service::events::PromotionEvent;
using mobile::service::events::PromotionFailureEvent;
using PromotionList = std::vector<::model::IPromotionPtr>;

// Savings are set by hand, since no order calculation runs here. Removability follows the kind:
// promo codes can be removed, automatic promotions cannot.
std::shared_ptr<Promotion> promotion(int32_t id, const std::string& description, const std::string& code, double savings,
                                     bool automatic = false) {
    auto p = std::make_shared<Promotion>(id, description, code, automatic);
    p->setSavings(savings);
    p->setIsRemovable(!automatic);
    return p;
}

// Runs the dialogue with the test standing in for the backend. Four records tell what happened:
// asked holds the codes sent for checking, heard the order of events and of promosChanged, changes
// how often promosChanged was raised, and editingWhenTold whether the dialogue was still editing
// when the order's promotions were announced.
class PromotionsEditor : public FlowFixture {
protected:
    void open(const Device& device = PHONE) {
        start(device);
        // A customer the composition already has is left alone; one is created only where there is
        // none, because confirmed codes are stored on the customer.
        if (!account->customer())
            account->setCustomer(std::make_shared<mobile::model::domain::Customer>(42, "ada@example.com", "Ada", "Lovelace"));
        auto order = std::make_shared<mobile::model::transient::Order>();
        // Two removable codes and one automatic promotion, so a list that failed to filter would
        // show three rows instead of two.
        order->setPromotions({summer, winter, promotion(3, "Free shipping over $50", "", 4, true)});
        cart->setOrder(order);
        hear({PromotionEvent::REMOVE_MANUAL_PROMOTION, PromotionEvent::ADD_MANUAL_PROMOTION,
              PromotionEvent::ORDER_PROMOTIONS_UPDATED});
        // The backend is the test's: it answers when the test says.
        intercept(PromotionEvent::VALIDATE_PROMOTION_CODE, [this](platform::Event& e) {
            asked.push_back(dynamic_cast<PromotionEvent&>(e).code);
        });
        // Kept for the whole test, because the promosChanged connection and the open dialogue
        // belong to this very controller. All listeners are in place before show(), so nothing
        // raised while opening is missed.
        editor = injector->get<PromotionsEditorController>();
        changed = editor->promosChanged().connect([this] {
            ++changes;
            heard.push_back("promosChanged");
        });
        // What the summary hears while the dialogue edits.
        hearing.push_back(bus->subscribe(PromotionEvent::ORDER_PROMOTIONS_UPDATED,
                                         [this](platform::Event&) { editingWhenTold.push_back(editor->isEditing()); }));
        editor->show();
        settle();
    }
    void type(const std::string& text) {
        editor->editor()->promoCodeInput->setText(text);
        settle();
    }
    // Emits the button's signal directly instead of touching the stage, so the result does not
    // depend on where the layout puts the button.
    void add() {
        auto button = editor->editor()->addPromoButton;
        button->clicked()->emit(button.get());
        settle();
    }
    // Plays the backend's answer: a list with the promotion confirms the code, an empty list
    // refuses it.
    void confirm(PromotionList answer) {
        send<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS, std::nullopt, std::move(answer));
    }
    // Reads the list afresh at each call. Children that are hidden or hold no promotion are left
    // out, so the size is the number of rows a user sees.
    std::vector<std::shared_ptr<PromotionView>> rows() {
        std::vector<std::shared_ptr<PromotionView>> found;
        auto list = editor->editor()->promotionsList;
        for (unsigned i = 0; i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<PromotionView>(list->getViewAt(i)); row && row->visible() && row->promotion)
                found.push_back(row);
        return found;
    }
    // The index counts the rows shown at this moment, so after removing row 0 the next promotion
    // is row 0. The button is held in a local pointer, which keeps it alive through the emit even
    // if the click takes its row away; an index out of range throws.
    void removeRow(std::size_t index) {
        auto button = rows().at(index)->removeButton;
        button->clicked()->emit(button.get());
        settle();
    }
    // Lets 30 frames pass before the snapshot, then writes a file named after the picture and the
    // device below the working directory, creating the folder if needed.
    void review(const std::string& name, const Device& device) {
        frames(30);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "promotion";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
    }
    // The connection's callback uses this fixture, so it is cut first; the controller is released
    // next, and only then does the base class take down the application around them.
    void TearDown() override {
        changed = {};
        editor.reset();
        FlowFixture::TearDown();
    }

    std::shared_ptr<Promotion> summer = promotion(1, "Summer prints: 20% off", "SUMMER", 2.5);
    std::shared_ptr<Promotion> winter = promotion(2, "Winter books: $5 off", "WINTER", 5);
    std::shared_ptr<PromotionsEditorController> editor;
    platform::ScopedConnection changed;
    int changes = 0;
    std::vector<std::string> asked;
    std::vector<bool> editingWhenTold;
};

// Gives the parameterised test the same fixture, so it runs once for each device.
class PromotionsEditorOn : public PromotionsEditor, public ::testing::WithParamInterface<Device> {};

TEST_P(PromotionsEditorOn, TheDialogueListsTheOrdersPromoCodesWithTheirSavings) {
    const Device& device = GetParam();
    open(device);
    ASSERT_TRUE(editor->isEditing());
    auto shown = rows();
    ASSERT_EQ(shown.size(), 2u) << "the promo codes, not the automatic promotion";
    EXPECT_EQ(shown[0]->descriptionLabel->text(), "Summer prints: 20% off");
    EXPECT_EQ(shown[0]->savingsLabel->text(), "You save $2.50");
    EXPECT_TRUE(shown[0]->removeButton->visible());
    // Typed but never added; it fills the input for the picture and leaves the order as it is.
    type("WINTER2");
    review("promo-code-dialogue", device);
}

INSTANTIATE_TEST_SUITE_P(Devices, PromotionsEditorOn, ::testing::Values(PHONE, TABLET),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// The blanks, tab and line break are stripped before the comparison, so the code matches SUMMER on
// the order. The refusal is local: no request goes out and no wait panel is left showing.
TEST_F(PromotionsEditor, ACodeOnTheOrderIsRefusedAsUsedEvenWithBlanksAroundIt) {
    open();
    type("  SUMMER \t\n");
    add();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(alerts->said, Lines{"show promotionUsed"});
    EXPECT_FALSE(waitPanelShows());
}

// "summer" does not equal "SUMMER" here, so whether it is the same code is left to the backend,
// and the wait notice shows meanwhile.
TEST_F(PromotionsEditor, TheCheckComparesExactlySoAnotherCaseGoesToTheBackend) {
    open();
    type("summer");
    add();
    EXPECT_EQ(asked, std::vector<std::string>{"summer"});
    EXPECT_EQ(alerts->said, Lines{"wait validatingPromoCode"});
}

// All three texts are empty once stripped, so there is neither a request nor a message.
TEST_F(PromotionsEditor, AnEmptyOrBlankCodeDoesNothing) {
    open();
    for (const char* text : {"", "   ", "\t\n"}) {
        type(text);
        add();
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(alerts->said.empty());
}

TEST_F(PromotionsEditor, AConfirmedCodeClosesTheDialogueAndIsAddedBeforePromosChanged) {
    open();
    type("AUTUMN");
    add();
    auto autumn = promotion(9, "Autumn cards: 10% off", "AUTUMN", 1);
    // Drops what was heard while opening and asking, so the exact comparison below covers just the
    // steps set off by the confirmation.
    heard.clear();
    confirm({autumn});
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FALSE(waitPanelShows());
    EXPECT_EQ(heard, (Lines{"addManualPromotion", "orderPromotionUpdated", "promosChanged"}));
    EXPECT_EQ(editingWhenTold, std::vector<bool>{true}) << "the summary is told while the dialogue still edits";
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(account->customer());
    const auto& manual = account->customer()->getManualPromotion();
    EXPECT_NE(std::find(manual.begin(), manual.end(), autumn), manual.end());
}

// The second removeRow(0) takes the winter code, which has moved up. Each removal is sent at once,
// but promosChanged is held back until the dialogue closes and then covers both.
TEST_F(PromotionsEditor, RemovingTwoCodesAndClosingRaisesPromosChangedOnce) {
    open();
    removeRow(0);
    EXPECT_EQ(rows().size(), 1u);
    removeRow(0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "removeManualPromotion"), 2);
    EXPECT_EQ(changes, 0) << "nothing before the dialogue closes";
    editor->dialogue()->dismiss();
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(editor->isEditing());
}

// Typed text alone does not count as a change. The same controller is shown again, so the empty
// input proves that show() resets it, while the order's two codes are listed as before.
TEST_F(PromotionsEditor, ClosingWithoutAChangeRaisesNothingAndTheNextOpeningStartsEmpty) {
    open();
    type("SOMETHING");
    editor->dialogue()->dismiss();
    settle();
    EXPECT_EQ(changes, 0);
    editor->show();
    settle();
    EXPECT_TRUE(editor->isEditing());
    EXPECT_EQ(editor->editor()->promoCodeInput->text(), "");
    EXPECT_EQ(rows().size(), 2u);
}

// A refusal is an answer with an empty list and gives a fixed message; a fault gives the message
// named by the error. The second add() sends the text left from the first attempt, and the last
// check shows that neither outcome clears it.
TEST_F(PromotionsEditor, TheBackendsRefusalAndFaultKeepTheDialogueOpen) {
    open();
    type("NOPE");
    add();
    confirm({});
    EXPECT_TRUE(editor->isEditing());
    EXPECT_EQ(alerts->said, (Lines{"wait validatingPromoCode", "show promotionInvalid"}));
    EXPECT_FALSE(waitPanelShows());
    alerts->said.clear();
    add();
    auto error = std::make_shared<mobile::service::remote::ResponseError>("E42", "serverErrorUnknownError");
    send<PromotionFailureEvent>(PromotionFailureEvent::VALIDATE_PROMOTION_CODE_FAILURE,
                                std::make_shared<mobile::service::remote::ResponseFault>(error, ""));
    EXPECT_TRUE(editor->isEditing());
    EXPECT_EQ(alerts->said, (Lines{"wait validatingPromoCode", "clearWait", "show serverErrorUnknownError"}));
    EXPECT_EQ(editor->editor()->promoCodeInput->text(), "NOPE");
}

TEST_F(PromotionsEditor, RowsWhoseRemovalIsDisabledNeverShowTheRemoveButton) {
    open();
    auto row = rows().at(0);
    row->disableRemoval();
    // The row is filled again with a promotion that is removable, so the button stays hidden only
    // if the row remembers disableRemoval() across updates.
    row->update(::ui::view::AdapterItem(::model::IPromotionPtr(summer)), nullptr);
    EXPECT_FALSE(row->removeButton->visible());
    // An automatic promotion is never removable.
    auto fresh = rows().at(1);
    // This row was never disabled, so here it is the promotion's own flag that hides the button.
    fresh->update(::ui::view::AdapterItem(::model::IPromotionPtr(promotion(3, "Auto", "", 1, true))), nullptr);
    EXPECT_FALSE(fresh->removeButton->visible());
}

}  // namespace
