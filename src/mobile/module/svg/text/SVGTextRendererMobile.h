#pragma once

#include <memory>

#include "mobile/module/svg/text/SVGTextRenderingDelegate.h"
#include "mobile/util/queue/Queue.h"
#include "project_designer/views/containers/holders/ISVGTextRenderingSession.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::svg {

// The one template-text renderer of the application, given to every text
// holder. Rendering is on only while a design screen shows its design
// (prepareForRendering .. finishRendering): requests queue, at most 4 in
// progress, each waiting for its fonts, drawn by the device's text renderer
// (off mobile devices by the text-field renderer it extends). Disabled, a
// request is answered with none at once. A cancel withdraws the text's task
// on every platform, so a redrawn or cleaned-up holder gets no late answer.
class SVGTextRendererMobile : public project_designer::views::containers::holders::SVGTextRenderer,
                              public project_designer::views::containers::holders::ISVGTextRenderingSession {
public:
    static constexpr int MAX_RENDERING = 4;
    static constexpr const char* ERROR_ALREADY_RENDERING = "Already rendering";

    explicit SVGTextRendererMobile(platform::Injector& injector);
    SVGTextRendererMobile(std::shared_ptr<mobile::ui::ImageMaster> master, std::shared_ptr<util::AssetResolver> assets,
                          bool isMobile, SVGTextRenderingDelegate::NativeRendererFactory nativeRenderer = {});
    ~SVGTextRendererMobile() override;

    // Throws std::logic_error "Already rendering" while enabled.
    void prepareForRendering(SVGTextRenderingDelegate::AssetFileOf session) override;
    void finishRendering() override;
    bool isEnabled() const { return enabled_; }

    void renderText(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text, OnComplete onComplete) override;
    // The native renderer draws the text at `resolution` pixels to its unit
    // (at most MAX_RESOLUTION), the picture shown scaled back to its units.
    void renderText(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text, double resolution,
                    OnComplete onComplete) override;
    static constexpr double MAX_RESOLUTION = 8;
    void cancelRendering(const std::shared_ptr<project_designer::views::containers::SVGTextVO>& text) override;

    const util::queue::Queue& renderingQueue() const { return queue_; }
    const std::shared_ptr<SVGTextRenderingDelegate>& renderingDelegate() const { return delegate_; }

private:
    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<util::AssetResolver> assets_;
    bool isMobile_;
    SVGTextRenderingDelegate::NativeRendererFactory nativeRenderer_;
    bool enabled_ = false;
    util::queue::Queue queue_{MAX_RENDERING};
    std::shared_ptr<SVGTextRenderingDelegate> delegate_;
};

}  // namespace mobile::module::svg
