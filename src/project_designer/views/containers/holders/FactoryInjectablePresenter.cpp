/*
 * Shows a delayed busy indicator over a holder's view and draws the selection and highlight frames
 * around it. Both frames take their place from frameArea() and their line size from lineScale(),
 * are created on first use and afterwards only hidden or shown. The selection's visibility decides
 * whether the highlight may be seen, so a change to either state ends in
 * syncHighlightVisibility().
 */
#include "project_designer/views/containers/holders/FactoryInjectablePresenter.h"

#include <algorithm>
#include <cmath>

#include "project_designer/gui/AssetsLibrary.h"

namespace project_designer::views::containers::holders {

FactoryInjectablePresenter::~FactoryInjectablePresenter() {
    if (pendingPreloader_) pendingPreloader_->kill();
}

void FactoryInjectablePresenter::showPreloader() {
    if (preloader_ || pendingPreloader_ || !view()) return;
    // The callback holds a bare this, so it asks the weak tracker first and touches no member once
    // that has expired.
    std::weak_ptr<void> alive = tracker();
    pendingPreloader_ = platform::Tween::delayedCall(PRELOADER_DELAY_S, [this, alive] {
        if (alive.expired()) return;
        pendingPreloader_.reset();
        preloader_ = createPreloader();
        if (preloader_) view()->addChild(preloader_);
    });
}

void FactoryInjectablePresenter::removePreloader() {
    if (!view()) return;
    if (preloader_) {
        // The view may have been emptied in the meantime, so the child is taken out only while
        // this view is still its parent.
        if (preloader_->parent() == view().get()) view()->removeChild(preloader_);
        preloader_.reset();
    } else if (pendingPreloader_) {
        pendingPreloader_->kill();
        pendingPreloader_.reset();
    }
}

platform::DisplayObjectPtr FactoryInjectablePresenter::createPreloader() {
    auto preloader = gui::GraphicHelper::library()->getPreloader();
    preloader->setX((view()->width() - preloader->width()) / 2);
    preloader->setY((view()->height() - preloader->height()) / 2);
    return preloader;
}

platform::Rectangle FactoryInjectablePresenter::frameArea(double offset) const {
    if (auto area = getSelectionGraphicArea()) {
        area->y += offset;
        return *area;
    }
    // With a 100 by 50 view and offset 0 this gives {-1, -1, 102, 52}: one unit more on each side.
    return {-1, offset - 1, view()->width() + 2, view()->height() + 2};
}

double FactoryInjectablePresenter::lineScale() const {
    // Scales of 0.5 and 2 give 1 / 0.5 = 2, so lines are drawn twice as thick in a view shown at
    // half size. The absolute values keep the result positive for a mirrored view.
    return 1 / std::min(std::abs(view()->scaleX()), std::abs(view()->scaleY()));
}

void FactoryInjectablePresenter::updateSelectionState(bool isSelected, double offset) {
    if (isSelected) {
        const auto area = frameArea(offset);
        if (!selectionGraphic_) {
            selectionGraphic_ = gui::GraphicHelper::library()->getSelectionGraphic();
            view()->addChild(selectionGraphic_);
        } else {
            selectionGraphic_->setVisible(true);
        }
        selectionGraphic_->setX(area.x);
        selectionGraphic_->setY(area.y);
        gui::GraphicHelper::library()->updateSelectionGraphic(*selectionGraphic_, area.width, area.height, lineScale());
    } else if (selectionGraphic_) {
        selectionGraphic_->setVisible(false);
    }
    // The guard matters: without it, deselecting would make a highlight frame visible again that
    // was switched off earlier.
    if (highlighted_) syncHighlightVisibility();
}

void FactoryInjectablePresenter::syncHighlightVisibility() {
    if (highlightGraphic_) highlightGraphic_->setVisible(!selectionGraphic_ || !selectionGraphic_->visible());
}

void FactoryInjectablePresenter::updateHighlight(bool isHighlighted, double offset) {
    // A repeated call with the same state changes nothing, so the frame is measured and drawn only
    // when the highlight goes from off to on.
    if (isHighlighted == highlighted_) return;
    highlighted_ = isHighlighted;
    if (!isHighlighted) {
        if (highlightGraphic_) highlightGraphic_->setVisible(false);
        return;
    }
    if (!highlightGraphic_) {
        highlightGraphic_ = std::make_shared<gui::GuideLinesGraphic>();
        view()->addChild(highlightGraphic_);
    }
    const auto area = frameArea(offset);
    const double k = lineScale();
    auto style = gui::GraphicHelper::library()->getHighlightLineStyle();
    style.dashSize = static_cast<int32_t>(style.dashSize * k);
    style.thickness = static_cast<int32_t>(style.thickness * k);
    highlightGraphic_->graphics().clear();
    highlightGraphic_->drawDashedRect(area, style, false);
    // This also shows a reused frame again after an earlier switch-off hid it, unless the
    // selection is visible.
    syncHighlightVisibility();
}

void FactoryInjectablePresenter::cleanUp() {
    if (pendingPreloader_) pendingPreloader_->kill();
    pendingPreloader_.reset();
    preloader_.reset();
    selectionGraphic_.reset();
    highlightGraphic_.reset();
    highlighted_ = false;
    FactoryInjectable::cleanUp();
}

}  // namespace project_designer::views::containers::holders
