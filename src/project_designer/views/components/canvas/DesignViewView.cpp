/*
 * Loads the pictures of a design, places its areas as live pages and keeps the result fitted to
 * the view. draw() checks its input and starts a file collector, which answers through
 * fileCollectionComplete() or fileCollectionFailed(); completion builds either a scene or, for a
 * hidden background, the bare areas. Both paths leave a display and its unscaled size behind for
 * updateDisplay() to work from. Pictures are matched to areas by position in the collected list,
 * so the order of getFiles() must agree with that of designHolders.
 */
#include "project_designer/views/components/canvas/DesignViewView.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "project_designer/events/DesignViewEvent.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/views/containers/display/PageCanvasSprite.h"
#include "project_designer/views/containers/holders/BitmapDataUtil.h"

namespace project_designer::views::components::canvas {

using containers::display::PageCanvasSprite;
using events::DesignerErrorEvent;
using events::DesignViewEvent;

namespace {

// Gives null for a missing list, an index past its end or data that is no Bitmap, so callers get
// one failure value whatever went wrong.
std::shared_ptr<platform::BitmapData> bitmapOf(const utils::loading::CollectableFileListPtr& files, size_t i) {
    if (!files || i >= files->size()) return nullptr;
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>((*files)[i]->collectedData);
    return bitmap ? bitmap->bitmapData() : nullptr;
}

}  // namespace

DesignViewView::~DesignViewView() { disposeCollector(); }

void DesignViewView::fail(const std::string& log, const char* errorType) {
    if (auto l = utils::Logger::instance) l->error(log, TAG);
    dispatch<DesignerErrorEvent>(DesignerErrorEvent::ERROR, errorType);
}

void DesignViewView::draw(std::shared_ptr<layouts::DesignViewViewData> data,
                          const containers::ResolutionInfo& resolutionInfo) {
    const double w = view()->width();
    const double h = view()->height();
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) {
        fail("draw() availableSpace not valid.", DesignerErrorEvent::ERROR_TYPE_INVALID_AVAILABLE_SPACE_DATA);
        return;
    }
    if (!data || !data->isViewValid()) {
        fail("draw() DesignViewViewData not valid.", DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return;
    }
    resolutionInfo_ = resolutionInfo;
    designData_ = std::move(data);
    showPreloader();
    auto files = std::make_shared<utils::loading::CollectableFileList>();
    for (auto& file : designData_->getFiles()) files->push_back(std::make_shared<utils::loading::CollectableFile>(file));
    fileCollector_ = factory()->createProductFileCollector();
    auto self = std::dynamic_pointer_cast<utils::loading::FileCollectorDelegate>(shared_from_this());
    fileCollector_->collectFiles(files, self);
}

// The member is emptied before dispose() runs, so a nested call finds nothing to dispose and
// returns.
void DesignViewView::disposeCollector() {
    if (!fileCollector_) return;
    auto collector = std::move(fileCollector_);
    collector->dispose();
}

void DesignViewView::fileCollectionFailed(const std::string& errorMessage, const utils::loading::CollectableFileListPtr&) {
    disposeCollector();
    removePreloader();
    fail("fileCollectionFailed(): " + errorMessage, DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_VIEWS);
}

void DesignViewView::fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) {
    removePreloader();
    disposeCollector();
    const double w = view()->width();
    const double h = view()->height();
    // With a hidden background the collected list starts with the first area's picture; otherwise
    // index 0 is the scene and the areas start at 1.
    if (designData_->hideBackground) {
        drawHiddenScene(files, 0, w, h);
    } else if (!drawScene(files, w, h)) {
        return;
    }
    updateDisplay(w, h, false);
    dispatch<DesignViewEvent>(DesignViewEvent::DESIGN_VIEW_COMPLETE);
}

void DesignViewView::drawHiddenScene(const utils::loading::CollectableFileListPtr& files, size_t first, double w,
                                     double h) {
    size_t k = first;
    for (const auto& area : designData_->designHolders) {
        // k moves on only for an area with a graphic file: if just the first and third area have
        // one, they take first and first + 1.
        if (area->graphicFile()) area->graphicFile()->setContent(bitmapOf(files, k++));
        // For a 600 x 400 view and a 300 x 100 area the factor is min(2, 4) = 2. The position
        // below must be worked out after this call, since it reads the area's size again.
        area->rescalePage(std::min(w / area->width(), h / area->height()));
        area->setX((w - area->width()) / 2);
        area->setY((h - area->height()) / 2);
        drawArea(area, *view());
    }
    // Without areas there is no display to fit; updateDisplay() then returns early, yet the
    // completion event is still sent.
    if (!activePage_) return;
    designViewDisplay_ = activePage_->pageContainer();
    viewWidth_ = activePage_->pageData()->width();
    viewHeight_ = activePage_->pageData()->height();
}

bool DesignViewView::drawScene(const utils::loading::CollectableFileListPtr& files, double w, double h) {
    auto picture = bitmapOf(files, 0);
    if (!picture || !(designData_->backgroundOriginalWidth > 0) || !(designData_->backgroundOriginalHeight > 0)) {
        // The design screen enables editing on editPage once this view
        // completes; with no scene there is nothing to edit.
        fail("drawBackground() View background is not valid.", DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return false;
    }
    // Must be taken before picture is replaced by its scaled copy below. With a 500 x 500 view, a
    // 1000 x 800 picture and an original width of 2000, s is min(0.5, 0.625) = 0.5 and
    // shownPerOriginal is 0.5 * 1000 / 2000 = 0.25.
    const double s = std::min(w / picture->width(), h / picture->height());
    // The areas stand in the scene's original pixels; a picture served at
    // another size (a smaller copy) still carries them where they belong.
    const double shownPerOriginal = s * picture->width() / designData_->backgroundOriginalWidth;
    picture = containers::holders::BitmapDataUtil::scale(picture, w, h, true);
    designData_->background->setContent(picture);
    auto scene = std::make_shared<platform::Sprite>();
    scene->addChild(std::make_shared<platform::Bitmap>(picture, platform::PixelSnapping::Auto, true));
    view()->addChild(scene);
    size_t k = 1;
    for (const auto& area : designData_->designHolders) {
        if (area->graphicFile()) area->graphicFile()->setContent(bitmapOf(files, k++));
        // The factor is relative to holderScale(): 0.25 shown per original over a holder scale of
        // 0.5 passes 0.5.
        area->rescalePage(shownPerOriginal / area->holderScale());
        drawArea(area, *scene);
    }
    designViewDisplay_ = scene;
    viewWidth_ = scene->width();
    viewHeight_ = scene->height();
    return true;
}

void DesignViewView::drawArea(const layouts::DesignHolderViewDataPtr& area, platform::DisplayObjectContainer& parent) {
    auto display = containers::display::PageSprite::create<PageCanvasSprite>(area);
    auto page = std::make_shared<Page>(factory(), area, display);
    // Kept here because the event below hands out only a raw pointer. Each call also replaces
    // activePage_, so the last area drawn wins.
    designHolderViews_.push_back(page);
    page->draw(resolutionInfo_);
    parent.addChild(display);
    activePage_ = page;
    dispatch<DesignViewEvent>(DesignViewEvent::DESIGN_HOLDER_COMPLETE, page.get());
}

void DesignViewView::updateDisplay(double unscaledWidth, double unscaledHeight, bool animate) {
    if (!designViewDisplay_) return;
    view()->setWidth(unscaledWidth);
    view()->setHeight(unscaledHeight);
    // A 400 x 200 scene in 800 x 600 gives s = min(2, 3) = 2, x = 0 and y = (600 - 400) / 2 = 100.
    const double s = std::min(unscaledWidth / viewWidth_, unscaledHeight / viewHeight_);
    const double x = (unscaledWidth - viewWidth_ * s) / 2;
    const double y = (unscaledHeight - viewHeight_ * s) / 2;
    auto& engine = platform::TweenEngine::main();
    // A tween still running would go on writing its old target over the values set here.
    engine.killTweensOf(designViewDisplay_.get());
    if (animate) {
        engine.to(designViewDisplay_, factories::AnimationDuration::VIEW_UPDATE_DURATION,
                  {{"x", x}, {"y", y}, {"scaleX", s}, {"scaleY", s}});
        return;
    }
    designViewDisplay_->setX(x);
    designViewDisplay_->setY(y);
    designViewDisplay_->setScaleX(s);
    designViewDisplay_->setScaleY(s);
}

void DesignViewView::cleanUp() {
    disposeCollector();
    if (designViewDisplay_) platform::TweenEngine::main().killTweensOf(designViewDisplay_.get());
    for (const auto& page : designHolderViews_) page->cleanUp();
    designHolderViews_.clear();
    activePage_.reset();
    designViewDisplay_.reset();
    FactoryInjectablePresenter::cleanUp();
}

}  // namespace project_designer::views::components::canvas
