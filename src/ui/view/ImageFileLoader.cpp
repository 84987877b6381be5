/*
 * Adapts the platform loader to the content loader interface. The platform loader is created on
 * the first load and reused; its two listeners forward to onComplete and onError, which use up the
 * stored handlers.
 */
#include "ui/view/ImageFileLoader.h"

#include "platform/core/Event.h"

namespace ui::view {

ImageFileLoader::~ImageFileLoader() {
    if (loader_) loader_->unload();
}

void ImageFileLoader::load(const std::string& url, Handlers handlers) {
    handlers_ = std::move(handlers);
    if (!loader_) {
        loader_ = std::make_shared<platform::Loader>();
        // The loader is owned here: its listeners go with it.
        loader_->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { onComplete(); });
        loader_->addEventListener(platform::IOErrorEvent::IO_ERROR, [this](platform::Event& e) {
            onError(static_cast<platform::IOErrorEvent&>(e).text());
        });
    }
    loader_->load(url);
}

void ImageFileLoader::unload() {
    handlers_ = {};
    if (loader_) loader_->unload();
}

void ImageFileLoader::onComplete() {
    // Emptying the member before calling out lets the handler call load() again and store new
    // handlers.
    Handlers handlers = std::move(handlers_);
    handlers_ = {};
    // Taking the content out passes it to the handler, so a later unload() leaves the picture
    // usable.
    auto content = loader_->takeContent();
    if (handlers.onComplete) {
        handlers.onComplete(content);
    } else if (content && content->bitmapData()) {
        content->bitmapData()->dispose();  // nobody waits for it
    }
}

void ImageFileLoader::onError(const std::string& text) {
    Handlers handlers = std::move(handlers_);
    handlers_ = {};
    if (handlers.onIOError) handlers.onIOError(text);
}

}  // namespace ui::view
