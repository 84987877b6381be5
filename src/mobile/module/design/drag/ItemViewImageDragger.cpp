/*
 * Starts a drag from a list row, using the row's cached picture as the drag graphic. startDragging
 * checks everything that could refuse the drag before handing over to the shared drag manager,
 * whose end callback leads back to endDragging.
 */
#include "mobile/module/design/drag/ItemViewImageDragger.h"

#include "project_designer/drag/DragComponentManager.h"
#include "ui/UIEngine.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::design::drag {

ItemViewImageDragger::ItemViewImageDragger(double dragAlpha, bool scrollOnDrag,
                                           std::shared_ptr<platform::DisplayObjectContainer> appRoot)
    : ItemViewDragger(scrollOnDrag), dragAlpha_(dragAlpha), appRoot_(std::move(appRoot)) {}

bool ItemViewImageDragger::startDragging(::mobile::ui::view::ItemView& item) {
    auto* source = dynamic_cast<project_designer::drag::IDragSource*>(&item);
    if (!source) return false;
    auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(item.getContentForCaching());
    if (!cached || !cached->hasValidBitmapData()) return false;
    auto& manager = project_designer::drag::DragComponentManager::instance();
    // A drag already running ignores this one: the list must scroll again.
    if (manager.isDraging()) return false;
    // One Bitmap serves successive drags. The running-drag check above must stay ahead of this, or
    // new picture data would replace the graphic still being dragged.
    if (!dragBitmap_) {
        dragBitmap_ = std::make_shared<platform::Bitmap>(nullptr, platform::PixelSnapping::Auto, true);
        dragBitmap_->setAlpha(dragAlpha_);
    }
    dragBitmap_->setBitmapData(cached->bitmapData());
    std::shared_ptr<platform::DisplayObjectContainer> root = appRoot_;
    if (!root) root = ::ui::UIEngine::sharedEngine().appRoot();
    if (!root) return false;
    // The offsets are half the graphic's size, negated: a picture 120 by 80 gives -60 and -40.
    manager.startDrag(source, dragBitmap_, *root, root->mouseX(), root->mouseY(), -dragBitmap_->width() / 2,
                      -dragBitmap_->height() / 2, [this, alive = std::weak_ptr<char>(alive_)] {
                          // alive_ dies with the dragger, so a drag that outlives it ends without
                          // touching it.
                          if (alive.lock()) endDragging();
                      });
    return true;
}

}  // namespace mobile::module::design::drag
