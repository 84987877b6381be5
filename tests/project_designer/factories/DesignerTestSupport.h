#pragma once

// What the designer views' tests share: a graphics library and a factory
// that record what they are asked, scripted file collectors, pictures, and a
// fixture on the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/utils/loading/FileCollector.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace designer_test {

using namespace project_designer;

// A picture of w x h pixels of one colour.
inline std::shared_ptr<platform::BitmapData> pixels(int w, int h, uint32_t argb = 0xFF336699) {
    return std::make_shared<platform::BitmapData>(w, h, true, argb);
}
inline std::shared_ptr<platform::Bitmap> picture(int w, int h, uint32_t argb = 0xFF336699) {
    return std::make_shared<platform::Bitmap>(pixels(w, h, argb));
}

// A sprite of a filled w x h rectangle with a name to tell it by.
inline std::shared_ptr<platform::Sprite> namedBox(const std::string& name, double w, double h) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// The designer's decoration as plain shapes, with a record of the calls.
class FakeAssetsLibrary : public gui::AssetsLibrary {
public:
    platform::DisplayObjectPtr getPreloader() override {
        ++preloaders;
        return namedBox("preloader", 10, 10);
    }
    std::shared_ptr<platform::Sprite> getDragAndDropGraphic(double w, double h) override {
        return namedBox("placeholder", w, h);
    }
    std::shared_ptr<platform::Sprite> getImageFailedToLoadGraphic(double w, double h) override {
        return namedBox("failed", w, h);
    }
    platform::DisplayObjectPtr getEditPageButton(const std::string& position) override {
        positions.push_back(position);
        return namedBox("editButton", 40, 20);
    }
    platform::FilterList getHighlightFilters() override {
        return {std::make_shared<platform::GlowFilter>(0, 0.2, 8, 8)};
    }
    void drawAutoFitHolderBackground(platform::Sprite& c, double w, double h) override {
        ++autoFitBackgrounds;
        c.graphics().beginFill(0xFFFFFF);
        c.graphics().drawRect(0, 0, w, h);
        c.graphics().endFill();
    }
    std::shared_ptr<platform::Shape> getSelectionGraphic() override {
        ++selectionGraphics;
        auto s = std::make_shared<platform::Shape>();
        s->setName("selectionGraphic");
        return s;
    }
    void updateSelectionGraphic(platform::Shape& g, double w, double h, double scale) override {
        lastSelection = {w, h, scale};
        g.graphics().clear();
        g.graphics().beginFill(0x00FF00);
        g.graphics().drawRect(0, 0, w, h);
        g.graphics().endFill();
    }
    platform::DisplayObjectPtr getLowResGraphic() override {
        auto mark = namedBox("lowRes", 10, 10);
        lowRes.push_back(mark);
        return mark;
    }
    void updateLowResGraphic(int level, const platform::DisplayObjectPtr&) override { levels.push_back(level); }
    void cleanUpLowResGraphic(const platform::DisplayObjectPtr&) override { ++lowResCleanUps; }
    gui::LineStyle getHighlightLineStyle() override { return highlightStyle; }
    gui::LineStyle getStyleCardGuideLines() override { return {1, 0xDCDCDC, -1, 20}; }

    struct Selection {
        double width = 0, height = 0, scale = 0;
    } lastSelection;
    gui::LineStyle highlightStyle{2, 0x4cb481, -1, 20};
    int preloaders = 0;
    int selectionGraphics = 0;
    int autoFitBackgrounds = 0;
    int lowResCleanUps = 0;
    std::vector<int> levels;
    std::vector<std::string> positions;
    std::vector<platform::DisplayObjectPtr> lowRes;
};

// A collector whose outcome the test gives: complete() with a picture for
// the first file, fail() with a message. Remembers what it was handed.
class ScriptedCollector : public utils::loading::FileCollector {
public:
    void collectFiles(const utils::loading::CollectableFileListPtr& files,
                      std::weak_ptr<utils::loading::FileCollectorDelegate> delegate) override {
        this->files = files;
        this->delegate = delegate;
        if (answer) answer(*this);
    }
    void dispose() override {
        disposed = true;
        delegate.reset();
    }
    void complete(platform::DisplayObjectPtr data) {
        auto d = delegate.lock();
        if (!d) return;
        if (!files->empty()) files->front()->collectedData = std::move(data);
        delegate.reset();
        d->fileCollectionComplete(files);
    }
    void fail(const std::string& message) {
        auto d = delegate.lock();
        if (!d) return;
        delegate.reset();
        d->fileCollectionFailed(message, files);
    }
    bool waiting() const { return !delegate.expired(); }

    utils::loading::CollectableFileListPtr files;
    std::weak_ptr<utils::loading::FileCollectorDelegate> delegate;
    bool disposed = false;
    // Answers within collectFiles when set.
    std::function<void(ScriptedCollector&)> answer;
};

// The core factory with the fake library and a recording log, whose
// collectors are scripted; every collector made is kept in `collectors`.
class TestFactory : public factories::ComponentFactory {
public:
    TestFactory() : ComponentFactory(DEFER_GLOBALS) { installGlobals(); }

    utils::loading::FileCollectorPtr createImageFileCollector() override { return nextCollector(); }
    utils::loading::FileCollectorPtr createClipartFileCollector() override { return nextCollector(); }
    utils::loading::FileCollectorPtr createProductFileCollector() override { return nextCollector(); }
    std::shared_ptr<views::containers::holders::ISVGTextRenderer> createSVGTextRenderer() override {
        return renderer ? renderer : ComponentFactory::createSVGTextRenderer();
    }
    std::shared_ptr<utils::DesignerLog> createDesignerLog() override {
        log = std::make_shared<design_test::RecordingLog>();
        return log;
    }

    std::shared_ptr<ScriptedCollector> nextCollector() {
        auto c = std::make_shared<ScriptedCollector>();
        c->answer = answer;
        collectors.push_back(c);
        return c;
    }
    std::shared_ptr<ScriptedCollector> lastCollector() const { return collectors.empty() ? nullptr : collectors.back(); }

    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();
    std::shared_ptr<design_test::RecordingLog> log;
    std::vector<std::shared_ptr<ScriptedCollector>> collectors;
    std::function<void(ScriptedCollector&)> answer;
    std::shared_ptr<views::containers::holders::ISVGTextRenderer> renderer;

protected:
    gui::AssetsLibraryPtr createAssetsLibrary() override { return library; }
};

// A collector answer: the first file loads as a picture of w x h.
inline std::function<void(ScriptedCollector&)> loadsPicture(int w, int h) {
    return [w, h](ScriptedCollector& c) { c.complete(picture(w, h)); };
}

// The clock, the loop and the designer's globals around each test.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override { factory = std::make_shared<TestFactory>(); }
    void TearDown() override {
        platform::TweenEngine::main().killAll();
        gui::GraphicHelper::setLibrary(nullptr);
        utils::Logger::instance = nullptr;
    }
    // Moves the virtual clock, running timers, tweens and frames on the way.
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }

    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<TestFactory> factory;
};

}  // namespace designer_test
