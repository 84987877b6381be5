#pragma once

#include <any>
#include <memory>

#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/ItemViewDragger.h"
#include "platform/display/Bitmap.h"
#include "project_designer/drag/IDragSource.h"

namespace mobile::module::design::drag {

// A list item that can be dragged onto a holder: its rendered display is the
// drag initiator; subclasses give the data (the picture item its photo).
class UIItemViewDraggable : public ::mobile::module::ui::UIItemView, public project_designer::drag::IDragSource {
public:
    using UIItemView::UIItemView;
    platform::DisplayObjectPtr dragInitiator() const final { return renderedView(); }
    std::any dragSourceData() const override { return {}; }
};

// Drags photos out of a list: a row that is a drag source and shows a ready
// cached picture starts a drag whose graphic is that picture (shared, not
// copied) at the dragger's alpha, centred on the pointer in the application
// root; the list keeps still until the drag ends. Any other row starts
// nothing, so the list goes on scrolling.
class ItemViewImageDragger : public ::mobile::ui::view::ItemViewDragger {
public:
    explicit ItemViewImageDragger(double dragAlpha = 1, bool scrollOnDrag = false,
                                  std::shared_ptr<platform::DisplayObjectContainer> appRoot = nullptr);

    const std::shared_ptr<platform::Bitmap>& dragBitmap() const { return dragBitmap_; }

protected:
    bool startDragging(::mobile::ui::view::ItemView& item) override;

private:
    double dragAlpha_;
    std::shared_ptr<platform::DisplayObjectContainer> appRoot_;
    std::shared_ptr<platform::Bitmap> dragBitmap_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace mobile::module::design::drag
