// The preloader, selection and highlight of the holder bases, shown through
// the image holder (a FactoryInjectablePresenter and LoadHolder).
#include "project_designer/views/containers/holders/FactoryInjectablePresenter.h"

#include <gtest/gtest.h>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers::holders;

class PresenterTest : public DesignerTest {
protected:
    // The cast yields null if the factory makes a holder of another kind, so the tests rely on
    // photo frames becoming a BorderHolder.
    std::shared_ptr<BorderHolder> holder(int id = 1) {
        auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(photoFrame(id)));
        return h;
    }
};

TEST_F(PresenterTest, ALoadOf100msNeverShowsThePreloaderAndOneOf1sShowsItFrom200ms) {
    auto quick = holder();
    quick->draw();
    advance(100);
    factory->lastCollector()->complete(picture(300, 200));
    // The extra 500 ms run well past the 200 ms delay, so a timer left alive by the finished load
    // would show up in the count.
    advance(500);
    EXPECT_EQ(factory->library->preloaders, 0);
    EXPECT_FALSE(quick->preloader());

    auto slow = holder();
    slow->draw();
    // Stopping at 199 ms and then going to 201 brackets the delay without depending on what
    // happens at exactly 200.
    advance(199);
    EXPECT_FALSE(slow->preloader());
    advance(2);
    ASSERT_TRUE(slow->preloader());
    EXPECT_EQ(slow->view()->getChildAt(slow->view()->numChildren() - 1), slow->preloader()) << "on top";
    EXPECT_EQ(slow->preloader()->x(), 45) << "centred in the 100-wide frame";
    advance(800);
    factory->lastCollector()->complete(picture(300, 200));
    EXPECT_FALSE(slow->preloader());
    EXPECT_EQ(factory->library->preloaders, 1);
}

TEST_F(PresenterTest, TwoRequestsGiveOnePreloaderAndCleanUpCancelsAWaitingOne) {
    auto h = holder();
    h->draw();
    // draw has already asked for the preloader, so this second request falls into the same waiting
    // time and must not produce another graphic.
    h->showPreloader();
    advance(300);
    EXPECT_EQ(factory->library->preloaders, 1);
    auto other = holder();
    other->draw();
    // Cleaned up before its delay has run out, this holder must add nothing: the count stays at
    // the 1 left by the first holder.
    other->cleanUp();
    advance(300);
    EXPECT_EQ(factory->library->preloaders, 1);
}

TEST_F(PresenterTest, SelectionIsOneGraphicHiddenInBetweenAndWinsOverTheHighlight) {
    auto h = holder();
    h->draw();
    factory->lastCollector()->complete(picture(300, 200));
    h->setSelected(true);
    auto graphic = h->selectionGraphic();
    ASSERT_TRUE(graphic);
    // The selection stands one unit outside the 100-wide frame on both sides: from -1 to 101,
    // which makes 102.
    EXPECT_EQ(graphic->x(), -1);
    EXPECT_EQ(factory->library->lastSelection.width, 102);
    h->setSelected(false);
    EXPECT_FALSE(graphic->visible());
    h->setSelected(true);
    // Deselecting hides the graphic and keeps it, so selecting again shows the same object and the
    // library's count stays at 1.
    EXPECT_EQ(h->selectionGraphic(), graphic);
    EXPECT_EQ(factory->library->selectionGraphics, 1);
}

// The highlight through a holder that exposes the protected operation.
struct Highlighting : BorderHolder {
    using BorderHolder::BorderHolder;
    void highlight(bool on) { updateHighlight(on); }
};

TEST_F(PresenterTest, TheHighlightHidesUnderTheSelectionAndItsLinesKeepTheirScreenSize) {
    // Built directly and not through the factory, so the element has to be set by hand before
    // draw.
    auto h = std::make_shared<Highlighting>(factory, std::make_shared<project_designer::views::containers::display::AbstractSprite>());
    h->setElementVO(photoFrame(1));
    h->draw();
    // At half scale the line measures must double to look the same on screen, which is where the
    // dash of 40 and thickness of 4 come from.
    h->view()->setScaleX(0.5);
    h->view()->setScaleY(0.5);
    h->highlight(true);
    ASSERT_TRUE(h->highlightGraphic());
    EXPECT_TRUE(h->highlightGraphic()->visible());
    // Dash 40, thickness 4: the outer rectangle is corrected by 4 around (-1, -1, 102, 102).
    const auto bounds = h->highlightGraphic()->graphics().bounds(false);
    // The drawn bounds reach 2 beyond the rectangle on both sides: -1 - 2 = -3, and 102 + 2 * 2 =
    // 106.
    EXPECT_DOUBLE_EQ(bounds.x, -3);
    EXPECT_DOUBLE_EQ(bounds.width, 106);
    h->setSelected(true);
    EXPECT_FALSE(h->highlightGraphic()->visible());
    // The highlight was never switched off, merely covered by the selection, so it returns without
    // another call to highlight.
    h->setSelected(false);
    EXPECT_TRUE(h->highlightGraphic()->visible());
}

TEST(HighlightScale, AScaleOf03MakesTheDash66) {
    project_designer::gui::LineStyle style{2, 0, -1, 20};
    const double k = 1 / 0.3;
    // 20 / 0.3 is about 66.67, and the cast drops the fraction instead of rounding, giving 66 and
    // not 67.
    EXPECT_EQ(static_cast<int32_t>(style.dashSize * k), 66);
}

TEST_F(PresenterTest, AFailedCollectionShowsTheFailureGraphicAndReportsLoadingHolder) {
    auto h = holder();
    std::vector<std::string> errors;
    auto sub = h->subscribe(project_designer::events::DesignerErrorEvent::ERROR, [&](platform::Event& e) {
        errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
    });
    h->draw();
    factory->lastCollector()->fail("gone");
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_LOADING_HOLDER"}));
    EXPECT_TRUE(factory->log->contains("error", "fileCollectionFailed(): gone"));
    // After a failure the holder still shows something: the graphic named "failed" takes the place
    // of the picture.
    EXPECT_EQ(h->shownGraphic()->name(), "failed");
    EXPECT_TRUE(factory->lastCollector()->disposed);
}

TEST_F(PresenterTest, ANewLoadDisposesTheCollectionInFlightSoOnlyTheNewestReports) {
    auto h = holder();
    int complete = 0;
    auto sub = h->subscribe("draw_complete", [&](platform::Event&) { ++complete; });
    h->draw();
    // The first collector must be kept here, because the next draw makes lastCollector return the
    // new one.
    auto first = factory->lastCollector();
    h->draw();
    EXPECT_TRUE(first->disposed);
    // The superseded collector answers anyway; its late result must not count as a finished draw.
    first->complete(picture(300, 200));
    EXPECT_EQ(complete, 0);
    factory->lastCollector()->complete(picture(300, 200));
    EXPECT_EQ(complete, 1);
}

}  // namespace
