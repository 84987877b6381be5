#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/selectMedia/IImageGridController.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"
#include "platform/core/Lifetime.h"
#include "ui/localization/LocaleParam.h"
#include "platform/core/Signal.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::module::selectMedia {

// The image selection screen's rules of how many photos may be chosen: the
// destination's maximum and the retailer's limit on device photos (counted
// with those the destination already uses elsewhere) enforced by
// disallowing selection on the grid, the prevention alerts, select-all in
// batches as the grid delivers them within the smaller room, with its
// progress, cancel (0.3 s later the marks not yet taken are withdrawn) and
// closing limit alert, and deselect-all by tab. The screen is its grid's
// delegate and forwards the selection parts here.
class ImageSelectionRules : public ISelectionDelegate, public std::enable_shared_from_this<ImageSelectionRules> {
public:
    // The progress dialogue of a select-all run.
    class Progress {
    public:
        virtual ~Progress() = default;
        // Shows the dialogue; onRendered once it is up, onCancel at a cancel click.
        virtual void show(const std::string& titleKey, const std::string& messageKey, std::function<void()> onRendered,
                          std::function<void()> onCancel) = 0;
        virtual void setTexts(const std::string& titleKey, const std::string& messageKey) = 0;
        virtual void setProgress(double fraction) = 0;
        virtual void close() = 0;
    };

    ImageSelectionRules(ISelectMediaDestination& destination, IImageGridController& grid,
                        std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts, std::shared_ptr<Progress> progress,
                        int mode);

    // The source and album shown (the device limit counts while a device source is).
    void showSource(const model::transient::sources::AlbumSourcePtr& source);
    void showAlbum(const model::domain::AlbumPtr& album) { album_ = album; }

    void imagesSelectionRequested(const Picks& images);
    void imagesDeselectionRequested(const Picks& images);
    void selectionPrevented();
    void selectAll();
    void selectAllProgressReceived(const Picks& images, bool isFinalBatch);
    void cancelSelectAll();
    // The deselect-all button, on the album tab (true) or the selections tab.
    void deselectAll(bool albumTab);

    bool imageSelected(const model::domain::AlbumImagePtr& image, int selectedCount, const Picks& images) override;
    void imageSelectionComplete() override;
    void imageDeselected(const model::domain::AlbumImagePtr& image) override;

    bool isSelectingAll() const { return selectingAll_; }
    int selectAllLimit() const { return selectAllLimit_; }
    int selectedDeviceCount() const { return selectedDeviceCount_; }
    // A single-image pick was taken in: the screen continues.
    platform::Signal<>& singlePickComplete() { return singlePickComplete_; }
    // A select-all run ended (the screen updates its guide and continue button).
    platform::Signal<>& runFinished() { return runFinished_; }

private:
    bool maximumReached() const { return destination_.hasMaxImagesBeenSelected(); }
    void processBuffer();
    void finishRun();
    void alert(const std::string& message, const std::string& title, ::ui::localization::LocaleParams params);

    ISelectMediaDestination& destination_;
    IImageGridController& grid_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<Progress> progress_;
    bool multi_;
    model::transient::sources::AlbumSourcePtr source_;
    model::domain::AlbumPtr album_;
    int selectAllLimit_ = 0;
    int orderDeviceCount_ = 0;
    int selectedDeviceCount_ = 0;
    bool selectingAll_ = false, canceled_ = false, finalBatchSeen_ = false, waiting_ = false, usingDeviceLimit_ = false;
    Picks buffer_;
    int totalToSelect_ = 0, totalSelected_ = 0;
    platform::Signal<> singlePickComplete_;
    platform::Signal<> runFinished_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::selectMedia
