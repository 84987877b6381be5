/*
 * Creates the native grid when the host view is rendered and passes visibility and disposal on to
 * it. The facade stays null until renderNativeView has run, so the later calls check it first.
 */
#include "mobile/module/selectMedia/NativeImageGrid.h"

#include <cmath>

#include "common/util/logging/Log.h"
#include "ui/layout/Layout.h"

namespace mobile::module::selectMedia {

using common::util::logging::Log;

NativeImageGrid::NativeImageGrid(NativeImageSelectionConfig config, std::shared_ptr<NativeOnlineAlbumAdapter> bridge)
    : NativeView(std::make_shared<::ui::layout::Layout>(::ui::layout::Layout::FILL_AVAILABLE,
                                                        ::ui::layout::Layout::FILL_AVAILABLE)),
      config_(std::move(config)), bridge_(std::move(bridge)) {}

void NativeImageGrid::renderNativeView(double x, double y, double width, double height) {
    // Stage coordinates are rounded to whole numbers, so a width of 320.6 becomes 321. The layout
    // must come before createView, which takes the finished config, and before thumbSize is read
    // from it.
    config_.layOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                   static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    facade_ = ane::ui::ImageSelectionView::create(bridge_);
    facade_->createView(config_);
    thumbSize_ = config_.thumbSize;
}

void NativeImageGrid::updateNativeVisibility(bool isNativeVisible) {
    if (facade_) facade_->setVisible(isNativeVisible);
}

void NativeImageGrid::updateNativeViewPort(double x, double y, double width, double height) {
    Log::d("The native grid keeps its frame; the area moved to " + std::to_string(x) + "," + std::to_string(y) + " " +
               std::to_string(width) + "x" + std::to_string(height),
           "NativeImageGrid");
}

void NativeImageGrid::onDispose() {
    // The native view goes first, while the facade is still held; the base class is disposed last.
    if (facade_) facade_->disposeView();
    facade_.reset();
    NativeView::onDispose();
}

}  // namespace mobile::module::selectMedia
