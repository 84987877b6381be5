#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/module/selectMedia/IImageGridController.h"
#include "mobile/module/selectMedia/NativeImageGrid.h"
#include "mobile/ui/controller/ViewController.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::module::selectMedia {

// The grid of phones: the native photo grid, hosted by a NativeImageGrid and
// driven through its facade. Device albums are shown by the native side
// itself; online and social albums through the bridge, once their adapter is
// ready (a wait panel while it is not; nothing when it failed). The native
// grid's statuses reach the delegate; the marks live on the native side.
class NativeImageGridController : public mobile::ui::controller::ViewController, public IImageGridController {
public:
    explicit NativeImageGridController(platform::Injector& injector);
    ~NativeImageGridController() override;

    std::shared_ptr<::ui::view::View> view() override { return ViewController::view(); }
    int albumSelectionCount() override;
    void setDelegate(IImageGridDelegate* delegate) override { delegate_ = delegate; }
    void activateGrid() override;
    void deactivateGrid() override;
    void displayAlbum(const model::domain::AlbumPtr& album) override;
    void showAlbumImages() override;
    void showSelectedImages() override;
    void setSelectionAllowed(bool allowed) override;
    void selectAllImages(int limit) override;
    void cancelSelectAll() override;
    std::optional<Picks> deselectAllImages(bool onlyForCurrentAlbum) override;
    void deselectImages(const Picks& images) override;
    void commitSelections() override;
    std::optional<Pick> getImageAt(int index) override;
    bool isImageSelected(int index) override;
    void toggleImageAt(int index) override;
    void finishPreviewing() override;

    const std::shared_ptr<NativeImageGrid>& host() const { return host_; }
    const std::shared_ptr<NativeOnlineAlbumAdapter>& bridge() const { return bridge_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    std::shared_ptr<ane::ui::ImageSelectionView> facade() const;
    NativeImageSelectionConfig makeConfig();
    void nativeRendered();
    void relay(platform::Event& event);
    void checkAdapterState();
    void endLoading();

    std::shared_ptr<NativeOnlineAlbumAdapter> bridge_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<NativeImageGrid> host_;
    IImageGridDelegate* delegate_ = nullptr;
    model::domain::AlbumPtr album_;
    bool loading_ = false;
    platform::ScopedConnection rendered_;
    platform::ScopedConnection adapterState_;
    std::vector<platform::Subscription> statuses_;
};

}  // namespace mobile::module::selectMedia
