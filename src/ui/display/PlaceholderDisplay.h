#pragma once

#include <memory>

#include "ui/display/Container.h"
#include "ui/display/IDisplay.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Rect.h"
#include "ui/style/Style.h"

namespace ui::display {

// The display of a placeholder: a plain container, placed inside the view's
// padding, into which other code puts display content that is not a view.
// Until a background is drawn its bounds (and its touch area) are made to
// cover the padding too, by a transparent fill drawn the first time anyone
// asks for them.
class PlaceholderDisplay : public Container, public IDisplay {
public:
    explicit PlaceholderDisplay(geom::BoundsPtr padding = nullptr);

    platform::DisplayObjectPtr renderedView() const override;
    void position(int x, int y) override;
    void dispose() override {}

    void update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style);
    // Stores the size less the padding.
    void updateSize(int width, int height);
    bool hasBackground() const { return backgroundDrawn_; }

    platform::Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(const platform::Point& local) const override;

private:
    void ensureBackground() const;

    geom::BoundsPtr padding_;
    style::StylePtr lastStyle_;
    mutable bool backgroundDrawn_ = false;
};

using PlaceholderDisplayPtr = std::shared_ptr<PlaceholderDisplay>;

}  // namespace ui::display
