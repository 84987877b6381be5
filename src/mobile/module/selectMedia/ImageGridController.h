#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/selectMedia/GridAdapters.h"
#include "mobile/module/selectMedia/IImageGridController.h"
#include "mobile/module/selectMedia/ImageGridViews.h"
#include "mobile/ui/controller/ViewController.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::module::selectMedia {

// The list grid of the platforms without the native photo grid: the album
// shown in one grid, the selections in another, each cell a photo with a
// tick box. The grid keeps its own marks (the delegate's selection copied at
// the first activation, the very array the selections grid shows) and tells
// the delegate of each change; photos of an album fetched page by page load
// as their cells are bound, and arrive without a refresh, the grid refreshing
// 0.1 s later. In single-image mode there are no tick boxes and a tap picks
// the photo.
class ImageGridController : public mobile::ui::controller::ViewController, public IImageGridController {
public:
    static constexpr double ARRIVAL_REFRESH_MS = 100;

    explicit ImageGridController(platform::Injector& injector);
    ~ImageGridController() override;

    std::shared_ptr<::ui::view::View> view() override { return ViewController::view(); }
    int albumSelectionCount() override { return 0; }
    void setDelegate(IImageGridDelegate* delegate) override;
    void activateGrid() override;
    void deactivateGrid() override;
    void displayAlbum(const model::domain::AlbumPtr& album) override;
    void showAlbumImages() override;
    void showSelectedImages() override;
    void setSelectionAllowed(bool) override {}
    void selectAllImages(int limit) override;
    void cancelSelectAll() override {}
    std::optional<Picks> deselectAllImages(bool onlyForCurrentAlbum) override;
    void deselectImages(const Picks& images) override;
    void commitSelections() override {}
    std::optional<Pick> getImageAt(int index) override;
    bool isImageSelected(int index) override;
    void toggleImageAt(int index) override;
    void finishPreviewing() override { previewSnapshot_.reset(); }

    const std::shared_ptr<ImageGrid>& grid() const { return grid_; }
    // The marked photos, in marking order.
    std::vector<model::domain::AlbumImagePtr> selectedImages() const;

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    using Item = ::ui::view::AdapterItem;

    void cellCreated(mobile::ui::view::ItemView& cell);
    void cellBound(mobile::ui::view::ItemView& cell);
    void tickChanged(mobile::ui::controls::ToggleButton& box);
    void imageClicked(mobile::ui::controls::Button& button);
    void itemArrived(int position);
    void leaveAdapter();
    bool albumShown() const;
    int selectedIndex(const model::domain::AlbumImagePtr& image) const;
    void mark(const model::domain::AlbumImagePtr& image, bool marked);
    void refreshAlbumWith(const model::domain::AlbumImagePtr& image);
    void refreshBoth();
    model::domain::AlbumImagePtr previewItem(int index) const;

    std::shared_ptr<mobile::ui::view::ListAdapter> imagesAdapter_, selectionsAdapter_;
    bool multi_ = true;
    std::shared_ptr<ImageGrid> grid_;
    IImageGridDelegate* delegate_ = nullptr;
    mobile::ui::view::ItemListPtr selected_ = std::make_shared<mobile::ui::view::ItemList>();
    bool copiedSelection_ = false;
    mobile::ui::controls::ToggleButton* lockedTickBox_ = nullptr;
    model::domain::AlbumPtr album_;
    std::shared_ptr<AlbumImageAdapter> snapshotAdapter_ = std::make_shared<AlbumImageAdapter>();
    std::shared_ptr<model::transient::IGridAdapter> adapter_;
    platform::ScopedConnection itemChanged_;
    // While the album has positions not loaded: cell -> position it loads, and back.
    std::optional<std::map<SelectableImageView*, std::string>> loadingByView_;
    std::map<std::string, SelectableImageView*> loadingByPosition_;
    std::vector<platform::TimerId> refreshes_;
    std::optional<std::vector<model::domain::AlbumImagePtr>> previewSnapshot_;
    std::vector<platform::ScopedConnection> cellConnections_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::selectMedia
