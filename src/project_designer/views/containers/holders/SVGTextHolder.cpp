/*
 * Shows a text by way of an asynchronous or immediate renderer. setElementVO() must come before
 * draw(), which reads the text untested, clears the earlier result, shows the preloader and starts
 * a renderer; rendered() takes the answer and swaps the preloader for the graphic. textRenderer_
 * is set just while an answer is awaited, and ticket_ tells the newest request from earlier ones.
 */
#include "project_designer/views/containers/holders/SVGTextHolder.h"

#include <cmath>
#include <stdexcept>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/gui/AssetsLibrary.h"

namespace project_designer::views::containers::holders {

SVGTextHolder::~SVGTextHolder() { withdrawRendering(); }

// A null pointer fails the cast too and throws; the text held before then stays in place.
void SVGTextHolder::setElementVO(const model::IElementVOPtr& vo) {
    auto text = std::dynamic_pointer_cast<SVGTextVO>(vo);
    if (!text) throw std::invalid_argument(ERROR_NOT_TEXT);
    textVO_ = text;
}

void SVGTextHolder::setSelected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    updateSelectionState(value, textVO_ ? textVO_->baselineOffset : 0);
}

void SVGTextHolder::withdrawRendering() {
    if (!textRenderer_) return;
    // The member is emptied before the cancel call, so an answer given from inside
    // cancelRendering() finds no renderer and is dropped by rendered().
    auto renderer = std::move(textRenderer_);
    textRenderer_.reset();
    renderer->cancelRendering(textVO_);
}

void SVGTextHolder::draw() {
    // Either a rendering is pending or a graphic is shown, not both: draw() drops the graphic
    // before it starts a renderer, and rendered() drops the renderer before it keeps the graphic.
    if (textRenderer_) {
        withdrawRendering();
    } else if (textGraphic_) {
        if (textGraphic_->parent() == view().get()) view()->removeChild(textGraphic_);
        textGraphic_.reset();
    }
    const auto& text = *textVO_;
    if (text.isEditable()) {
        if (!std::isnan(text.width())) view()->setWidth(text.width());
        if (!std::isnan(text.height())) view()->setHeight(text.height());
    }
    if (text.matrix()) view()->setMatrix(*text.matrix());
    if (text.isEditable())
        updateHighlight(text.text.empty() || text.text == SVGTextVO::EMPTY_OUTPUT_TEXT, text.baselineOffset);
    showPreloader();
    const uint64_t ticket = ++ticket_;
    textRenderer_ = factory()->createSVGTextRenderer();
    std::weak_ptr<void> alive = tracker();
    // A renderer may answer inside renderText(), and rendered() then empties textRenderer_. This
    // local copy keeps the renderer alive until its call returns, and the member must already be
    // set or that answer would be ignored.
    auto renderer = textRenderer_;
    // The screen pixels to each of the text's units, as the view stands in
    // its page (the page on the stage, or still on its way there).
    const double resolution = std::sqrt(std::abs(view()->concatenatedMatrix().determinant()));
    // The resolution is the geometric mean of both scales: 2 across and 8 down give 4. A mirrored
    // view has a negative determinant, hence the absolute value.
    renderer->renderText(textVO_, resolution, [this, alive, ticket](const platform::DisplayObjectPtr& display) {
        if (!alive.expired()) rendered(ticket, display);
    });
}

void SVGTextHolder::rendered(uint64_t ticket, const platform::DisplayObjectPtr& display) {
    if (ticket != ticket_ || !textRenderer_) return;
    // Cleared before the events go out, so a listener that calls draw() again starts from a
    // finished state.
    textRenderer_.reset();
    removePreloader();
    if (!display) {
        dispatch<events::DesignerErrorEvent>(events::DesignerErrorEvent::ERROR,
                                             events::DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_TEXT);
        return;
    }
    textGraphic_ = display;
    view()->addChildAt(display, 0);
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

platform::DisplayObjectPtr SVGTextHolder::createPreloader() {
    auto preloader = gui::GraphicHelper::library()->getPreloader();
    // The inverse of the view's scale cancels it, so the preloader keeps its own size in a
    // stretched view.
    const double sx = 1 / view()->scaleX(), sy = 1 / view()->scaleY();
    preloader->setScaleX(sx);
    preloader->setScaleY(sy);
    const double w = preloader->width(), h = preloader->height();
    const auto& text = *textVO_;
    const double bw = text.width(), bh = text.height();
    double x = std::isnan(bw) ? -w / 2 : (bw - w) / 2;
    double y = std::isnan(bh) ? -h / 2 : text.baselineOffset + (bh - h) / 2;
    double f = 1;
    if (w > bw) f = bw / w;
    if (h > bh) f = bh / h;
    // The offset grows by half the size lost, which keeps the preloader centred: 100 wide over a
    // box 50 wide starts at x -25, and a factor of 0.5 adds 25, giving 0. A NaN box side fails the
    // comparisons above and causes no shrinking.
    if (f < 1) {
        preloader->setScaleX(sx * f);
        preloader->setScaleY(sy * f);
        x += (1 - f) * w / 2;
        y += (1 - f) * h / 2;
    }
    preloader->setX(x);
    preloader->setY(y);
    return preloader;
}

void SVGTextHolder::cleanUp() {
    withdrawRendering();
    textGraphic_.reset();
    FactoryInjectablePresenter::cleanUp();
}

}  // namespace project_designer::views::containers::holders
