#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/svg/SVGTypes.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace mobile::ane::svg {
class SVGRenderer;
}
namespace mobile::ui {
class ImageMaster;
class FileDownloadNotifier;
}  // namespace mobile::ui
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::svg {

class SVGTextRenderingTask;

// The rendering side of one design session: downloads each font a text
// needs once into the session's folder (texts needing one font wait on one
// download), registers it with the native renderer, and renders each task
// once its fonts are there; off mobile devices it draws with the given
// text-field drawing instead.
class SVGTextRenderingDelegate {
public:
    // The session's local file of a design asset's address.
    using AssetFileOf = std::function<std::optional<std::filesystem::path>(const std::string& url)>;
    using Drawn = std::function<void(const platform::DisplayObjectPtr&)>;
    using NonNativeDrawing = std::function<void(const project_designer::views::containers::SVGTextVOPtr&, Drawn)>;
    using NativeRendererFactory = std::function<std::shared_ptr<ane::svg::SVGRenderer>()>;

    SVGTextRenderingDelegate(std::shared_ptr<mobile::ui::ImageMaster> master, std::shared_ptr<util::AssetResolver> assets,
                             AssetFileOf session, NativeRendererFactory nativeRenderer);
    ~SVGTextRenderingDelegate();

    void disableNativeRendering(NonNativeDrawing renderNonNative);
    void taskRequestedRendering(const std::shared_ptr<SVGTextRenderingTask>& task);
    void taskCancelledRendering(const SVGTextRenderingTask& task);
    void dispose();

    // Fonts ready for this session: font address to local file.
    const std::map<std::string, std::string>& fontsMap() const { return fontsMap_; }
    size_t pendingDownloads() const { return pending_.size(); }

private:
    using NotifierPtr = std::shared_ptr<mobile::ui::FileDownloadNotifier>;
    struct Waiting {
        std::shared_ptr<SVGTextRenderingTask> task;
        std::vector<NotifierPtr> notifiers;
    };
    struct Download {
        NotifierPtr notifier;
        platform::Subscription done;
        platform::Subscription failed;
    };

    NotifierPtr downloadFor(const project_designer::views::containers::SVGStyle* style);
    void downloadEnded(const std::string& remoteUrl, const std::string& localUrl, bool succeeded);
    void release(const NotifierPtr& notifier);
    void fail(const NotifierPtr& notifier);
    void dropUnneeded(const std::vector<NotifierPtr>& notifiers);
    void render(const std::shared_ptr<SVGTextRenderingTask>& task);
    std::optional<ane::svg::TSpanStyle> nativeStyle(const project_designer::views::containers::SVGStyle* style) const;
    ane::svg::SVGRenderer& native();

    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<util::AssetResolver> assets_;
    AssetFileOf session_;
    NativeRendererFactory makeNative_;
    std::shared_ptr<ane::svg::SVGRenderer> native_;
    NonNativeDrawing renderNonNative_;
    std::map<std::string, std::string> fontsMap_;
    std::map<std::string, Download> pending_;
    std::vector<Waiting> waiting_;
    bool disposed_ = false;
};

}  // namespace mobile::module::svg
