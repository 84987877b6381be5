// A screen of about 300 nested views (linear containers with backgrounds and
// text leaves). Compares a pass after one leaf changed with a full pass of the
// same tree (every view invalidated for measure, layout and render), and the
// one-leaf pass of columns far taller than a non-scrolling root with the same
// pass under a scrolling one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PairedStats.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "ui/UIEngine.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/Style.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/View.h"
#include "util/system/Platform.h"

namespace {

using ui::layout::Layout;
using ui::layout::LinearLayout;

int measured = 0;
int rendered = 0;

// A text leaf: a text field measured from its text and shown as its display.
class TextLeaf : public ui::view::View {
public:
    explicit TextLeaf(std::string text)
        : View(std::make_shared<Layout>(Layout::WRAP_CONTENT, Layout::WRAP_CONTENT), nullptr), text_(std::move(text)) {}

    void setText(std::string text) {
        text_ = std::move(text);
        invalidateLayout();
        invalidateDisplay();
    }

protected:
    class Display : public ui::display::IDisplay {
    public:
        Display() : field(std::make_shared<platform::TextField>()) {}
        platform::DisplayObjectPtr renderedView() const override { return field; }
        void position(int x, int y) override {
            field->setX(x);
            field->setY(y);
        }
        void dispose() override {}
        std::shared_ptr<platform::TextField> field;
    };

    void onMeasure(bool, int, int) override {
        ++measured;
        probe_.setText(text_);
        setMeasuredDimensions(static_cast<int>(probe_.textWidth()) + 4, static_cast<int>(probe_.textHeight()) + 4);
    }
    ui::display::IDisplayPtr onRender(const ui::display::IDisplayPtr& current, bool) override {
        ++rendered;
        auto d = std::dynamic_pointer_cast<Display>(current);
        if (!d) d = std::make_shared<Display>();
        d->field->setText(text_);
        d->field->setWidth(frame().width());
        d->field->setHeight(frame().height());
        d->position(frame().x(), frame().y());
        return d;
    }

private:
    std::string text_;
    platform::TextField probe_;
};

// A linear container that counts its measures and renders.
class Box : public ui::view::LinearContainer {
public:
    Box(int orientation, int width, int height, ui::style::StylePtr style)
        : LinearContainer(std::make_shared<LinearLayout>(width, height, orientation, 2), std::move(style)) {}

protected:
    void onMeasure(bool c, int w, int h) override {
        ++measured;
        LinearContainer::onMeasure(c, w, h);
    }
    ui::display::IDisplayPtr onRender(const ui::display::IDisplayPtr& current, bool changed) override {
        ++rendered;
        return LinearContainer::onRender(current, changed);
    }
};

ui::style::StylePtr background(int color) {
    auto s = std::make_shared<ui::style::Style>();
    s->backgroundColor = color;
    s->borderColor = 0x333333;
    s->border = ui::geom::makeBounds(1, 1, 1, 1);
    return s;
}

// Fills a column with `sections` sections of five rows (a label and four
// cells each): 51 views a section. Returns the last leaf.
std::shared_ptr<TextLeaf> addSections(ui::view::LinearContainer& column, int sections,
                                      std::vector<ui::view::ViewPtr>& all) {
    std::shared_ptr<TextLeaf> leaf;
    for (int s = 0; s < sections; ++s) {
        auto section = std::make_shared<Box>(LinearLayout::ORIENTATION_VERTICAL, Layout::FILL_AVAILABLE,
                                             Layout::WRAP_CONTENT, background(0xEEEEEE));
        column.addView(section);
        all.push_back(section);
        for (int r = 0; r < 5; ++r) {
            auto row = std::make_shared<Box>(LinearLayout::ORIENTATION_HORIZONTAL, Layout::WRAP_CONTENT,
                                             Layout::WRAP_CONTENT, background(0xDDDDDD));
            section->addView(row);
            all.push_back(row);
            auto label = std::make_shared<TextLeaf>("Row " + std::to_string(s * 5 + r));
            row->addView(label);
            all.push_back(label);
            for (int c = 0; c < 4; ++c) {
                auto cell = std::make_shared<Box>(LinearLayout::ORIENTATION_VERTICAL, Layout::WRAP_CONTENT,
                                                  Layout::WRAP_CONTENT, background(0xCCCCFF));
                row->addView(cell);
                all.push_back(cell);
                auto text = std::make_shared<TextLeaf>("Cell " + std::to_string(c));
                cell->addView(text);
                all.push_back(text);
                leaf = text;
            }
        }
    }
    return leaf;
}

struct Screen {
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> appRoot;
    std::shared_ptr<Box> root;
    std::vector<ui::view::ViewPtr> all;
    std::shared_ptr<TextLeaf> leaf;

    Screen() {
        util::system::Platform::simulatePlatform(util::system::Platform::ANDROID);
        auto& engine = ui::UIEngine::sharedEngine();
        engine.resetForTesting();
        stage = std::make_shared<platform::Stage>(720, 1280);
        stage->setAutoRender(false);
        appRoot = std::make_shared<platform::Sprite>();
        stage->addChild(appRoot);
        engine.init(appRoot, false, 12, 30, 50);

        root = std::make_shared<Box>(LinearLayout::ORIENTATION_VERTICAL, Layout::FILL_AVAILABLE,
                                     Layout::FILL_AVAILABLE, background(0xFFFFFF));
        all.push_back(root);
        leaf = addSections(*root, 6, all);
        engine.addContentViewAt(root);
    }
    ~Screen() { ui::UIEngine::sharedEngine().resetForTesting(); }

    void pass() { platform::FrameLoop::main().runFrame(); }
};

void BM_OneLeafPass(benchmark::State& state) {
    Screen screen;
    int flip = 0;
    int measuredPerPass = 0, renderedPerPass = 0;
    for (auto _ : state) {
        measured = rendered = 0;
        screen.leaf->setText((flip++ & 1) ? "Cell 8" : "Cell 9");
        screen.pass();
        measuredPerPass = measured;
        renderedPerPass = rendered;
    }
    state.counters["views"] = static_cast<double>(screen.all.size());
    state.counters["measured"] = measuredPerPass;
    state.counters["rendered"] = renderedPerPass;
}

void BM_FullPass(benchmark::State& state) {
    Screen screen;
    int measuredPerPass = 0, renderedPerPass = 0;
    for (auto _ : state) {
        measured = rendered = 0;
        for (auto& v : screen.all) {
            v->invalidateLayout();
            v->invalidateDisplay();
        }
        screen.pass();
        measuredPerPass = measured;
        renderedPerPass = rendered;
    }
    state.counters["views"] = static_cast<double>(screen.all.size());
    state.counters["measured"] = measuredPerPass;
    state.counters["rendered"] = renderedPerPass;
}

// A tall column of sections under a 720 x 1280 root, measured and laid out
// directly. Without scrolling most sections get no room; with it all do.
struct Column {
    std::shared_ptr<Box> root;
    std::vector<ui::view::ViewPtr> all;
    std::shared_ptr<TextLeaf> leaf;
    int flip = 0;

    Column(int sections, bool scrolling) {
        root = std::make_shared<Box>(LinearLayout::ORIENTATION_VERTICAL, Layout::FILL_AVAILABLE,
                                     Layout::FILL_AVAILABLE, background(0xFFFFFF));
        if (scrolling) root->layoutParams()->scrollDirection = Layout::SCROLL_VERTICAL;
        all.push_back(root);
        leaf = addSections(*root, sections, all);
        pass();
    }
    void pass() {
        root->measure(720, 1280);
        root->layout(0, 0, root->measuredSize().width, root->measuredSize().height);
    }
    // Changes one leaf and runs the pass; returns the views it measured.
    int oneLeafPass() {
        measured = 0;
        leaf->setText((flip++ & 1) ? "Cell 8" : "Cell 9");
        pass();
        return measured;
    }
};


// One-leaf pass of an overflowing non-scrolling column against the same pass
// under a scrolling root, the two sides alternating in every iteration. The
// counters give each side's time (min and median) and the ratio of the pairs.
void BM_OverflowOneLeafPass(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    Column fixed(sections, false);
    Column scrolling(sections, true);
    std::vector<double> fixedUs, scrollingUs, ratios;
    int fixedMeasured = 0, scrollingMeasured = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = clock::now();
        fixedMeasured = fixed.oneLeafPass();
        const auto t1 = clock::now();
        scrollingMeasured = scrolling.oneLeafPass();
        const auto t2 = clock::now();
        const double a = std::chrono::duration<double, std::micro>(t1 - t0).count();
        const double b = std::chrono::duration<double, std::micro>(t2 - t1).count();
        fixedUs.push_back(a);
        scrollingUs.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["views"] = static_cast<double>(fixed.all.size());
    state.counters["measured_fixed"] = fixedMeasured;
    state.counters["measured_scrolling"] = scrollingMeasured;
    bench_stats::report(state, "fixed_us", fixedUs);
    bench_stats::report(state, "scrolling_us", scrollingUs);
    bench_stats::report(state, "ratio", ratios);
}

}  // namespace

BENCHMARK(BM_OneLeafPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMicrosecond);
// 20, 196 and 1,961 sections: about 1,000, 10,000 and 100,000 views.
BENCHMARK(BM_OverflowOneLeafPass)->Arg(20)->Arg(196)->Arg(1961)->Iterations(60)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
