/*
 * Takes a photo edit through its whole round trip. The presenter asks the factory for a control,
 * hands it a scaled copy of the holder's data, and listens for the control's finish or cancel. The
 * test control records each copy and fires its own finish event, so a test chooses what comes
 * back. The outcome is then read from the target holder, from the count of modified callbacks and
 * from the control's visibility.
 */
#include <gtest/gtest.h>

#include "project_designer/events/EditEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/controls/EditControlPresenter.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using project_designer::events::EditEvent;
using project_designer::views::containers::holders::BorderHolder;
using project_designer::views::controls::EditControl;
using project_designer::views::controls::EditControlPresenter;

// A photo editor with a preview space of its own that records the copy it
// is given and answers as the customer does.
class PreviewControl : public EditControl {
public:
    PreviewControl(factories::ComponentFactoryPtr f, double w, double h)
        : EditControl(std::move(f), std::make_shared<display::AbstractSprite>()) {
        // Set in the constructor because the presenter takes the control straight from the
        // factory, and the expected copy sizes depend on this space.
        setHolderSpaceAvailable(w, h);
    }
    void setHolderData(const HolderVOPtr& vo) override { copies.push_back(vo); }
    // The graphic is measured in units of the given frame, not of the holder on the page. The
    // presenter has to convert between the two.
    void save(GraphicVO inside, SizeVO frame, FilterListPtr filters = nullptr) {
        auto e = std::make_shared<EditEvent>(EditEvent::FINISH);
        e->internalGraphic = inside;
        e->holderDim = frame;
        e->filters = std::move(filters);
        dispatchEvent(e);
    }
    std::vector<HolderVOPtr> copies;
};

class PreviewFactory : public TestFactory {
public:
    std::shared_ptr<EditControl> createEditControl() override {
        // On this path the base control is made, so `made` stays unchanged and `control` stays
        // null. Tests that clear `preview` must reach the control through the presenter.
        if (!preview) return TestFactory::createEditControl();
        ++made;
        return control = std::make_shared<PreviewControl>(shared_from_this(), 500, 500);
    }
    bool preview = true;
    int made = 0;
    std::shared_ptr<PreviewControl> control;
};

class EditControlPresenterTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // Both names point to one object: the base fixture works through `factory`, while the
        // tests need the derived type for `preview`, `made` and `control`. The swap must come
        // before the presenter is created, or the presenter would belong to the earlier factory.
        factory = designFactory = std::make_shared<PreviewFactory>();
        presenter = factory->createEditorPresenter();
    }
    // The factory keeps the control it made and the control its factory.
    void TearDown() override {
        presenter->cleanUp();
        // Breaks the ownership ring between factory and control. Otherwise neither reference count
        // would reach zero.
        designFactory->control.reset();
        DesignerTest::TearDown();
    }
    std::shared_ptr<BorderHolder> holder(double w, double h) {
        auto b = factory->createBorderHolder();
        b->setElementVO(photoFrame(5, 0, 0, w, h, 3000, 2000));
        return b;
    }
    std::shared_ptr<PreviewFactory> designFactory;
    std::shared_ptr<EditControlPresenter> presenter;
    int modified = 0;
};

TEST_F(EditControlPresenterTest, CopyIsFittedToThePreviewSpace) {
    struct Case {
        double w, h, copyW, copyH;
    };
    // The smaller ratio decides the fit in the 500 by 500 space. For 300x200 it is 500/300, giving
    // 500 x 333.33, and for 200x300 the height limits instead.
    for (auto c : {Case{300, 200, 500, 1000.0 / 3}, Case{200, 300, 1000.0 / 3, 500}}) {
        auto target = holder(c.w, c.h);
        const double insideW = target->internalWidth();
        presenter->editHolder(target, [this] { ++modified; });
        // The second case reuses the same control, so copies pile up and only the last one belongs
        // to this edit.
        auto copy = designFactory->control->copies.back();
        EXPECT_NEAR(copy->width(), c.copyW, 1e-9);
        EXPECT_NEAR(copy->height(), c.copyH, 1e-9);
        // The photo inside must grow by the same factor as its frame, or the crop would shift in
        // the preview.
        EXPECT_NEAR(copy->internalWidth(), insideW * c.copyW / c.w, 1e-9);
        EXPECT_FALSE(copy->loadThumbImage());
        EXPECT_EQ(target->holderWidth(), c.w) << "the page's holder is untouched";
    }
    EXPECT_EQ(designFactory->made, 1) << "one control for one edit after another";
}

TEST_F(EditControlPresenterTest, FinishWritesTheEditBackScaledToTheHolder) {
    auto target = holder(300, 200);
    presenter->editHolder(target, [this] { ++modified; });
    auto filters = std::make_shared<filters::FilterList>();
    // The frame is 500 wide and the holder 300, so the way back is a factor of 0.6: x goes from
    // -50 to -30 and the width from 600 to 360.
    designFactory->control->save(GraphicVO(-50, -20, 600, 400, 0), SizeVO(500, 1000.0 / 3), filters);
    const auto g = target->getInternalGraphic();
    EXPECT_DOUBLE_EQ(g.x, -30);
    EXPECT_DOUBLE_EQ(g.width, 360);
    EXPECT_EQ(target->holderVO()->filterList(), filters);
    EXPECT_EQ(modified, 1);
    EXPECT_FALSE(designFactory->control->view()->visible());
    // The presenter lets go of its target once the edit ends, which is why a later event cannot
    // write to it.
    EXPECT_FALSE(presenter->targetHolder());
}

TEST_F(EditControlPresenterTest, CancelLeavesTheHolderAsItWas) {
    auto target = holder(300, 200);
    const auto before = target->getInternalGraphic();
    const auto filtersBefore = target->holderVO()->filterList();
    presenter->editHolder(target, [this] { ++modified; });
    designFactory->control->dispatchCancelHandler();
    EXPECT_EQ(target->getInternalGraphic().x, before.x);
    EXPECT_EQ(target->getInternalGraphic().width, before.width);
    EXPECT_EQ(target->holderVO()->filterList(), filtersBefore);
    EXPECT_EQ(modified, 0);
    // A finish after the edit ended reaches no holder.
    designFactory->control->save(GraphicVO(0, 0, 900, 600, 0), SizeVO(500, 333));
    EXPECT_EQ(target->getInternalGraphic().width, before.width);
}

TEST_F(EditControlPresenterTest, BaseControlShowsAtOnceAndWritesNothing) {
    designFactory->preview = false;
    auto target = holder(300, 200);
    const double before = target->getInternalGraphic().width;
    presenter->editHolder(target, [this] { ++modified; });
    auto control = presenter->editControl();
    EXPECT_EQ(control->holderSpaceWidth(), 100);
    EXPECT_TRUE(control->view()->visible());
    // This finish is raised through the base control's own handler, without an edited graphic from
    // the test, so the holder keeps its width and the callback is not run.
    control->dispatchFinishHandler();
    EXPECT_EQ(target->getInternalGraphic().width, before);
    EXPECT_EQ(modified, 0);
    EXPECT_THROW(presenter->editHolder(nullptr, nullptr), std::invalid_argument);
}

TEST_F(EditControlPresenterTest, TurnedPrintTurnsWithItsCrop) {
    auto target = factory->createBorderHolder();
    target->enableViewCentering(SizeVO(300, 300));
    auto vo = photoFrame(5, 50, 0, 200, 150, 3000, 2000);
    target->setElementVO(vo);
    presenter->editHolder(target, [this] { ++modified; });
    // The saved frame is portrait, 150x200, while the holder is landscape, 200x150. The holder has
    // to swap its orientation to take the crop.
    designFactory->control->save(GraphicVO(0, 0, 150, 200, 0), SizeVO(150, 200));
    EXPECT_LT(target->holderWidth(), target->holderHeight()) << "the landscape print became portrait";
    EXPECT_EQ(modified, 1);
}

}  // namespace
