// The page editors' fitting of their page (fitPageDisplay): a page the
// designer drew smaller has its texts drawn again at the pixels the editor
// gives them.
#include "mobile/module/product/util/PageEditorFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mobile/module/product/util/PageEditingFixture.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/components/PageElement.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"

namespace {

using namespace page_editing_test;
using project_designer::views::containers::SVGTextVO;
using project_designer::views::containers::holders::ISVGTextRenderer;
using project_designer::views::containers::holders::SVGTextHolder;

// Notes the resolution each text is asked at and answers at once.
class ResolutionRenderer : public ISVGTextRenderer {
public:
    void renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete done) override {
        renderText(text, 1, std::move(done));
    }
    void renderText(const std::shared_ptr<SVGTextVO>&, double resolution, OnComplete done) override {
        resolutions.push_back(resolution);
        auto box = std::make_shared<platform::Sprite>();
        box->graphics().beginFill(0x202020);
        box->graphics().drawRect(0, 0, 80, 20);
        box->graphics().endFill();
        done(box);
    }
    void cancelRendering(const std::shared_ptr<SVGTextVO>&) override {}
    std::vector<double> resolutions;
};

class TextFactory : public design_review::ReviewFactory {
public:
    using ReviewFactory::ReviewFactory;
    std::shared_ptr<ISVGTextRenderer> createSVGTextRenderer() override { return renderer; }
    std::shared_ptr<ResolutionRenderer> renderer = std::make_shared<ResolutionRenderer>();
};

class PageEditorFrameTest : public PageEditingTest {
protected:
    // The editor over a page of one photo and one text, the text factory's.
    void openTextPage() {
        close();
        factory = std::make_shared<TextFactory>(injector, pictures);
        factory->setInflater(inflater);
        designFactory = factory;
        auto data = pageOf({1});
        auto text = std::make_shared<SVGTextVO>(true);
        text->setWidth(160);
        text->setHeight(40);
        text->text = "For Anna";
        text->setMatrix(platform::Matrix(1, 0, 0, 1, 120, 200));
        auto elements = data->holders();
        elements.push_back(text);
        data->updateHolders(elements);
        openEditor(data, true, false);
    }
    std::shared_ptr<SVGTextHolder> textHolder() const {
        for (const auto& element : edit.page->elements())
            if (auto text = std::dynamic_pointer_cast<SVGTextHolder>(element ? element->holder() : nullptr)) return text;
        return nullptr;
    }
    // The screen pixels to each of the text's units, as its view stands now.
    static double pixelsOf(const SVGTextHolder& text) {
        return std::sqrt(std::abs(text.view()->concatenatedMatrix().determinant()));
    }
    std::shared_ptr<TextFactory> factory;
    std::shared_ptr<platform::Tween> fit;
};

// The page as the designer drew it, `shown` times the editor's own fit, its
// text drawn there; the editor then fits it at once.
TEST_F(PageEditorFrameTest, APageShownLargerHasItsTextsDrawnAgainAtTheirNewPixelsAndOnlyThen) {
    struct Case {
        double shown;  // the designer's scale against the editor's fit
        bool drawnAgain;
    };
    for (const Case c : {Case{0.5, true}, Case{0.9, true}, Case{1.0, false}, Case{0.97, false}, Case{1.6, false}}) {
        SCOPED_TRACE(c.shown);
        openTextPage();
        const auto text = textHolder();
        ASSERT_TRUE(text && text->textGraphic()) << "the page shows its text";
        const auto display = edit.page->pageContainer();
        const double fitted = display->scaleX();
        display->setScaleX(fitted * c.shown);
        display->setScaleY(fitted * c.shown);
        text->draw();
        const double designer = pixelsOf(*text);
        factory->renderer->resolutions.clear();

        mobile::module::product::util::fitPageDisplay(display, *edit.page, *edit.editor, false, 0, fit);

        EXPECT_DOUBLE_EQ(display->scaleX(), fitted);
        if (!c.drawnAgain) {
            EXPECT_TRUE(factory->renderer->resolutions.empty());
            continue;
        }
        ASSERT_EQ(factory->renderer->resolutions.size(), 1u) << "the text is drawn again once";
        EXPECT_NEAR(factory->renderer->resolutions[0], pixelsOf(*text), 1e-9);
        EXPECT_NEAR(factory->renderer->resolutions[0], designer / c.shown, 1e-9);
        EXPECT_TRUE(text->textGraphic()) << "the text shows again";
    }
}

}  // namespace
