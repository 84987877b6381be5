#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Loader.h"
#include "ui/view/IImageContentLoader.h"

namespace ui::view {

// The default content loader of the image loader: the runtime's display
// loader (platform::Loader), which reads and decodes on its worker thread,
// PNG and JPEG only, told by their signature. Anything else (other formats,
// the runtime's packaged animation files, unreadable files, addresses that
// cannot be loaded) is an input/output error. The picture is a Bitmap over
// the decoded pixels, taken out of the loader.
class ImageFileLoader : public IImageContentLoader {
public:
    ImageFileLoader() = default;
    ~ImageFileLoader() override;

    void load(const std::string& url, Handlers handlers) override;
    void unload() override;

    // The native path of a local address ("file://", "app:" or an absolute
    // path), or "" when it is not one.
    static std::string nativePathOf(const std::string& url) { return platform::Loader::nativePathOf(url); }

private:
    void onComplete();
    void onError(const std::string& text);

    std::shared_ptr<platform::Loader> loader_;
    Handlers handlers_;
};

}  // namespace ui::view
