#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "ui/view/ImageResizer.h"

namespace mobile::ane {
class ImageAssistant;
class ResizeRequest;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::ui {

// The image loader's resizer on phones and tablets: the native image
// facade scales the picture (fit or fill, at the asked quality) into the
// copy ResizedImages names; a copy made before answers at once. Where the
// native side cannot read the application folder (Android), a picture of
// that folder ("app:" addresses) is resized from a temporary copy, deleted
// again however the request ends. Logs with the tag "MediaResizerMobile".
//
// Each request is answered exactly once through mediaResized, with the
// copy's address also on failure. The facade resizes one picture at a
// time: one asked while another runs fails at once with "Already resizing
// another image" (logged like any failure), and the one running still
// ends with its own answer. Completions of requests of others are ignored.
class ImageResizerMobile : public ::ui::view::ImageResizer {
public:
    static constexpr const char* TAG = "MediaResizerMobile";

    ImageResizerMobile(std::shared_ptr<ane::ImageAssistant> assistant, std::shared_ptr<util::AssetResolver> assets,
                       bool isAppDirAccessible);
    ~ImageResizerMobile() override;

    void resize(const std::string& url, int width, int height, int quality, bool isResizeFit) override;

    bool isAppDirAccessible() const { return appDirAccessible_; }
    std::filesystem::path resizedFileFor(const std::filesystem::path& sourcePath, int width, int height,
                                         bool isResizeFit) const;
    // Requests handed to the facade and not answered yet.
    size_t pendingRequests() const { return pending_.size(); }

private:
    struct Request {
        std::string url;
        std::filesystem::path target;
        std::optional<std::filesystem::path> temporaryCopy;
    };

    void resizingComplete(platform::Event& event);
    void finish(Request request, bool success);

    std::shared_ptr<ane::ImageAssistant> assistant_;
    std::shared_ptr<util::AssetResolver> assets_;
    bool appDirAccessible_;
    std::map<const ane::ResizeRequest*, std::pair<std::shared_ptr<ane::ResizeRequest>, Request>> pending_;
    platform::Subscription completions_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
