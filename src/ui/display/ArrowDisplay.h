#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "ui/display/IDisplay.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/style/ArrowStyle.h"

namespace ui::display {

// The display of an arrow line: one or two straight segments from the start
// point to the tip, with a chevron head at the tip.
class ArrowDisplay : public platform::Sprite, public IDisplay {
public:
    static constexpr int HEAD_UP = 1;
    static constexpr int HEAD_DOWN = 2;
    static constexpr int HEAD_LEFT = 3;
    static constexpr int HEAD_RIGHT = 4;

    platform::DisplayObjectPtr renderedView() const override;
    void position(int x, int y) override;
    void dispose() override {}

    // Draws the arrow of the layout in the style (defaults without one);
    // without a tip nothing is drawn and the previous drawing stays.
    void update(const layout::ArrowLayout& layout, const style::ArrowStyle* style);
    // The direction of the last head drawn (0 before any).
    int headDirection() const { return headDirection_; }

private:
    int headDirection_ = 0;
};

using ArrowDisplayPtr = std::shared_ptr<ArrowDisplay>;

}  // namespace ui::display
