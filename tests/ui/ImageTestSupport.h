#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "ui/display/CachedImage.h"
#include "ui/layout/ImageLayout.h"
#include "ui/view/ImageFileLoader.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageResizer.h"
#include "ui/view/ImageSource.h"
#include "ui/view/ImageView.h"
#include "ui/view/ImageWorkQueue.h"
#include "util/memory/LruCache.h"

namespace ui_test {

// A bitmap of the size, opaque or not.
inline std::shared_ptr<platform::Bitmap> bitmapOf(int w, int h, bool transparent = false, uint32_t fill = 0xFF336699) {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, transparent, fill));
}

// A sprite with a filled rectangle of the size (a vector picture).
inline std::shared_ptr<platform::Sprite> spriteOf(double w, double h) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(0x00FF00, 1);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A content loader the test completes by hand.
class FakeContentLoader : public ui::view::IImageContentLoader {
public:
    void load(const std::string& url, Handlers handlers) override {
        loads.push_back(url);
        handlers_ = std::move(handlers);
        active = true;
    }
    void unload() override {
        active = false;
        handlers_ = {};
        ++unloads;
    }
    // Completes the running load with a picture (a bitmap unless given).
    void complete(platform::DisplayObjectPtr content) {
        ASSERT_TRUE(active) << "no load running";
        auto h = handlers_;
        if (h.onComplete) h.onComplete(std::move(content));
    }
    void complete(int w, int h) { complete(bitmapOf(w, h)); }
    void fail() {
        ASSERT_TRUE(active) << "no load running";
        auto h = handlers_;
        if (h.onIOError) h.onIOError("unreadable");
    }

    std::vector<std::string> loads;
    bool active = false;
    int unloads = 0;

private:
    Handlers handlers_;
};

// A resizer that records its requests; the test answers them.
class FakeResizer : public ui::view::ImageResizer {
public:
    struct Request {
        std::string url;
        int width, height, quality;
        bool fit;
    };
    void resize(const std::string& url, int width, int height, int quality, bool isResizeFit) override {
        requests.push_back({url, width, height, quality, isResizeFit});
    }
    void answer(bool success, const std::string& resized = "") {
        ASSERT_FALSE(requests.empty());
        mediaResized().emit(success, requests.back().url, resized);
    }
    std::vector<Request> requests;
};

// The view toolkit with a scripted content loader and the image queues reset.
class ImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ui::view::ImageLoader::resetForTesting();
        ui::display::CachedImage::setQueueState(true);
        ui::view::ImageSource::setErrorContentGraphic(nullptr, ui::view::ImageSource::DEFAULT_ERROR_COLOR);
        loader = std::make_shared<FakeContentLoader>();
        ui::view::ImageLoader::setContentLoaderFactory([this] {
            ++loadersMade;
            return loader;
        });
        // A new virtual clock puts the next frame at its time 0: settle the
        // frame phase so each later step is exactly one frame.
        frames(1);
    }
    void TearDown() override {
        ui::view::ImageLoader::resetForTesting();
        ui::display::CachedImage::setQueueState(true);
        UITest::TearDown();
    }

    static ui::layout::ImageLayoutPtr imageLayout(int w, int h, int mode = ui::layout::ImageLayout::SCALE_MODE_ASPECT_FIT) {
        return std::make_shared<ui::layout::ImageLayout>(w, h, mode);
    }
    static std::shared_ptr<ui::view::ImageView> imageView(int w, int h,
                                                          int mode = ui::layout::ImageLayout::SCALE_MODE_ASPECT_FIT,
                                                          ui::style::StylePtr style = nullptr) {
        return std::make_shared<ui::view::ImageView>(imageLayout(w, h, mode), std::move(style));
    }

    std::shared_ptr<FakeContentLoader> loader;
    int loadersMade = 0;
};

}  // namespace ui_test
