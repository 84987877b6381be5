#include "project_designer/views/containers/holders/SVGTextHolder.h"

#include <gtest/gtest.h>

#include "platform/text/TextField.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/PageFixtures.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;

// A renderer that answers later, when the test says so.
class LaterRenderer : public ISVGTextRenderer {
public:
    // Requests are kept in the order they arrive, so the index given to answer is the number of
    // the request, counted from 0.
    void renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete done) override {
        pending.push_back({text, std::move(done)});
    }
    // Cancelling is merely counted and the request stays in the list, which lets a test deliver an
    // answer that was already withdrawn.
    void cancelRendering(const std::shared_ptr<SVGTextVO>&) override { ++cancelled; }
    void answer(size_t i, platform::DisplayObjectPtr display) { pending.at(i).second(std::move(display)); }
    std::vector<std::pair<std::shared_ptr<SVGTextVO>, OnComplete>> pending;
    int cancelled = 0;
};

// The default text is set as well, so an empty text still has something to show.
std::shared_ptr<SVGTextVO> editable(double w, double h, const std::string& text = "") {
    auto vo = std::make_shared<SVGTextVO>(true);
    vo->setWidth(w);
    vo->setHeight(h);
    vo->text = text;
    vo->defaultText = "Your text";
    return vo;
}

class SVGTextHolderTest : public DesignerTest {
protected:
    std::shared_ptr<SVGTextHolder> holderOf(const std::shared_ptr<SVGTextVO>& vo) {
        return std::dynamic_pointer_cast<SVGTextHolder>(factory->createPageHolder(vo));
    }
};

TEST_F(SVGTextHolderTest, AnEmptyOrBlankEditableTextIsHighlightedAndAFilledOneIsNot) {
    // A single space counts as blank and is highlighted just like the empty string; "Anna" is the
    // filled case.
    for (const std::string& text : {std::string(""), std::string(" "), std::string("Anna")}) {
        auto h = holderOf(editable(200, 40, text));
        h->draw();
        // A holder that was never highlighted may have no graphic at all, so the pointer is tested
        // before its visibility.
        const bool highlighted = h->highlightGraphic() && h->highlightGraphic()->visible();
        EXPECT_EQ(highlighted, text != "Anna") << "'" << text << "'";
        EXPECT_TRUE(h->textGraphic());
    }
}

// A renderer that notes the resolution each text is asked at.
class ResolutionRenderer : public ISVGTextRenderer {
public:
    // The form without a resolution records 1, so a holder that used it would fail the test below,
    // which expects 3.
    void renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete done) override { renderText(text, 1, std::move(done)); }
    void renderText(const std::shared_ptr<SVGTextVO>&, double resolution, OnComplete done) override {
        resolutions.push_back(resolution);
        // Answers inside the call, so the holder's draw is finished when it returns.
        done(namedBox("text", 10, 10));
    }
    void cancelRendering(const std::shared_ptr<SVGTextVO>&) override {}
    std::vector<double> resolutions;
};

// A text is drawn at the screen's pixels: it asks its renderer for as many
// pixels to each of its units as its view has on the stage, its own matrix
// (the template's fitting) times its page's scale.
TEST_F(SVGTextHolderTest, ATextAsksToBeDrawnAtItsScaleOnTheStage) {
    auto renderer = std::make_shared<ResolutionRenderer>();
    factory->renderer = renderer;
    auto vo = editable(60, 20, "Anna");
    vo->setMatrix(platform::Matrix(2, 0, 0, 2, 10, 10));
    auto h = holderOf(vo);
    auto page = std::make_shared<platform::Sprite>();
    page->setScaleX(1.5);
    page->setScaleY(1.5);
    // The view has to be on the page before draw, since the page's scale is part of the resolution
    // asked for: 2 from the matrix times 1.5 from the page is 3.
    page->addChild(h->view());
    h->draw();
    ASSERT_EQ(renderer->resolutions.size(), 1u);
    EXPECT_DOUBLE_EQ(renderer->resolutions[0], 3);
}

TEST_F(SVGTextHolderTest, ASecondDrawWithdrawsTheFirstRenderingAndOnlyTheSecondAnswerShows) {
    auto renderer = std::make_shared<LaterRenderer>();
    factory->renderer = renderer;
    auto h = holderOf(editable(200, 40, "Anna"));
    int drawn = 0;
    auto sub = h->subscribe("draw_complete", [&](platform::Event&) { ++drawn; });
    h->draw();
    h->draw();
    EXPECT_EQ(renderer->cancelled, 1);
    // The withdrawn first request answers first. It must neither report a finished draw nor leave
    // its graphic behind.
    renderer->answer(0, namedBox("first", 10, 10));
    EXPECT_EQ(drawn, 0);
    renderer->answer(1, namedBox("second", 10, 10));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(h->textGraphic()->name(), "second");
    EXPECT_EQ(h->view()->getChildAt(0), h->textGraphic()) << "below the frames";
}

TEST_F(SVGTextHolderTest, NoDisplayIsALoadingTextErrorAndCleanUpWithdrawsThePendingRendering) {
    auto renderer = std::make_shared<LaterRenderer>();
    factory->renderer = renderer;
    auto h = holderOf(editable(200, 40, "Anna"));
    std::vector<std::string> errors;
    auto sub = h->subscribe("error", [&](platform::Event& e) {
        errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
    });
    h->draw();
    // A null display is how a renderer says that it failed; the holder must then report the error
    // and take its preloader away.
    renderer->answer(0, nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_LOADING_TEXT"}));
    EXPECT_FALSE(h->preloader());
    h->draw();
    h->cleanUp();
    // The first request had been answered before the second draw, so there was nothing to withdraw
    // then. The one cancellation counted is that of cleanUp.
    EXPECT_EQ(renderer->cancelled, 1);
    EXPECT_FALSE(h->renderingPending());
}

TEST_F(SVGTextHolderTest, AFixedTextCannotBeSelectedAndNoElementOfAnotherKindIsTaken) {
    auto fixed = std::make_shared<SVGTextVO>(false);
    auto h = holderOf(fixed);
    EXPECT_TRUE(h->isSelectionDisabled());
    h->draw();
    EXPECT_FALSE(h->highlightGraphic());
    // No width was set on this text, and the holder takes none from its empty content.
    EXPECT_EQ(h->holderWidth(), 0);
    try {
        h->setElementVO(photoFrame(1));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "vo must be of type SVGTextVO");
    }
}

class SVGTextRendererTest : public DesignerTest {
protected:
    // The callback writes into a local variable, so it has to run before this returns; a renderer
    // that answered later would write to a variable that is gone. The result is null if no display
    // was made.
    platform::DisplayObjectPtr render(const std::shared_ptr<SVGTextVO>& text) {
        platform::DisplayObjectPtr out;
        SVGTextRenderer().renderText(text, [&](const platform::DisplayObjectPtr& d) { out = d; });
        return out;
    }
    // Neither cast is checked: the display must be a container and its child at this index a text
    // field, otherwise the behaviour is undefined.
    static platform::TextField& field(const platform::DisplayObjectPtr& container, int i) {
        return static_cast<platform::TextField&>(
            *std::dynamic_pointer_cast<platform::DisplayObjectContainer>(container)->getChildAt(i));
    }
};

TEST_F(SVGTextRendererTest, AnEditableTextWithoutSpansIsOneFieldOfTheBoxWithItsBaselineAtZero) {
    auto out = render(editable(200, 40));
    ASSERT_TRUE(out);
    auto& f = field(out, 0);
    // A text field keeps a margin of 2 on all sides, so a box of 200 by 40 needs a field of 204 by
    // 44. Placing it at -2 brings the letters back to 0, and moving it up by the ascent plus 2
    // puts the baseline at 0.
    EXPECT_EQ(f.fieldWidth(), 204);
    EXPECT_EQ(f.fieldHeight(), 44);
    EXPECT_EQ(f.text(), "Your text") << "the default text while empty";
    EXPECT_DOUBLE_EQ(f.x(), -2);
    EXPECT_DOUBLE_EQ(f.y(), -f.getLineMetrics(0).ascent - 2);
    EXPECT_EQ(f.defaultTextFormat().font, "Raleway");
    EXPECT_EQ(f.defaultTextFormat().size, 12);
    EXPECT_EQ(f.defaultTextFormat().color, 0u);
}

// The field shows the box alone: a text of more lines than the box holds, or a
// word wider than it, is cut, and marked so; one that fits is not.
TEST_F(SVGTextRendererTest, AnEditedTextLongerThanItsBoxIsMarkedCut) {
    struct Case {
        const char* what;
        double width, height;
        const char* text;
        bool cut;
    };
    for (const auto& c : {Case{"one line in a box of three", 200, 48, "Dear all", false},
                          Case{"five lines in a box of three", 200, 48, "Dear all,\nthank you\nfor the lovely\ngift!\nWith love", true},
                          Case{"a word wider than a box of one line, broken over three", 40, 16, "Congratulations", true}}) {
        SCOPED_TRACE(c.what);
        auto text = editable(c.width, c.height, c.text);
        // Preset to the opposite of what is expected, so the check passes only if rendering really
        // writes the flag, in both directions.
        text->cutByBox = !c.cut;
        ASSERT_TRUE(render(text));
        EXPECT_EQ(text->cutByBox, c.cut);
    }
}

TEST_F(SVGTextRendererTest, ASpanWithOnlyDxStartsAfterThePreviousLine) {
    auto text = std::make_shared<SVGTextVO>(false);
    auto a = std::make_shared<SVGTSpan>();
    a->x = 10;
    a->y = 0;
    a->text = "Hello";
    auto b = std::make_shared<SVGTSpan>();
    b->dx = 5;
    b->text = "World";
    text->addTSpan(a);
    text->addTSpan(b);
    auto out = render(text);
    auto& first = field(out, 0);
    auto& second = field(out, 1);
    // The field stands 2 to the left of the span's x because of its margin, so x = 10 gives 8.
    EXPECT_DOUBLE_EQ(first.x(), 8);
    // Without an x of its own the second span goes on where the first line's letters end, plus its
    // dx: 10 + width + 5. Adding 2 turns the field's position into that of its letters.
    EXPECT_DOUBLE_EQ(second.x() + 2, 10 + first.getLineMetrics(0).width + 5);
}

// A greeting as the template placed it: its run starts at its anchor, the
// middle of a centred text and the end of a right-aligned one.
TEST_F(SVGTextRendererTest, ATemplatesAnchoredTextStandsOnItsAnchor) {
    for (const std::string align : {SVGTextVO::ALIGN_LEFT, SVGTextVO::ALIGN_CENTER, SVGTextVO::ALIGN_RIGHT}) {
        SCOPED_TRACE(align);
        auto text = editable(120, 20, "x");
        text->align = align;
        auto span = std::make_shared<SVGTSpan>();
        // The anchor lies at 60. Left-aligned letters start there, centred ones start half their
        // width before it, and right-aligned ones a full width before it.
        span->dx = 60;
        span->text = "Happy";
        text->addTSpan(span);
        auto out = render(text);
        ASSERT_TRUE(out);
        // At scale 1 the field's offsets and line width can be added to the container's x as they
        // are.
        EXPECT_EQ(out->scaleX(), 1);
        // The letters run from the field's inner margin for its line's width.
        auto& f = field(out, 0);
        const double start = out->x() + f.x() + 2, width = f.getLineMetrics(0).width;
        // With a line of almost no width the three alignments would coincide and the check below
        // would prove nothing.
        ASSERT_GT(width, 10);
        const double anchor = align == SVGTextVO::ALIGN_LEFT ? start : align == SVGTextVO::ALIGN_CENTER ? start + width / 2 : start + width;
        // The tolerance leaves room for a position rounded to a whole pixel.
        EXPECT_NEAR(anchor, 60, 1.01);
    }
}

TEST_F(SVGTextRendererTest, AnEditableTextTooLargeForItsBoxIsScaledAndAlignedRight) {
    auto text = editable(200, 100, "x");
    text->align = SVGTextVO::ALIGN_RIGHT;
    auto span = std::make_shared<SVGTSpan>();
    span->x = 0;
    span->y = 0;
    span->text = "A long line of text that is wider than the box";
    text->addTSpan(span);
    auto out = render(text);
    // width and height include the scale, so dividing by it gives the content's natural size. The
    // smaller of the two ratios is the factor at which both sides fit the box.
    const double cw = out->width() / out->scaleX();
    const double f = std::min(200 / cw, 100 / (out->height() / out->scaleY()));
    ASSERT_LT(f, 1);
    EXPECT_NEAR(out->scaleX(), f, 1e-9);
    // The right edge stays where it was before scaling: x + f * cw = cw. With cw = 400 and f =
    // 0.5, x is 200 and the scaled text ends at 400.
    EXPECT_NEAR(out->x(), (1 - f) * cw, 1e-6);
}

}  // namespace
