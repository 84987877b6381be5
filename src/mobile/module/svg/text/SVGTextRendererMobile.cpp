/*
 * Queues template texts for drawing during a rendering session, one task for each request.
 * prepareForRendering opens the session and makes the delegate that its tasks share;
 * finishRendering empties the queue and disposes of the delegate, and the destructor does the
 * same. Outside a session a request is answered at once with null. Off mobile, the delegate is
 * handed the base class's drawing in place of native rendering.
 */
#include "mobile/module/svg/text/SVGTextRendererMobile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mobile/module/svg/text/SVGTextRenderingTask.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::module::svg {

namespace {
bool runsOnMobile(platform::Injector& injector) {
    // The injected properties decide when they are mapped; the running platform is asked only
    // without them.
    auto properties = injector.tryGet<service::local::ApplicationProperties>();
    return properties ? properties->platform().isMobile() : ::util::system::Platform::current().isMobile();
}
}  // namespace

SVGTextRendererMobile::SVGTextRendererMobile(platform::Injector& injector)
    : SVGTextRendererMobile(injector.tryGet<mobile::ui::ImageMaster>(), injector.tryGet<util::AssetResolver>(), runsOnMobile(injector)) {}

SVGTextRendererMobile::SVGTextRendererMobile(std::shared_ptr<mobile::ui::ImageMaster> master, std::shared_ptr<util::AssetResolver> assets,
                                             bool isMobile, SVGTextRenderingDelegate::NativeRendererFactory nativeRenderer)
    : master_(std::move(master)), assets_(std::move(assets)), isMobile_(isMobile), nativeRenderer_(std::move(nativeRenderer)) {}

SVGTextRendererMobile::~SVGTextRendererMobile() { finishRendering(); }

void SVGTextRendererMobile::prepareForRendering(SVGTextRenderingDelegate::AssetFileOf session) {
    // Sessions do not nest: finishRendering must come before the next call.
    if (enabled_) throw std::logic_error(ERROR_ALREADY_RENDERING);
    enabled_ = true;
    delegate_ = std::make_shared<SVGTextRenderingDelegate>(master_, assets_, std::move(session), nativeRenderer_);
    if (!isMobile_)
        delegate_->disableNativeRendering([this](const auto& text, SVGTextRenderingDelegate::Drawn drawn) {
            // The qualified call reaches the base class's drawing directly. An unqualified one
            // would come back to the override below and queue the text again.
            SVGTextRenderer::renderText(text, std::move(drawn));
        });
}

void SVGTextRendererMobile::finishRendering() {
    if (!enabled_) return;
    enabled_ = false;
    // The queue is emptied before the delegate is disposed of, because queued tasks hold that
    // delegate.
    queue_.removeAll();
    if (delegate_) delegate_->dispose();
    delegate_.reset();
}

void SVGTextRendererMobile::renderText(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text,
                                       OnComplete onComplete) {
    renderText(text, 1, std::move(onComplete));
}

void SVGTextRendererMobile::renderText(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text,
                                       double resolution, OnComplete onComplete) {
    if (!enabled_) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    // Finiteness is tested first because std::clamp would let NaN through. NaN and infinity give
    // 1, 0.5 is raised to 1, and large values stop at MAX_RESOLUTION.
    const double pixels = std::isfinite(resolution) ? std::clamp(resolution, 1.0, MAX_RESOLUTION) : 1.0;
    queue_.add(std::make_shared<SVGTextRenderingTask>(text, delegate_, std::move(onComplete), pixels));
}

void SVGTextRendererMobile::cancelRendering(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text) {
    if (!enabled_) return;
    // Every unfinished task of the text, not only the first: a text drawn
    // once and queued again must not answer its cleaned-up holder later.
    const auto tasks = queue_.tasks();
    // `tasks` is a local copy, so removing entries from the queue does not disturb this loop.
    for (const auto& queued : tasks) {
        auto task = std::dynamic_pointer_cast<SVGTextRenderingTask>(queued);
        if (task && task->textVO() == text && !task->isInvalid()) queue_.remove(queued, true);
    }
}

}  // namespace mobile::module::svg
