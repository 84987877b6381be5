#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/text/StageText.h"
#include "ui/display/Container.h"
#include "ui/display/IDisplay.h"
#include "ui/geom/Rect.h"
#include "ui/style/Style.h"
#include "ui/style/TextStyle.h"

namespace ui::display {

// The display of a text input: a container holding the input's child views,
// with the native text field (StageText) that floats above the stage placed
// over the text frame. The native field does not follow the display by
// itself: it is placed whenever the display moves, and every live display's
// field is placed again after the engine's last pass (updatePositions).
class TextInputDisplay : public Container, public IDisplay {
public:
    explicit TextInputDisplay(bool multiline);
    ~TextInputDisplay() override;

    // engine-internal: places the native field of every live display.
    static void updatePositions();
    static size_t liveDisplays();

    platform::DisplayObjectPtr renderedView() const override;
    void position(int x, int y) override;
    void dispose() override;

    // Puts the text frame's origin, in stage coordinates, into the viewport
    // and hands it to the native field (only while the field is on a stage).
    void positionStageText();
    void update(const geom::Rect& frame, const geom::Rect& textFrame, bool displayAsPassword,
                const style::StylePtr& style, const style::TextStyle& textStyle);

    const std::shared_ptr<platform::StageText>& stageText() const { return stageText_; }
    const geom::Rect& textFrame() const { return textFrame_; }
    // The viewport given to the native field (none before the first update).
    const std::optional<platform::Rectangle>& viewPort() const { return viewPort_; }

private:
    std::shared_ptr<platform::StageText> stageText_;
    std::optional<platform::Rectangle> viewPort_;
    geom::Rect textFrame_;
    bool disposed_ = false;
};

using TextInputDisplayPtr = std::shared_ptr<TextInputDisplay>;

}  // namespace ui::display
