#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/gui/GuideLinesGraphic.h"

namespace project_designer::views::containers::holders {

// The base of the holders that draw something: the geometry of the view
// (holder views are AbstractSprites, so width and height are the holder's
// stored logical size), the busy indicator shown 0.2 s after loading starts,
// and the selection and highlight frames.
//
// The frames surround getSelectionGraphicArea() (none: the holder's frame
// grown by 1 unit on every side), moved down by `offset`; their lines keep
// their size on screen (1 / the smaller of the view's two scale factors).
// Selection wins over highlight. cleanUp() forgets the preloader (a waiting
// one is cancelled) and both frames, then empties the view; they are made
// anew when needed.
class FactoryInjectablePresenter : public factories::FactoryInjectable {
public:
    static constexpr double PRELOADER_DELAY_S = 0.2;

    using FactoryInjectable::FactoryInjectable;
    ~FactoryInjectablePresenter() override;

    double rotation() const { return view()->rotation(); }
    void setRotation(double v) { view()->setRotation(v); }
    double width() const { return view()->width(); }
    void setWidth(double v) { view()->setWidth(v); }
    double height() const { return view()->height(); }
    void setHeight(double v) { view()->setHeight(v); }
    double x() const { return view()->x(); }
    void setX(double v) { view()->setX(v); }
    double y() const { return view()->y(); }
    void setY(double v) { view()->setY(v); }

    const std::shared_ptr<platform::Shape>& selectionGraphicShape() const { return selectionGraphic_; }
    const platform::DisplayObjectPtr& preloader() const { return preloader_; }
    bool preloaderWaiting() const { return static_cast<bool>(pendingPreloader_); }
    const std::shared_ptr<gui::GuideLinesGraphic>& highlightGraphic() const { return highlightGraphic_; }

    // After PRELOADER_DELAY_S unless one is shown or waiting already.
    void showPreloader();
    // Removes a shown preloader, or cancels a waiting one.
    void removePreloader();

    void cleanUp() override;

protected:
    virtual platform::DisplayObjectPtr createPreloader();
    void updateSelectionState(bool isSelected, double offset = 0);
    void updateHighlight(bool isHighlighted, double offset = 0);
    virtual std::optional<platform::Rectangle> getSelectionGraphicArea() const { return std::nullopt; }
    bool highlighted() const { return highlighted_; }

private:
    platform::Rectangle frameArea(double offset) const;
    double lineScale() const;
    void syncHighlightVisibility();

    std::shared_ptr<platform::Shape> selectionGraphic_;
    platform::DisplayObjectPtr preloader_;
    std::shared_ptr<gui::GuideLinesGraphic> highlightGraphic_;
    platform::TweenPtr pendingPreloader_;
    bool highlighted_ = false;
};

}  // namespace project_designer::views::containers::holders
