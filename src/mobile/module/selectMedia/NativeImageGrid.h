#pragma once

#include <memory>

#include "mobile/ane/ui/ImageSelectionView.h"
#include "mobile/module/selectMedia/NativeImageSelectionConfig.h"
#include "mobile/module/selectMedia/NativeOnlineAlbumAdapter.h"
#include "ui/view/NativeView.h"

namespace mobile::module::selectMedia {

// The native photo grid's place in the view tree. The first time it is on
// the stage, visible and interactive, the grid is created over its area (the
// config sized on the area's stage frame) through the one grid facade, given
// the bridge; afterwards it only shows and hides with the host (later moves
// are logged: the native grid keeps its first frame). Disposing the host
// removes the native view; the facade lives on with the selection flow.
class NativeImageGrid : public ::ui::view::NativeView {
public:
    NativeImageGrid(NativeImageSelectionConfig config, std::shared_ptr<NativeOnlineAlbumAdapter> bridge);

    const NativeImageSelectionConfig& config() const { return config_; }
    // The facade, none before the first showing.
    const std::shared_ptr<ane::ui::ImageSelectionView>& selectionView() const { return facade_; }
    int thumbSize() const { return thumbSize_; }

protected:
    void renderNativeView(double x, double y, double width, double height) override;
    void updateNativeVisibility(bool isNativeVisible) override;
    void updateNativeViewPort(double x, double y, double width, double height) override;
    void onDispose() override;

private:
    NativeImageSelectionConfig config_;
    std::shared_ptr<NativeOnlineAlbumAdapter> bridge_;
    std::shared_ptr<ane::ui::ImageSelectionView> facade_;
    int thumbSize_ = 0;
};

}  // namespace mobile::module::selectMedia
