#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "ui/display/Container.h"
#include "ui/display/IScrollableDisplay.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Rect.h"
#include "ui/geom/Size.h"
#include "ui/style/TextStyle.h"

namespace ui::interaction {
class Scrollable;
class SwipeManager;
}  // namespace ui::interaction

namespace ui::display {

// The display of a text view: one text field (multi-line, word wrap, not
// selectable, touchable only for HTML text so links can be tapped), placed
// with the field's 2-pixel gutter taken into account. A plain text in the
// default font that does not fit is cut with "...". A text container is
// made when the style draws a background, a border or a strike-through, or
// when the text scrolls; a scrolling text gets a scroll target between the
// container and the field and a touch scroller once it overflows.
class TextDisplay : public IScrollableDisplay {
public:
    static constexpr const char* ELLIPSIS = "...";

    TextDisplay(int scrollDirection, geom::BoundsPtr padding);
    ~TextDisplay() override;

    // The text container when there is one, else the text field.
    platform::DisplayObjectPtr renderedView() const override;
    std::shared_ptr<interaction::SwipeManager> swipeManager() const override { return swipeManager_; }
    bool canScroll() const override;
    void position(int x, int y) override;
    void dispose() override;

    // Hands a text straight to the field (only once the first update ran).
    void updateText(const std::string& text, bool isHTML);
    // Applies text (none: keep the field's), password display, frame, text
    // area size and style.
    void update(const std::optional<std::string>& text, bool isHTML, bool displayAsPassword,
                const geom::Rect& frame, bool isFrameSizeChanged, const geom::Size& textSize,
                const style::StylePtr& style);

    // --- inspection ------------------------------------------------------------
    const std::shared_ptr<platform::TextField>& textField() const { return field_; }
    const std::shared_ptr<Container>& textContainer() const { return container_; }
    const std::shared_ptr<Container>& scrollTarget() const { return scrollTarget_; }
    // The vertical offset the last truncation gave.
    int truncationOffset() const { return offset_; }

    // Puts a plain text into the field, cutting it with "..." until it fits
    // the field's size (a text that fits is not cut); returns the vertical offset that centres the lines
    // left when cutting reduced their number.
    static int truncate(platform::TextField& field, const std::string& text);
    // The format of a text style (colour only when asked).
    static platform::TextFormat formatOf(const style::TextStyle& style, bool withColor, bool withLeading = true);

private:
    void makeContainer();
    void placeField(int x, int y);

    int scrollDirection_;
    geom::BoundsPtr padding_;
    std::shared_ptr<platform::TextField> field_;
    std::optional<platform::TextFormat> format_;
    style::StylePtr style_;
    bool updated_ = false;
    bool isHTML_ = false;
    std::string html_;
    // The whole plain text the field shows cut to its size, cut again to each
    // new size (none when the field holds its text uncut).
    std::optional<std::string> whole_;
    int offset_ = 0;
    geom::Size textSize_;
    std::shared_ptr<Container> container_;
    std::shared_ptr<Container> scrollTarget_;
    std::shared_ptr<platform::Rectangle> viewArea_;
    std::shared_ptr<interaction::Scrollable> scrollable_;
    std::shared_ptr<interaction::SwipeManager> swipeManager_;
};

using TextDisplayPtr = std::shared_ptr<TextDisplay>;

}  // namespace ui::display
