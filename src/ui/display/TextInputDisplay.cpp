/*
 * Keeps native text fields lined up with the containers that stand for them. Each display enters a
 * shared list when constructed and leaves it in dispose(); one engine signal runs through that
 * list and places every field again. update() only records the geometry, which reaches the native
 * field at the next positionStageText().
 */
#include "ui/display/TextInputDisplay.h"

#include <algorithm>
#include <vector>

#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/display/DisplayUtils.h"

namespace ui::display {

namespace {

// The pointers own nothing: dispose() removes the entry and the destructor calls dispose(), so no
// entry outlives its display.
struct LiveDisplays {
    std::vector<TextInputDisplay*> list;
    platform::ScopedConnection engineHook;
};

LiveDisplays& live() {
    static LiveDisplays l;
    return l;
}

void hookEngine() {
    auto& l = live();
    // One connection serves all displays; a later constructor connects again if it was dropped.
    if (l.engineHook.connected()) return;
    l.engineHook = UIEngine::sharedEngine().nativeFieldsRepositionRequested().connect(
        [] { TextInputDisplay::updatePositions(); });
}

}  // namespace

TextInputDisplay::TextInputDisplay(bool multiline) : stageText_(std::make_shared<platform::StageText>(multiline)) {
    setX(-1);
    setY(-1);
    live().list.push_back(this);
    hookEngine();
}

TextInputDisplay::~TextInputDisplay() { dispose(); }

void TextInputDisplay::updatePositions() {
    // Runs over a copy, so a change to the list during the pass does not invalidate the loop.
    for (auto* d : std::vector<TextInputDisplay*>(live().list)) d->positionStageText();
}

size_t TextInputDisplay::liveDisplays() { return live().list.size(); }

platform::DisplayObjectPtr TextInputDisplay::renderedView() const {
    return std::const_pointer_cast<platform::DisplayObject>(shared_from_this());
}

void TextInputDisplay::position(int x, int y) {
    setX(x);
    setY(y);
    positionStageText();
}

void TextInputDisplay::positionStageText() {
    // Before the first update() there is no viewport, so position() then only stores the
    // coordinates.
    if (disposed_ || !stageText_ || !stageText_->stage() || !viewPort_) return;
    // The text frame is relative to this display: at 8,4 in an unscaled display standing at 100,50
    // on the stage, it gives 108,54.
    const platform::Point global = localToGlobal(platform::Point(textFrame_.x(), textFrame_.y()));
    viewPort_->x = global.x;
    viewPort_->y = global.y;
    stageText_->setViewPort(*viewPort_);
}

void TextInputDisplay::update(const geom::Rect& frame, const geom::Rect& textFrame, bool displayAsPassword,
                              const style::StylePtr& style, const style::TextStyle& textStyle) {
    textFrame_ = textFrame;
    setWidth(frame.width());
    setHeight(frame.height());
    DisplayUtils::drawBackground(graphics(), frame.size, style);
    // The empty viewport also marks the first update, the one that hands over the text settings. A
    // negative colour becomes 0.
    if (!viewPort_) {
        viewPort_ = platform::Rectangle();
        stageText_->setColor(static_cast<uint32_t>(std::max(textStyle.color, 0)) & 0xFFFFFF);
        stageText_->setFontSize(textStyle.size);
        stageText_->setFontFamily(textStyle.font);
        stageText_->setDisplayAsPassword(displayAsPassword);
    }
    viewPort_->width = std::max(0, textFrame.width());
    viewPort_->height = std::max(0, textFrame.height());
    setX(frame.x());
    setY(frame.y());
}

void TextInputDisplay::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (stageText_) {
        stageText_->setStage(nullptr);
        stageText_->dispose();
    }
    auto& list = live().list;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace ui::display
