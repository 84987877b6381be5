/*
 * Opens the style form on a phone and a tablet from a list of fields and checks the controls by
 * walking the views that are visible. Typed text stays in its control until submit stores it in
 * the item. With a dynamic preview, submit then validates through the preview service, and the
 * flow continues only once the backend has delivered the first page; a form without fields
 * continues at once. ScreenFlow::continued records each continuation, and the recorded backend
 * shows which calls were made on the way.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <pugixml.hpp>

#include "mobile/module/product/view/fairy/FairyPreviewFixture.h"
#include "mobile/module/product/view/fairy/FairyPreviewService.h"
#include "mobile/module/product/view/fairy/FairyStyleController.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/ui/input/RadioGroupField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::product {
namespace {

using model::domain::FairyStyleField;
using test::PreviewBackend;
using test::ScreenFlow;
using test::styleField;

// Collects the views of type V depth first, a parent before its children, so the results follow
// the order of the child lists. A match is searched further, as it may contain others.
template <class V>
void viewsUnder(const ::ui::view::ViewPtr& view, std::vector<std::shared_ptr<V>>& found) {
    // A hidden view ends its whole branch, so controls inside a hidden container are not counted
    // even if they are visible themselves.
    if (!view || !view->visible()) return;
    if (auto hit = std::dynamic_pointer_cast<V>(view)) found.push_back(hit);
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i) viewsUnder(container->getViewAt(i), found);
}

class FairyStyleFormTest : public test::FairyScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // The alerts have to be mapped between composing and opening, so that the screen finds the
    // recorder when it is created. The result can be null, which the tests check before using it.
    std::shared_ptr<FairyStyleController> openForm(std::vector<model::domain::FairyStyleFieldPtr> fields) {
        composeWithStyle(GetParam(), std::move(fields));
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        auto screen = open<FairyStyleController>("FairyStyleController");
        loadPictures();
        return screen;
    }
    // Looks only below the fields container, so buttons elsewhere on the screen do not change the
    // counts. The screen and its content must exist.
    template <class V>
    std::vector<std::shared_ptr<V>> shown(const std::shared_ptr<FairyStyleController>& screen) {
        std::vector<std::shared_ptr<V>> found;
        viewsUnder(screen->content()->fieldsContainer, found);
        return found;
    }
    // Returns after 1000 rounds even if the condition never came true, so the caller has to check
    // the result itself.
    void drain(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            platform::drainBackgroundWorker();
            platform::FrameLoop::main().turn(false);
        }
    }
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
};

TEST_P(FairyStyleFormTest, TheFieldsAreBuiltInTheStylesOrderWithOnePreviewButton) {
    auto two = styleField(3, FairyStyleField::TYPE_RADIOGROUP, "Hair", "hair", false, {{"dark", "Dark"}, {"fair", "Fair"}});
    auto three = styleField(4, FairyStyleField::TYPE_RADIOGROUP, "Eyes", "eyes", false,
                            {{"blue", "Blue"}, {"green", "Green"}, {"brown", "Brown"}});
    // Only this group gets a default, set before the form is built; the other must therefore start
    // with nothing chosen.
    three->defaultValue = "green";
    auto screen = openForm({styleField(1, FairyStyleField::TYPE_HEADING, "Your hero"), styleField(2, FairyStyleField::TYPE_TEXTINPUT, "Name", "childName", true),
                            two, three, styleField(5, FairyStyleField::TYPE_COMBOBOX, "Town", "town", false, {{"oslo", "Oslo"}, {"rome", "Rome"}}),
                            styleField(6, FairyStyleField::TYPE_DYNAMICPREVIEW, "See the book"),
                            styleField(7, FairyStyleField::TYPE_DYNAMICPREVIEW, "Again")});
    ASSERT_TRUE(screen && screen->content());
    EXPECT_TRUE(screen->hasDynamicPreview());
    EXPECT_EQ(shown<FairyButton>(screen).size(), 1u) << "a second preview field shows nothing";
    auto groups = shown<mobile::ui::input::RadioGroupField>(screen);
    // Groups come in field order: index 0 is "Hair" with two options, index 1 is "Eyes" with
    // three.
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_TRUE(groups[1]->chosen());
    EXPECT_EQ(groups[1]->value().value_or(""), "green");
    EXPECT_FALSE(groups[0]->chosen());
    // Two options lie side by side, three one below the other.
    EXPECT_EQ(groups[0]->radioContainer->getViewAt(0)->frame().y(), groups[0]->radioContainer->getViewAt(1)->frame().y());
    EXPECT_LT(groups[1]->radioContainer->getViewAt(0)->frame().y(), groups[1]->radioContainer->getViewAt(1)->frame().y());
    writeCatalogueReview("style-form");
}

// The form previews through the service the injector gives it, so an edition
// that maps its own preview service has it used.
TEST_P(FairyStyleFormTest, TheFormPreviewsThroughTheServiceTheInjectorGives) {
    // Composes by hand instead of using openForm, because the service must be mapped after
    // composing and before the screen opens.
    composeWithStyle(GetParam(), {styleField(1, FairyStyleField::TYPE_DYNAMICPREVIEW, "See the book")});
    injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
    auto mapped = std::make_shared<FairyPreviewService>(*injector);
    injector->mapValue(mapped);
    auto screen = open<FairyStyleController>("FairyStyleController");
    ASSERT_TRUE(screen);
    // Comparing shared pointers compares addresses, so an equal but separate service would fail
    // here.
    EXPECT_EQ(screen->previewService(), mapped);
}

TEST_P(FairyStyleFormTest, AStyleWithoutFieldsIsSavedAtOnceWithoutAnyCall) {
    auto screen = openForm({});
    ASSERT_TRUE(screen);
    screen->submit();
    // No frame is turned after submit: the flow has continued before the call returns.
    EXPECT_EQ(ScreenFlow::continued.size(), 1u);
    EXPECT_TRUE(backend->calls.empty());
}

TEST_P(FairyStyleFormTest, AStaticPreviewButtonShowsOnlyWithoutADynamicOne) {
    style->previewLabel = "Look inside";
    style->previewUrl = "https://127.0.0.1/look-inside.html";
    auto screen = openForm({styleField(1, FairyStyleField::TYPE_TEXTINPUT, "Name", "childName")});
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->hasDynamicPreview());
    auto buttons = shown<FairyButton>(screen);
    // The form has no dynamic preview field, so the single button must be the static one, which
    // its label confirms.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->labelView->text(), "Look inside");
}

TEST_P(FairyStyleFormTest, ARequiredChoiceMatchingNoOptionStopsTheSubmit) {
    auto town = styleField(5, FairyStyleField::TYPE_COMBOBOX, "Town", "town", true, {{"oslo", "Oslo"}, {"rome", "Rome"}});
    // "paris" is neither "oslo" nor "rome". The select must stay without a value and not fall back
    // to the first option; otherwise the required check would pass with a town nobody chose.
    town->defaultValue = "paris";
    auto screen = openForm({town});
    ASSERT_TRUE(screen);
    auto selects = shown<mobile::ui::input::SelectField>(screen);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_FALSE(selects[0]->value());
    screen->submit();
    EXPECT_TRUE(ScreenFlow::continued.empty());
    // The refusal is shown on the field itself.
    EXPECT_TRUE(selects[0]->isShowingError());
}

TEST_P(FairyStyleFormTest, TypedTextIsStoredOnSubmitAndTheBackendsFirstPageValidatesTheItem) {
    auto name = styleField(2, FairyStyleField::TYPE_TEXTINPUT, "Name", "childName", true);
    auto screen = openForm({name, styleField(6, FairyStyleField::TYPE_DYNAMICPREVIEW, "See the book")});
    ASSERT_TRUE(screen);
    auto texts = shown<mobile::ui::input::TextInputField>(screen);
    ASSERT_EQ(texts.size(), 1u);
    texts[0]->textInput->setText("Ada");
    // The stored value is still empty here although the control already shows "Ada"; only submit
    // carries the text over.
    EXPECT_EQ(value(name), "") << "typing stores nothing";
    EXPECT_TRUE(backend->calls.empty());
    screen->submit();
    EXPECT_EQ(value(name), "Ada");
    EXPECT_TRUE(item->isChanged());
    // Asserted, not just expected, because the next line reads the first call and would run past
    // the end of an empty list.
    ASSERT_FALSE(backend->calls.empty());
    EXPECT_EQ(backend->calls[0].method, "getPreviewParams");
    backend->answer(0, PreviewBackend::pages(1));
    ASSERT_EQ(backend->calls.size(), 2u);
    // The picture has been asked for but not delivered, so the item is not validated yet and the
    // flow has to wait.
    EXPECT_TRUE(ScreenFlow::continued.empty());
    backend->answer(1, PreviewBackend::picture());
    // The picture passes through the worker and the frame loop, so the flow continues some turns
    // after the answer.
    drain([] { return !ScreenFlow::continued.empty(); });
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    ASSERT_TRUE(item->moduleDataXML());
    std::ostringstream xml;
    item->moduleDataXML()->save(xml);
    // Searches the saved XML as plain text: it proves that the typed name reached the item's data,
    // but not in which element it stands.
    EXPECT_NE(xml.str().find("Ada"), std::string::npos) << xml.str();
}

// Each test in the suite runs once per device, and the device's name marks the run in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Devices, FairyStyleFormTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
