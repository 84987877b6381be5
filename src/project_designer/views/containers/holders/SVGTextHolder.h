#pragma once

#include <cstdint>
#include <memory>

#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/FactoryInjectablePresenter.h"
#include "project_designer/views/containers/holders/IHolders.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace project_designer::views::containers::holders {

// The view of a template text. It asks the factory's text renderer for a
// finished display of the text and shows it under the text's matrix; an
// editable text that is empty (or the single blank the text editor stores
// for a cleared text) is highlighted by the dashed frame over its box.
//
// At most one rendering is pending: a new draw() or cleanUp() withdraws it
// (and an answer that arrives anyway is ignored). Events: "draw_complete"
// when the rendered text is shown, "error" ("ERROR_LOADING_TEXT") when the
// renderer answered with none.
class SVGTextHolder : public FactoryInjectablePresenter, public virtual ISelectableHolder {
public:
    static constexpr const char* ERROR_NOT_TEXT = "vo must be of type SVGTextVO";

    using FactoryInjectablePresenter::FactoryInjectablePresenter;
    ~SVGTextHolder() override;

    const std::shared_ptr<SVGTextVO>& textVO() const { return textVO_; }
    model::IElementVOPtr vo() const override { return textVO_; }
    std::string type() const override { return textVO_ ? textVO_->type() : std::string(); }
    std::shared_ptr<platform::Sprite> view() const override { return FactoryInjectablePresenter::view(); }
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    double holderWidth() const override { return 0; }
    double holderHeight() const override { return 0; }
    double holderX() const override { return 0; }
    double holderY() const override { return 0; }

    bool selected() const override { return selected_; }
    void setSelected(bool value) override;
    bool isSelectionDisabled() const override { return !textVO_ || !textVO_->isEditable(); }
    std::shared_ptr<platform::Shape> selectionGraphic() const override { return selectionGraphicShape(); }

    void setElementVO(const model::IElementVOPtr& vo) override;
    void draw() override;
    void cleanUp() override;

    const platform::DisplayObjectPtr& textGraphic() const { return textGraphic_; }
    bool renderingPending() const { return static_cast<bool>(textRenderer_); }

protected:
    platform::DisplayObjectPtr createPreloader() override;

private:
    void withdrawRendering();
    void rendered(uint64_t ticket, const platform::DisplayObjectPtr& display);

    bool selected_ = false;
    std::shared_ptr<SVGTextVO> textVO_;
    ISVGTextRendererPtr textRenderer_;
    platform::DisplayObjectPtr textGraphic_;
    uint64_t ticket_ = 0;
};

}  // namespace project_designer::views::containers::holders
