/*
 * Runs the text editor's dialogue from opening to answer on a test stage and checks what reaches
 * the edited element. A holder is built by the counting factory, the editor opens on it, the test
 * may type into the input, and the dialogue is dismissed with an option. The outcome is read from
 * the stored text, the number of change reports and the number of renderings requested. The
 * fixture owns the controller, the factory and the holders, and they have to be released before
 * the base fixture is torn down.
 */
#include "support/ReviewPicture.h"
#include "mobile/module/product/view/controls/TextEditorController.h"

#include <gtest/gtest.h>

#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "platform/display/ImageCodec.h"
#include "ui/TextTestSupport.h"
#include "ui/view/TextView.h"
#include "project_designer/views/containers/SVGTSpan.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"

namespace {

using mobile::module::product::view::controls::TextEditorController;
using mobile::ui::dialogues::PromptOption;
using project_designer::views::containers::SVGTextVO;
using project_designer::views::containers::holders::SVGTextHolder;

// Counts the renderings a redrawn holder asks for.
class CountingRenderer : public project_designer::views::containers::holders::ISVGTextRenderer {
public:
    // The completion handler is not called, so a rendering never finishes here; only the request
    // is counted.
    void renderText(const std::shared_ptr<SVGTextVO>&, OnComplete) override { ++renderings; }
    void cancelRendering(const std::shared_ptr<SVGTextVO>&) override {}
    int renderings = 0;
};

class CountingFactory : public design_binding_test::MobileProjectDesignerComponentFactory {
public:
    using MobileProjectDesignerComponentFactory::MobileProjectDesignerComponentFactory;
    std::shared_ptr<project_designer::views::containers::holders::ISVGTextRenderer> createSVGTextRenderer() override {
        return renderer;
    }
    // One renderer serves every holder of this factory, so its count runs on across holders. Tests
    // compare the count before and after an edit, not the total.
    std::shared_ptr<CountingRenderer> renderer = std::make_shared<CountingRenderer>();
};

class TextEditorControllerTest : public design_binding_test::DesignBindingTest {
protected:
    // The default height of 20 lies below 1.9 x 12 = 22.8, so a holder gets the single-line input
    // unless a test passes more. The holder is also kept in the list that TearDown cleans up.
    std::shared_ptr<SVGTextHolder> holderOf(const std::string& text, const std::string& defaultText, double height = 20) {
        auto vo = std::make_shared<SVGTextVO>(true);
        vo->setWidth(200);
        vo->setHeight(height);
        vo->text = text;
        vo->defaultText = defaultText;
        vo->label = "Name";
        auto holder = std::dynamic_pointer_cast<SVGTextHolder>(designFactory->createPageHolder(vo));
        holders.push_back(holder);
        return holder;
    }
    // Opens the editor, types (unless none) and answers with the option.
    void editAndAnswer(const std::shared_ptr<SVGTextHolder>& holder, std::optional<std::string> typed,
                       const mobile::ui::dialogues::PromptOptionPtr& option) {
        editor().edit(holder, [this] { ++modified; });
        frames(4);
        // A failed assertion leaves only this helper, not the calling test, which then goes on
        // with the old value of opened.
        ASSERT_TRUE(editor().dialogue() && editor().input());
        // Read before anything is typed, so that it holds what the editor itself put into the
        // input.
        opened = editor().input()->text();
        // No value means the input is left untouched; an empty string is a real entry that clears
        // it.
        if (typed) editor().input()->setText(*typed);
        // A null option becomes an empty item, which is how the test for the back key closes the
        // dialogue without choosing save or cancel.
        editor().dialogue()->dismissWithData(option ? ::ui::view::AdapterItem(option) : ::ui::view::AdapterItem());
        frames(20);
    }
    void TearDown() override {
        // The controller goes first, while the holders it may have edited still exist. Then the
        // holders are cleaned up, then their factory goes, and the base fixture comes last because
        // it supplies the injector and inflater used here.
        made.reset();
        for (auto& h : holders) h->cleanUp();
        holders.clear();
        designFactory.reset();
        DesignBindingTest::TearDown();
    }
    void SetUp() override {
        // The base has to run first: the factory below takes its injector and inflater.
        DesignBindingTest::SetUp();
        designFactory = std::make_shared<CountingFactory>(injector);
        designFactory->setInflater(inflater);
    }
    std::shared_ptr<CountingFactory> designFactory;
    std::unique_ptr<TextEditorController> made;
    TextEditorController& editor() {
        // Made on first use with the inflater of that moment. After a reset of made, the next call
        // therefore builds a controller for the current screen.
        if (!made) made = std::make_unique<TextEditorController>(inflater);
        return *made;
    }
    std::vector<std::shared_ptr<SVGTextHolder>> holders;
    std::string opened;
    int modified = 0;
};

TEST_F(TextEditorControllerTest, SaveWritesAChangedTextRedrawsAndReportsElseNothingChanges) {
    struct Row {
        const char* what;
        const char* text;
        const char* defaultText;
        std::optional<std::string> typed;
        bool save;
        const char* opens;
        const char* stored;
        bool changes;
    };
    // Each row names the stored text, the default, the typing and the answer, then what is
    // expected. In the third, "Anna" is cleared and saved: the input opens with "Anna", a single
    // space is stored, and one change and one rendering follow. In the last, "Bo" is typed but
    // cancelled, so "Anna" stays and nothing is reported.
    const Row rows[] = {
        {"never filled, saved untouched", "", "Your name", std::nullopt, true, "Your name", "Your name", true},
        {"never filled without a default", "", "", std::nullopt, true, "", " ", true},
        {"cleared and saved", "Anna", "Your name", std::string(""), true, "Anna", " ", true},
        {"a cleared text opens empty", " ", "Your name", std::string("Bo"), true, "", "Bo", true},
        {"unchanged", "Anna", "", std::nullopt, true, "Anna", "Anna", false},
        {"cancelled", "Anna", "", std::string("Bo"), false, "Anna", "Anna", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto holder = holderOf(r.text, r.defaultText);
        // Every element gets a span, so that a save which drops the spans can be told from an edit
        // that leaves them alone.
        holder->textVO()->addTSpan(std::make_shared<project_designer::views::containers::SVGTSpan>());
        // Taken after the holder exists, so renderings asked for while building it do not count
        // towards the edit.
        const int before = designFactory->renderer->renderings;
        modified = 0;
        editAndAnswer(holder, r.typed, r.save ? PromptOption::SAVE : PromptOption::CANCEL);
        EXPECT_EQ(opened, r.opens);
        EXPECT_EQ(holder->textVO()->text, r.stored);
        EXPECT_EQ(modified, r.changes ? 1 : 0);
        EXPECT_EQ(designFactory->renderer->renderings - before, r.changes ? 1 : 0);
        EXPECT_EQ(holder->textVO()->tspans().empty(), r.changes) << "spans dropped only by a save";
        EXPECT_FALSE(editor().dialogue()) << "the edit ends with the dialogue";
    }
}

TEST_F(TextEditorControllerTest, TheBackKeyLeavesTheElementAlone) {
    auto holder = holderOf("Anna", "");
    editAndAnswer(holder, std::string("Bo"), nullptr);
    EXPECT_EQ(holder->textVO()->text, "Anna");
    EXPECT_EQ(modified, 0);
}

TEST_F(TextEditorControllerTest, TallElementsGetTheMultiLineInput) {
    // The first height is exactly the limit of 22.8 and must still give one line; the second,
    // 23.8, is above it.
    for (double height : {12 * 1.9, 12 * 1.9 + 1}) {
        auto holder = holderOf("Anna", "", height);
        // No change callback is needed, because both edits end with cancel, which reports nothing.
        editor().edit(holder, nullptr);
        frames(4);
        ASSERT_TRUE(editor().input());
        EXPECT_EQ(editor().input()->multiline, height > 12 * 1.9) << height;
        editor().dialogue()->dismissWithData(::ui::view::AdapterItem(PromptOption::CANCEL));
        frames(20);
    }
}

// The dialogue in both forms, phone and tablet, to
// build/review/{phone,tablet}/page-editing/text-editor-{single,multi}-line.png.
TEST_F(TextEditorControllerTest, ReviewPicturesOfBothForms) {
    for (const auto* device : {&review_test::PHONE, &review_test::TABLET}) {
        // Controller and holders belong to the previous screen and are released before reopen sets
        // up the next one. The factory is made again afterwards, so that it works with the
        // fixture's current injector and inflater.
        made.reset();
        for (auto& h : holders) h->cleanUp();
        holders.clear();
        reopen(device->inches, device->small, device->large);
        designFactory = std::make_shared<CountingFactory>(injector);
        designFactory->setInflater(inflater);
        auto texts = std::make_shared<ui_test::FakeLocaleResolver>();
        // Gives the title and the two buttons readable words. The resolver is shared by all text
        // views, so it is taken away again after each device.
        texts->texts = {{"templateEditTextTitle", "Edit text"}, {"genericCancel", "Cancel"}, {"genericSave", "Save"}};
        ::ui::view::TextView::setLocaleResolver(texts);
        // The heights lie on both sides of the 22.8 limit. The 30 used below only tells the two
        // apart, to choose the text and the file name.
        for (double height : {20.0, 60.0}) {
            auto holder = holderOf(height > 30 ? "Happy birthday, dear Anna, with love from all of us at number nine" : "Anna", "", height);
            editor().edit(holder, nullptr);
            frames(30);
            // The focused input stays below the dialogue's title and as wide
            // as the dialogue less its padding.
            auto* box = dynamic_cast<mobile::ui::dialogues::AlertContent*>(editor().dialogue()->containerView());
            ASSERT_TRUE(box && box->titleView);
            const auto title = box->titleView->renderedView()->getBounds(stage.get());
            const auto input = editor().input()->renderedView()->getBounds(stage.get());
            const auto whole = box->renderedView()->getBounds(stage.get());
            // Half a pixel of overlap is allowed for rounding in the layout.
            EXPECT_LE(title.bottom(), input.top() + 0.5) << device->name << " " << height << ": the title above the input";
            EXPECT_GE(input.width, whole.width * 0.8) << device->name << " " << height << ": the input across the dialogue";
            auto picture = stage->snapshot();
            ASSERT_TRUE(picture);
            const auto folder = std::filesystem::current_path() / "review" / device->name / "page-editing";
            std::filesystem::create_directories(folder);
            const std::string name = height > 30 ? "text-editor-multi-line" : "text-editor-single-line";
            test_support::writeReviewPicture(*picture, folder / (name + ".png"));
            editor().dialogue()->dismissWithData(::ui::view::AdapterItem(PromptOption::CANCEL));
            frames(20);
        }
        ::ui::view::TextView::setLocaleResolver(nullptr);
    }
}

}  // namespace
