// The photo editor over a page editor's holder, as the designers' factory
// makes it: the tab table by family, the panels' starting values, Save after
// a reset, in crop mode and after it, the back key, a photo that fails, the
// before picture on tablets; and the review pictures of every panel under
// build/review/{phone,tablet}/page-editing/photo-editor-*.png.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/ReviewPicture.h"
#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/controls/EditControlMobile.h"
#include "mobile/module/product/view/controls/EditHolder.h"
#include "project_designer/events/EditEvent.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/controls/EditControlPresenter.h"
#include "support/TurnUntil.h"
#include "ui/WaitForPictures.h"
#include "ui/animation/UIAnimation.h"

namespace {

using namespace page_editing_test;
using mobile::module::product::view::controls::EditControlMobile;
using mobile::module::product::view::controls::PhotoEditor;
using project_designer::events::EditEvent;
using project_designer::views::containers::holders::BorderHolder;
namespace filters = project_designer::views::containers::filters;

// The editor's three layouts: the phone upright and on its side, and the tablet.
struct EditorLayout {
    review_test::Device device;
    bool landscape;
};
// Tests that loop over these layouts reuse one fixture, so they reset the holder before each
// openOn.
const EditorLayout kEditorLayouts[] = {{review_test::PHONE, false}, {review_test::PHONE, true}, {review_test::TABLET, false}};

// openOn builds a page, takes its first photo holder and hands it to the presenter, which supplies
// the control under test. ready() then waits for the photo, tap() and save() act as the user, and
// the results arrive through the event listeners and the callback: finishes, cancels and modified.
class PhotoEditorTest : public PageEditingTest {
protected:
    // The listeners go before the control they are subscribed to, and the presenter cleans up
    // while control and holder are still held. The base class comes last, since it takes down the
    // surroundings these objects were made in. The presenter is null when a test stopped before
    // openOn had made one.
    void TearDown() override {
        finishes.clear();
        listeners.clear();
        if (presenter) presenter->cleanUp();
        presenter.reset();
        control.reset();
        holder.reset();
        PageEditingTest::TearDown();
    }
    // A page of two photos in `code`'s family; the first holder is edited.
    void openOn(const std::string& code, const review_test::Device& device, bool landscape = false,
                const std::function<void(BorderHolder&)>& prepare = nullptr) {
        // A test may call openOn several times, so the presenter of the previous round is cleaned
        // up before the device is opened again.
        if (presenter) presenter->cleanUp();
        presenter.reset();
        openDevice(device, landscape);
        product(code, 2);
        openEditor(pageOf({1, 2}));
        // The first BorderHolder is taken only while holder is empty. A test that opens a second
        // page must therefore reset holder first, or the editor would be given the holder of the
        // earlier page.
        for (const auto& h : edit.page->pageContainer()->holders())
            if (auto b = std::dynamic_pointer_cast<BorderHolder>(h); b && !holder) holder = b;
        ASSERT_TRUE(holder);
        // prepare runs before editHolder, so its changes to size, photo or filters belong to the
        // state the editor starts from.
        if (prepare) prepare(*holder);
        presenter = designFactory->createEditorPresenter();
        presenter->editHolder(holder, [this] { ++modified; });
        control = std::dynamic_pointer_cast<EditControlMobile>(presenter->editControl());
        ASSERT_TRUE(control) << "the factory gives the application's photo editor";
        // The event is stored as a copy, because the reference is only good during the call.
        // Events of all rounds gather in the same vector, so a test that saves twice clears it in
        // between to find the new one at index 0.
        listeners.push_back(control->subscribe(EditEvent::FINISH, [this](platform::Event& e) {
            finishes.push_back(static_cast<EditEvent&>(e));
        }));
        listeners.push_back(control->subscribe(EditEvent::CANCEL, [this](platform::Event&) { ++cancels; }));
    }
    // A control or preview that does not exist counts as settled, so this can be asked at any
    // time. Otherwise both the running animations and the preview's fitting must have ended.
    bool settled() const {
        if (::ui::animation::UIAnimation::isAnimating()) return false;
        return !control || !control->preview() || !control->preview()->fitting();
    }
    // At least the frame that renders what just changed, then until the
    // slides and fits have ended.
    bool settle(const std::function<bool()>& done = [] { return true; }) {
        // Without these frames a change made just before might not have started its slide yet, and
        // settled() would be true too early.
        frames(2);
        if (!test_support::stepUntil([&] { return done() && settled(); }, [this] { frames(1); })) return false;
        // A slide's end closes the panel and asks the preview to render once more.
        frames(2);
        return test_support::stepUntil([&] { return settled(); }, [this] { frames(1); });
    }
    // This waits for the photo as well as the slides, so it suits only tests whose photo does
    // arrive.
    bool ready() { return settle([this] { return control->holderReady(); }); }
    // Selecting the tab that is already open closes its panel, so the same call opens and closes.
    // A failed ASSERT in here ends this helper and not the calling test.
    void tap(const std::string& tab) {
        control->selectTab(tab);
        ASSERT_TRUE(settle());
    }
    mobile::ui::controls::TabMenu& bar() { return *control->editor()->toolBar; }
    std::string selected() { return bar().selection().isNone() ? "" : bar().selection().value().toString(); }
    // The click is emitted on the button's signal directly, with the button as its sender, so no
    // touch position is needed.
    void save() {
        control->editor()->submitButton->clicked()->emit(control->editor()->submitButton.get());
        ASSERT_TRUE(settle());
    }
    template <class T>
    static bool has(const filters::FilterList& list) {
        return filters::findFilter<T>(list) != nullptr;
    }
    void shoot(const std::string& device, const std::string& name) {
        // The view is settled twice: once so that the panels are in place and have asked for their
        // pictures, and again because pictures that arrive can change what is drawn.
        ASSERT_TRUE(settle());
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        ASSERT_TRUE(settle());
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        const auto folder = std::filesystem::current_path() / "review" / device / "page-editing";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / ("photo-editor-" + name + ".png"));
    }

    std::shared_ptr<project_designer::views::controls::EditControlPresenter> presenter;
    std::shared_ptr<EditControlMobile> control;
    std::shared_ptr<BorderHolder> holder;
    std::vector<EditEvent> finishes;
    std::vector<platform::Subscription> listeners;
    // Counts the calls of the callback given to editHolder. Like cancels, it is not set back by
    // openOn.
    int modified = 0;
    int cancels = 0;
};

// With F and Q the crop panel opens by itself and crop mode is on. With D no tab is selected, but
// the layout mode tab is shown. An empty firstTab stands for that second case in every check
// below.
TEST_F(PhotoEditorTest, TheFamilyDecidesTheTabsAndTheFirstPanel) {
    struct Case {
        std::string code;
        bool layoutModeShown;
        std::string firstTab;
    };
    for (const Case& c : {Case{"F", false, "crop"}, Case{"Q", false, "crop"}, Case{"D", true, ""}}) {
        SCOPED_TRACE(c.code);
        openOn(c.code, review_test::PHONE);
        // This check and the next must come before ready(), which steps frames until the photo is
        // there and the tabs are accepted.
        EXPECT_FALSE(bar().onValidateSelectionChange(::ui::view::AdapterItem("crop")))
            << "tabs are refused until the photo is drawn";
        EXPECT_TRUE(control->editor()->submitButton->disabled());
        ASSERT_TRUE(ready());
        EXPECT_FALSE(control->editor()->submitButton->disabled());
        EXPECT_EQ(bar().getTab("layoutMode")->visible(), c.layoutModeShown);
        EXPECT_EQ(selected(), c.firstTab);
        EXPECT_EQ(control->visiblePanel() != nullptr, !c.firstTab.empty());
        EXPECT_EQ(control->preview()->cropMode, !c.firstTab.empty());
        // Both sides are true or false: for D there is no visible panel, so the left side is false
        // whatever cropControl() returns.
        EXPECT_EQ(control->visiblePanel() && control->visiblePanel() == control->cropControl(), !c.firstTab.empty());
        // Emptied so that the next openOn picks the holder of its own page.
        holder.reset();
    }
}

TEST_F(PhotoEditorTest, EveryToolTabFitsInTheToolBar) {
    for (const EditorLayout& c : kEditorLayouts) {
        SCOPED_TRACE(std::string(c.device.name) + (c.landscape ? " landscape" : ""));
        holder.reset();
        // D is the family that shows the layout mode tab, so all six tabs have to share the bar.
        openOn("D", c.device, c.landscape);
        ASSERT_TRUE(ready());
        // Only the size of the bar is used, as the tabs' frames are measured from the bar's own
        // corner. A tab at x 300 with a width of 60 needs a bar at least 360 wide.
        const auto& box = bar().frame();
        int shown = 0;
        for (const char* name : {PhotoEditor::OPTION_CROP, PhotoEditor::OPTION_CORRECTION, PhotoEditor::OPTION_EFFECTS,
                                 PhotoEditor::OPTION_SHARPNESS, PhotoEditor::OPTION_LAYOUT_MODE, PhotoEditor::OPTION_RESET}) {
            auto* tab = dynamic_cast<::ui::view::View*>(bar().getTab(name));
            ASSERT_TRUE(tab) << name;
            ASSERT_TRUE(tab->visible()) << name;
            ++shown;
            const auto& f = tab->frame();
            EXPECT_GE(f.x(), 0) << name;
            EXPECT_GE(f.y(), 0) << name;
            EXPECT_LE(f.x() + f.width(), box.width()) << name << " reaches past the tool bar";
            EXPECT_LE(f.y() + f.height(), box.height()) << name << " reaches past the tool bar";
        }
        EXPECT_EQ(shown, 6);
    }
}

TEST_F(PhotoEditorTest, APhotoThatNeverArrivesLeavesSaveDisabledAndTheTabsRefused) {
    openOn("F", review_test::PHONE, false, [](BorderHolder& h) {
        // The image data is removed as well as the ID changed, so the editor has no picture at
        // hand and has to wait for a load that does not end.
        h.holderVO()->setImageID(design_review::LOADING);
        h.holderVO()->setImageData(nullptr);
    });
    // settled() is asked here and not ready(), which would wait for a photo that never comes. For
    // the same reason selectTab is called directly below.
    ASSERT_TRUE(settle());
    control->selectTab("correction");
    EXPECT_EQ(control->visiblePanel(), nullptr);
    EXPECT_TRUE(control->editor()->submitButton->disabled());
}

// The cases lie on both sides of a tolerance around square: 0.995 and 1.005 still count as square,
// 0.98 and 1.02 do not. The F case is clearly oblong and still shows no button, so the family
// matters too.
TEST_F(PhotoEditorTest, TheOrientationButtonIsForPrintHoldersThatAreNotSquare) {
    struct Case {
        std::string code;
        double aspect;
        bool shown;
    };
    for (const Case& c : {Case{"D", 1.005, false}, Case{"D", 1.02, true}, Case{"D", 0.98, true}, Case{"D", 0.995, false},
                          Case{"F", 1.5, false}}) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.aspect));
        openOn(c.code, review_test::PHONE, false, [&](BorderHolder& h) {
            // With the height fixed at 180, an aspect of 1.02 gives a width of 183.6 and 1.005
            // gives 180.9. The layout is run afterwards so that the photo is placed in the new
            // frame.
            h.holderVO()->setHeight(180);
            h.holderVO()->setWidth(180 * c.aspect);
            h.holderVO()->layoutInternalHolder();
        });
        ASSERT_TRUE(ready());
        // F opens with the crop panel already showing, and a further tap would close it. Only D
        // needs the tap.
        if (selected() != "crop") tap("crop");
        ASSERT_TRUE(control->cropControl());
        EXPECT_EQ(control->cropControl()->changeCropOrientationButton->visible(), c.shown);
        EXPECT_EQ(control->cropFilterRequired(), c.code == "D");
        holder.reset();
    }
}

TEST_F(PhotoEditorTest, PanelsStartFromTheCopyAndOpeningOneAddsNoFilter) {
    openOn("F", review_test::PHONE);
    ASSERT_TRUE(ready());
    tap("correction");
    auto correction = control->correctionControl();
    ASSERT_TRUE(correction);
    EXPECT_EQ(correction->contrastSlider->value(), 0);
    EXPECT_EQ(correction->brightnessSlider->value(), 0);
    // These limits are compared exactly, not within a tolerance, so the panel has to set the very
    // same literals.
    EXPECT_EQ(correction->contrastSlider->minimum(), -0.3);
    EXPECT_EQ(correction->contrastSlider->maximum(), 0.3);
    EXPECT_EQ(correction->contrastSlider->stepSize(), 0.02);
    EXPECT_EQ(correction->brightnessSlider->minimum(), -100);
    EXPECT_EQ(correction->brightnessSlider->stepSize(), 1);
    tap("correction");  // a second tap closes the panel
    EXPECT_EQ(control->visiblePanel(), nullptr);
    // Opening and closing the panel must not leave a brightness or contrast filter of 0 behind, as
    // that would count as an edit.
    EXPECT_TRUE(control->preview()->holderData()->filters().empty());

    // Changes build filters; the panels show them when opened again.
    tap("correction");
    // From here the changes add up in the preview's copy: going to another tab switches the panel
    // but keeps the filters made so far. Each one is looked up by its type further down.
    correction->brightnessSlider->setValue(40, true);
    correction->contrastSlider->setValue(-0.1, true);
    tap("sharpness");
    control->sharpnessControl()->sharpnessSlider->setValue(2.5, true);
    tap("effects");
    control->effectsControl()->effectsMenu->setSelection("sepia");
    // The signal carries only the menu, not the choice, so the selection has to be set before it
    // is emitted.
    control->effectsControl()->effectsMenu->selectionChanged().emit(control->effectsControl()->effectsMenu.get());
    const auto& list = control->preview()->holderData()->filters();
    ASSERT_TRUE(filters::findFilter<filters::BrightnessVO>(list));
    EXPECT_EQ(filters::findFilter<filters::BrightnessVO>(list)->blue, 40);
    // One channel is read as a sample: the slider's value is expected to arrive unchanged, -0.1
    // here and 40 for the brightness.
    EXPECT_EQ(filters::findFilter<filters::ContrastVO>(list)->green, -0.1);
    EXPECT_EQ(filters::findFilter<filters::SharpnessVO>(list)->sharpness, 2.5);
    ASSERT_TRUE(filters::findFilter<filters::ImageFilterVO>(list));
    EXPECT_EQ(filters::findFilter<filters::ImageFilterVO>(list)->type(), filters::ImageFilterVO::TYPE_SEPIA);
    tap("correction");
    EXPECT_EQ(correction->brightnessSlider->value(), 40);
    EXPECT_EQ(correction->contrastSlider->value(), -0.1);
    tap("effects");
    EXPECT_EQ(control->effectsControl()->effectsMenu->selection().value().toString(), "sepia");
    // Choosing "none" has to remove the effect's filter from the list, not add one that does
    // nothing.
    control->effectsControl()->effectsMenu->setSelection("none");
    control->effectsControl()->effectsMenu->selectionChanged().emit(control->effectsControl()->effectsMenu.get());
    EXPECT_FALSE(has<filters::ImageFilterVO>(control->preview()->holderData()->filters()));
    EXPECT_TRUE(holder->filters().empty()) << "nothing of the page's holder changes before Save";
}

// The holder starts with two filters, brightness and greyscale. After the reset and the choice of
// sepia exactly one may be left, which shows both that the old ones are gone and that the reset is
// not applied again over the later choice.
TEST_F(PhotoEditorTest, SaveAfterResetReturnsNoFiltersAndLaterChoicesStay) {
    openOn("F", review_test::PHONE, false, [](BorderHolder& h) {
        h.applyFilter(std::make_shared<filters::BrightnessVO>(30, 30, 30), false);
        h.applyFilter(filters::ImageFilterVO::GREYSCALE(), false);
    });
    ASSERT_TRUE(ready());
    tap("reset");
    EXPECT_EQ(control->visiblePanel(), nullptr) << "reset closes the crop panel";
    EXPECT_TRUE(control->preview()->holderData()->filters().empty());
    // An effect chosen after the reset reaches Save (the reset is laid out once).
    tap("effects");
    control->effectsControl()->effectsMenu->setSelection("sepia");
    control->effectsControl()->effectsMenu->selectionChanged().emit(control->effectsControl()->effectsMenu.get());
    // The second tap closes the effects panel, so Save is pressed with no panel open.
    tap("effects");
    save();
    ASSERT_EQ(finishes.size(), 1u);
    // The list is a pointer, so it is checked before the lines below look into it.
    ASSERT_TRUE(finishes[0].filters);
    EXPECT_EQ(finishes[0].filters->size(), 1u);
    EXPECT_TRUE(has<filters::ImageFilterVO>(*finishes[0].filters));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(holder->filters().size(), 1u) << "the page's holder takes the edited list";
}

// An empty result must still be handed over as a list. The page's holder then loses the sharpness
// it started with, where a result read as "no change" would have kept it.
TEST_F(PhotoEditorTest, ResetAloneEmptiesTheHoldersFilters) {
    openOn("F", review_test::PHONE, false, [](BorderHolder& h) {
        h.applyFilter(std::make_shared<filters::SharpnessVO>(3), false);
    });
    ASSERT_TRUE(ready());
    tap("reset");
    save();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(finishes[0].filters->empty());
    EXPECT_TRUE(holder->filters().empty());
}

// The case lies in the short time when crop mode is still on but the crop rectangle is already
// gone. Save then has to use the edited holder's frame, since there is no rectangle to read.
TEST_F(PhotoEditorTest, SaveWhileTheCropPanelSlidesOutAfterResetTakesTheEditedHolder) {
    openOn("D", review_test::PHONE);
    ASSERT_TRUE(ready());
    tap("crop");
    ASSERT_TRUE(control->preview()->hasCropRectangle());
    // selectTab is called without tap(), which would wait for the slide to end and so pass over
    // the moment being tested.
    control->selectTab("reset");  // the crop panel starts sliding out, crop mode still on
    ASSERT_TRUE(control->preview()->cropMode);
    EXPECT_FALSE(control->preview()->hasCropRectangle());
    // The frame is noted before the button is pressed, so the later comparison also shows that the
    // press changed nothing.
    const auto frameW = control->preview()->editedHolder()->holderWidth();
    const auto frameH = control->preview()->editedHolder()->holderHeight();
    control->cropControl()->changeCropOrientationButton->clicked()->emit(
        control->cropControl()->changeCropOrientationButton.get());
    EXPECT_FALSE(control->preview()->hasCropRectangle()) << "nothing to turn";
    // Emitted directly and not through save(), so that the event has to arrive at once, before
    // another frame is stepped.
    control->editor()->submitButton->clicked()->emit(control->editor()->submitButton.get());
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].holderDim->width(), frameW);
    EXPECT_EQ(finishes[0].holderDim->height(), frameH);
    EXPECT_GT(finishes[0].internalGraphic->width, 0);
    EXPECT_TRUE(finishes[0].filters->empty());
}

// Save has two sources for its geometry. With the crop panel open it takes the crop view's
// rectangle, and with the panel closed it takes the edited holder's frame. The print covers the
// first and the book page the second.
TEST_F(PhotoEditorTest, SaveInCropModeReturnsTheCropViewsGeometryAndAfterItTheEditedHolders) {
    // A print turned by 90 degrees, saved with the crop panel open.
    openOn("D", review_test::TABLET);
    ASSERT_TRUE(ready());
    tap("crop");
    auto crop = control->preview()->cropHolder();
    ASSERT_TRUE(crop && crop->geometry() && crop->geometry()->crop());
    // The rectangle is copied by value, because the rotation changes the one the geometry points
    // to.
    const auto before = *crop->geometry()->crop();
    control->cropControl()->rotateRightButton->clicked()->emit(control->cropControl()->rotateRightButton.get());
    const auto turned = *crop->geometry()->crop();
    // A print's width and height change places: 160 by 120 would become 120 by 160, so the new
    // ratio of 0.75 equals the old height divided by the old width.
    EXPECT_NEAR(turned.width / turned.height, before.height / before.width, 1e-6) << "a print's rectangle turns";
    save();
    ASSERT_EQ(finishes.size(), 1u);
    // The saved size is compared exactly, as the rectangle should be passed on without another
    // calculation.
    EXPECT_EQ(finishes[0].holderDim->width(), turned.width);
    EXPECT_EQ(finishes[0].holderDim->height(), turned.height);
    EXPECT_EQ(finishes[0].internalGraphic->rotation, 90);
    EXPECT_TRUE(has<filters::CropVO>(*finishes[0].filters)) << "a print opened in crop mode records its crop";

    // A book page: the crop panel closed first, the edited holder's geometry.
    finishes.clear();
    holder.reset();
    openOn("F", review_test::TABLET);
    ASSERT_TRUE(ready());
    ASSERT_EQ(selected(), "crop");
    auto bookCrop = control->preview()->cropHolder();
    ASSERT_TRUE(bookCrop);
    const auto shape = *bookCrop->geometry()->crop();
    control->cropControl()->rotateRightButton->clicked()->emit(control->cropControl()->rotateRightButton.get());
    EXPECT_NEAR(bookCrop->geometry()->crop()->width / bookCrop->geometry()->crop()->height, shape.width / shape.height,
                1e-6)
        << "a book's rectangle keeps its shape";
    // The crop tab was selected by itself here, so this tap closes it and the rotation passes to
    // the edited holder.
    tap("crop");
    // These values are read before Save, while the preview still shows the edited state.
    const auto edited = control->preview()->editedHolder()->getInternalGraphic();
    const auto frameW = control->preview()->editedHolder()->holderWidth();
    save();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].internalGraphic->rotation, 90);
    EXPECT_EQ(finishes[0].internalGraphic->width, edited.width);
    EXPECT_EQ(finishes[0].holderDim->width(), frameW);
    EXPECT_FALSE(has<filters::CropVO>(*finishes[0].filters)) << "only prints record the crop";
}

// The layout mode tab is a switch: the first tap adds the AutoFitVO filter, disables the crop tab
// and closes its panel, and the second undoes the filter and enables cropping again.
TEST_F(PhotoEditorTest, FitModeOnAPrintSwitchesTheCropTabAndNeverTakesTheCropRectangle) {
    openOn("D", review_test::PHONE);
    ASSERT_TRUE(ready());
    auto* layoutTab = bar().getTab("layoutMode");
    auto* cropTab = bar().getTab("crop");
    ASSERT_TRUE(control->preview()->holderData()->isImageCropped());
    EXPECT_FALSE(layoutTab->disabled()) << "a cropped photo may be fitted";
    // The crop panel is opened first, so that fitting is switched on out of crop mode and has to
    // close that panel itself.
    tap("crop");
    tap("layoutMode");
    EXPECT_TRUE(has<filters::AutoFitVO>(control->preview()->holderData()->filters()));
    EXPECT_TRUE(cropTab->disabled());
    EXPECT_FALSE(layoutTab->disabled());
    EXPECT_EQ(control->visiblePanel(), nullptr);
    const auto fitted = control->preview()->editedHolder()->getInternalGraphic();
    // The small allowance covers rounding, since a fitted photo may be exactly as wide as its
    // frame.
    EXPECT_LE(fitted.width, control->preview()->editedHolder()->holderWidth() + 1e-6) << "the whole photo inside";
    tap("layoutMode");
    EXPECT_FALSE(has<filters::AutoFitVO>(control->preview()->holderData()->filters()));
    EXPECT_FALSE(cropTab->disabled());

    // Not cropped in fill mode: nothing to switch.
    holder.reset();
    openOn("D", review_test::PHONE, false, [](BorderHolder& h) {
        // Frame and photo are both 300 by 200. With the same 3:2 shape, filling the frame cuts
        // nothing off, so fitting would look the same.
        h.holderVO()->setWidth(300);
        h.holderVO()->setHeight(200);
        h.holderVO()->setImageWidth(300);
        h.holderVO()->setImageHeight(200);
        h.holderVO()->layoutInternalHolder();
    });
    ASSERT_TRUE(ready());
    if (!control->preview()->holderData()->isImageCropped()) {
        EXPECT_TRUE(bar().getTab("layoutMode")->disabled());
    }
}

// The before picture is tied to the panels and not to the editor: it is missing when the editor
// opens, appears with the first panel on a tablet, and goes when the last panel closes. A phone
// has none throughout.
TEST_F(PhotoEditorTest, TheBeforePictureIsATabletsAndLivesWhileAPanelIsOpen) {
    for (const auto& device : {review_test::PHONE, review_test::TABLET}) {
        SCOPED_TRACE(device.name);
        holder.reset();
        openOn("D", device);
        ASSERT_TRUE(ready());
        EXPECT_EQ(control->preview()->beforePicture(), nullptr);
        tap("correction");
        const bool tablet = device.name == std::string("tablet");
        EXPECT_EQ(control->preview()->beforePicture() != nullptr, tablet);
        // The first tap moves from correction to sharpness, and the second closes sharpness and
        // with it the last open panel.
        tap("sharpness");
        tap("sharpness");
        EXPECT_EQ(control->preview()->beforePicture(), nullptr) << "closing the last panel drops it";
        // A fitted print's picture carries the highlight.
        if (tablet) {
            // Fitting is switched on before a panel is opened, so the before picture is made for a
            // print that is already fitted.
            tap("layoutMode");
            tap("effects");
            ASSERT_TRUE(control->preview()->beforePicture());
            EXPECT_FALSE(control->preview()->beforePicture()->filters().empty());
        }
    }
}

// Leaving this way is silent: neither FINISH nor CANCEL is sent and the callback is not called, so
// the change to the sharpness is simply lost.
TEST_F(PhotoEditorTest, TheBackKeyLeavesTheHolderAndTheNextEditStartsAfresh) {
    openOn("F", review_test::PHONE);
    ASSERT_TRUE(ready());
    tap("sharpness");
    control->sharpnessControl()->sharpnessSlider->setValue(4, true);
    control->dialogue()->dismiss();  // as the back key does
    // The control has to be hidden as well as settled, because the dialogue is still closing when
    // dismiss() returns.
    ASSERT_TRUE(settle([this] { return !control->isVisible(); }));
    EXPECT_TRUE(finishes.empty());
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(holder->filters().empty());
    EXPECT_EQ(modified, 0);
    // The same presenter, control and holder are used again here, without openOn, so that anything
    // left over from the first edit would show up.
    presenter->editHolder(holder, [this] { ++modified; });
    ASSERT_TRUE(ready());
    EXPECT_TRUE(control->preview()->holderData()->filters().empty()) << "a fresh copy";
    EXPECT_EQ(selected(), "crop") << "no tab left selected but the automatic crop";
}

// The editor reports the failure first and leaves only when the alert is closed, which the test
// does by calling the stored close callback.
TEST_F(PhotoEditorTest, APhotoThatFailsIsReportedAndCancels) {
    openOn("F", review_test::PHONE, false, [](BorderHolder& h) {
        h.holderVO()->setImageID(design_review::MISSING);
        h.holderVO()->setImageData(nullptr);
    });
    // Waiting for the alert replaces ready(), as a photo that fails never makes the holder ready.
    ASSERT_TRUE(settle([this] { return !alerts->shown.empty(); }));
    EXPECT_EQ(alerts->shown.back(), "|thereWasAProblemLoadingYourPhoto|close");
    EXPECT_TRUE(control->editor()->submitButton->disabled());
    ASSERT_TRUE(alerts->close);
    alerts->close();
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(control->isVisible());
}

// The effects panel: the chosen effect's button is framed by its indicator
// in the window's picture, the others are not.
TEST_F(PhotoEditorTest, TheChosenEffectIsMarkedInThePicture) {
    for (const review_test::Device& device : {review_test::PHONE, review_test::TABLET}) {
        SCOPED_TRACE(device.name);
        holder.reset();
        openOn("D", device);
        ASSERT_TRUE(ready());
        tap("effects");
        auto& menu = *control->effectsControl()->effectsMenu;
        menu.setSelection("sepia");
        menu.selectionChanged().emit(&menu);
        ASSERT_TRUE(settle());
        // The effect buttons show pictures of their own, so they must have arrived before the
        // colours are read.
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        ASSERT_TRUE(settle());
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        // The colours along the bottom edge of each button, where its indicator is.
        auto edge = [&](const char* effect) {
            auto* tab = dynamic_cast<::ui::view::View*>(menu.getTab(std::string(effect)));
            auto shown = tab ? tab->renderedView() : nullptr;
            // EXPECT is used and not ASSERT, because ASSERT returns without a value and this
            // lambda returns one. The check below then leaves early with an empty set.
            EXPECT_TRUE(shown) << effect;
            std::set<uint32_t> colours;
            if (!shown) return colours;
            // The bounds are taken relative to the stage, so that they fit the pixels of the
            // snapshot.
            const auto box = shown->getBounds(stage.get());
            // For a button at y 100 with a height of 50 this is row 148, the last but one. Three
            // pixels are left out at each end of the row to stay clear of the sides.
            const int y = static_cast<int>(box.y + box.height) - 2;
            for (int x = static_cast<int>(box.x) + 3; x < static_cast<int>(box.x + box.width) - 3; ++x)
                colours.insert(picture->getPixel32(x, y) & 0xFFFFFF);
            return colours;
        };
        const auto sepia = edge("sepia"), none = edge("none"), grey = edge("greyscale");
        EXPECT_EQ(sepia.size(), 1u) << "one colour along the chosen button's indicator";
        // The other buttons may have several colours on this row. It is enough that their sets
        // differ from that of the chosen one.
        EXPECT_NE(sepia, none);
        EXPECT_NE(sepia, grey);
    }
}

// The tool bar marks the chosen tool in the window's picture, in each layout:
// away from its icon (its background, a bar along an edge), the chosen tab
// differs from the others.
TEST_F(PhotoEditorTest, TheChosenToolIsMarkedInThePicture) {
    for (const EditorLayout& c : kEditorLayouts) {
        SCOPED_TRACE(std::string(c.device.name) + (c.landscape ? " landscape" : ""));
        holder.reset();
        openOn("D", c.device, c.landscape);
        ASSERT_TRUE(ready());
        tap("correction");
        ASSERT_EQ(selected(), "correction");
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        ASSERT_TRUE(settle());
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        // The colours of a tab clear of its icon: inside its top left corner
        // and along the middle of each edge, where a selection bar would lie.
        auto marks = [&](const char* tool) {
            auto* tab = dynamic_cast<::ui::view::View*>(bar().getTab(tool));
            auto shown = tab ? tab->renderedView() : nullptr;
            EXPECT_TRUE(shown) << tool;
            std::vector<uint32_t> colours;
            if (!shown) return colours;
            const auto box = shown->getBounds(stage.get());
            const int x = static_cast<int>(box.x), y = static_cast<int>(box.y);
            const int w = static_cast<int>(box.width), h = static_cast<int>(box.height);
            // All four edges are sampled, so the test does not depend on which side a layout puts
            // its bar. For a tab of 60 by 40 at the origin the points are (3, 3), (30, 1), (30,
            // 38), (1, 20) and (58, 20).
            for (const auto& [px, py] : {std::pair{x + 3, y + 3}, std::pair{x + w / 2, y + 1}, std::pair{x + w / 2, y + h - 2},
                                         std::pair{x + 1, y + h / 2}, std::pair{x + w - 2, y + h / 2}})
                colours.push_back(picture->getPixel32(px, py) & 0xFFFFFF);
            // The order of the points is kept, so two tabs are compared point by point and not
            // merely by which colours occur.
            return colours;
        };
        const auto chosen = marks("correction");
        EXPECT_NE(chosen, marks("crop")) << "the chosen tool looks like the others";
        EXPECT_NE(chosen, marks("sharpness")) << "the chosen tool looks like the others";
        // Two tabs that are not chosen must match. This shows that the points miss the icons and
        // that the differences above come from the selection alone.
        EXPECT_EQ(marks("crop"), marks("sharpness"));
    }
}

TEST_F(PhotoEditorTest, ReviewPictures) {
    struct Shot {
        review_test::Device device;
        bool landscape;
        std::string name;
    };
    // Both phone layouts write to the same folder. The prefix "landscape-" keeps the second from
    // overwriting the pictures of the first.
    for (const Shot& s : {Shot{review_test::PHONE, false, "phone"}, Shot{review_test::PHONE, true, "phone"},
                          Shot{review_test::TABLET, false, "tablet"}}) {
        const std::string prefix = s.landscape ? "landscape-" : "";
        holder.reset();
        openOn("D", s.device, s.landscape);
        ASSERT_TRUE(ready());
        shoot(s.name, prefix + "opened");
        // A print opens without a panel, so the picture above shows the bare editor and the crop
        // panel needs this tap.
        tap("crop");
        shoot(s.name, prefix + "crop");
        control->cropControl()->rotateRightButton->clicked()->emit(control->cropControl()->rotateRightButton.get());
        shoot(s.name, prefix + "crop-turned");
        // Turned back, so that the panels' pictures show the photo as the
        // before picture does, with their change alone.
        control->cropControl()->rotateLeftButton->clicked()->emit(control->cropControl()->rotateLeftButton.get());
        tap("correction");
        // Filters stay when the panel changes, so this brightness is also in the pictures taken
        // after it, as is the sepia chosen next.
        control->correctionControl()->brightnessSlider->setValue(30, true);
        shoot(s.name, prefix + "correction");
        tap("effects");
        control->effectsControl()->effectsMenu->setSelection("sepia");
        control->effectsControl()->effectsMenu->selectionChanged().emit(control->effectsControl()->effectsMenu.get());
        shoot(s.name, prefix + "effects");
        tap("sharpness");
        shoot(s.name, prefix + "sharpness");
        // Closes the sharpness panel, so that the last picture shows the fitted print with no
        // panel open.
        tap("sharpness");
        tap("layoutMode");
        shoot(s.name, prefix + "fitted");
    }
}

}  // namespace
