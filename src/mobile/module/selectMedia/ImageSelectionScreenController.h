#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/selectMedia/AlbumChoiceControllers.h"
#include "mobile/module/selectMedia/IImageGridController.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"
#include "mobile/module/selectMedia/ImageSelectionRules.h"
#include "mobile/module/selectMedia/ImageSelectionViews.h"
#include "mobile/module/ui/NavScreenController.h"

namespace mobile::module::albumSource {
class SourceManager;
}

namespace mobile::module::selectMedia {

class ImageGridController;
class ImageSelectGuideController;
class ImagePreviewController;

// The screen through which photos enter a product, an upload or a transfer:
// the picture sources, the album list of the chosen source and the grid of
// the chosen album, with an album tab and a selections tab, select and
// deselect all, and continue once the destination has enough photos. The
// limits (the destination's maximum, the retailer's device-photo limit) and
// select-all runs are the rules' (ImageSelectionRules); the screen is the
// grid's delegate and keeps the panels in step with the tab, source and
// album shown. In single-image mode a tap on a photo takes it and leaves.
class ImageSelectionScreenController : public ui::NavScreenController,
                                       public IImageGridDelegate,
                                       public controller::navDef::IImageSelectionScreen {
public:
    BRISOLA_NAV_CLASS(ImageSelectionScreenController, NavScreenController)

    explicit ImageSelectionScreenController(platform::Injector& injector);
    ~ImageSelectionScreenController() override;

    void init(const std::shared_ptr<controller::navDef::ISelectMediaDestination>& selectDest, int mode) override;

    Picks selectedImagesRequested() override;
    void selectionPrevented() override;
    void imagePreviewRequested(int index) override;
    void imagesSelectionRequested(const Picks& images) override;
    void imagesDeselectionRequested(const Picks& images) override;
    void selectAllProgressReceived(const Picks& images, bool isFinalBatch) override;
    int selectionModeRequested() override { return mode_; }

    const std::shared_ptr<ImageSelection>& content() const { return content_; }
    const std::shared_ptr<AlbumSourceSelectionController>& sourceList() const { return sources_; }
    const std::shared_ptr<AlbumSelectionController>& albumList() const { return albums_; }
    IImageGridController* grid() const { return grid_.get(); }
    const std::shared_ptr<ImageSelectionRules>& rules() const { return rules_; }
    // The selection guide, or none when the destination shows none.
    const std::shared_ptr<ImageSelectGuideController>& guide() const { return guide_; }
    // The open preview, or none.
    const std::shared_ptr<ImagePreviewController>& preview() const { return preview_; }
    std::string tab() const { return tab_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("imageSelectScreen"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    bool onNavBackRequested() override;

private:
    void sourceChosen(const model::transient::sources::AlbumSourcePtr& source);
    void showSource(const model::transient::sources::AlbumSourcePtr& source);
    void albumChosen(const model::domain::AlbumPtr& album);
    void selectTab(const std::string& tab);
    void applyTabState();
    void updateCount();
    void updateAddMore();
    void refreshFromSelected();
    void continueClicked();
    void deselectAllClicked();
    bool selectAllAllowed() const;
    void onClick(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action);
    void closePreview();

    std::shared_ptr<ISelectMediaDestination> selectDest_;
    int mode_ = 0;
    bool multi_ = true;
    std::shared_ptr<albumSource::SourceManager> manager_;
    std::shared_ptr<ImageSelection> content_;
    std::shared_ptr<AlbumSourceSelectionController> sources_;
    std::shared_ptr<AlbumSelectionController> albums_;
    std::shared_ptr<IImageGridController> grid_;
    std::shared_ptr<ImageSelectionRules> rules_;
    std::shared_ptr<ImageSelectGuideController> guide_;
    std::shared_ptr<ImagePreviewController> preview_;
    platform::ScopedConnection previewRemoved_;
    model::transient::sources::AlbumSourcePtr source_;
    model::domain::AlbumPtr album_;
    std::string tab_ = ImageSelection::TAB_ALBUM;
    bool isNavForward_ = false;
    platform::Subscription sourceChange_, albumsChange_, selectedListChange_;
    platform::ScopedConnection imageCountChange_;
    std::vector<platform::ScopedConnection> enabledConnections_;
    std::vector<platform::ScopedConnection> contentConnections_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::selectMedia
