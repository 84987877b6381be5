#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/brisolaair/view/BrisolaAirViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/view/ListAdapter.h"

namespace mobile::module::brisolaair {

// The kiosk code entry of a wireless transfer, the transfer service's
// delegate while enabled. Submit (enabled while the field holds a digit)
// shows the wait panel "transferSearchingKiosk" and 0.25 s later opens a
// session for the code; a session opened continues to the flow, no kiosk
// found shows TransferConnectError ("ok"; the code stays), a kiosk whose
// file server cannot be reached asks "transferConnectionFailed" (Cancel
// closes the session, Retry searches again). The typed code is the saved
// view state.
class TransferCodeController : public module::ui::NavScreenController,
                               public service::local::transfer::DeviceTransferDelegate {
public:
    BRISOLA_NAV_CLASS(TransferCodeController, NavScreenController)
    static constexpr double SEARCH_DELAY_MS = 250;
    explicit TransferCodeController(platform::Injector& injector);

    void transferSessionCreated(const std::optional<std::string>& error) override;
    void transferStarted(const model::transient::ImageUploadPtr&) override {}
    void connectionFailed() override;
    void transferQueueProcessed() override {}

    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& state) override;
    const std::shared_ptr<TransferCode>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    std::optional<std::string> titleLocale() const override { return std::string("transferPicturesTitle"); }
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override { setTyping(true); }
    void viewBecameInactive() override { setTyping(false); }

private:
    std::string code() const;
    void codeChanged();
    void submit();
    void setTyping(bool enabled);

    std::shared_ptr<service::local::transfer::DeviceImageTransferService> service_;
    std::shared_ptr<TransferCode> content_;
    std::vector<platform::ScopedConnection> connections_;
    platform::Lifetime pending_;
};

// The remaining transfers of a session, the service's delegate while
// enabled: the photo being sent, the bar ((photos sent in the pass + the
// photo's progress) / photos in the pass) and "transferProgressInfo"
// [position from 1, photos in the pass]. Cancel asks "transferCancelMessage"
// with the photos not yet sent (Yes stops the pass). When the pass is over
// the photos still queued are offered (Retry: another pass, Skip: the flow
// goes on); nothing queued goes on at once.
class TransferProgressController : public module::ui::NavScreenController,
                                   public service::local::transfer::DeviceTransferDelegate {
public:
    BRISOLA_NAV_CLASS(TransferProgressController, NavScreenController)
    explicit TransferProgressController(platform::Injector& injector);

    void transferSessionCreated(const std::optional<std::string>&) override {}
    void transferStarted(const model::transient::ImageUploadPtr& upload) override;
    void connectionFailed() override;
    void transferQueueProcessed() override { finish(); }

    const std::shared_ptr<TransferProgress>& content() const { return content_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& openAlert() const { return alert_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    std::optional<std::string> titleLocale() const override { return std::string("transferPicturesTitle"); }
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void follow(const model::transient::ImageUploadPtr& upload);
    void stopFollowing();
    void updateBar();
    void askToCancel();
    void finish();
    void offerFailed();
    std::size_t passSize() const;

    std::shared_ptr<service::local::transfer::DeviceImageTransferService> service_;
    std::shared_ptr<TransferProgress> content_;
    model::transient::ImageUploadPtr followed_;
    platform::ScopedConnection followedChanges_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
    platform::ScopedConnection cancelClick_;
    std::vector<platform::ScopedConnection> failedClicks_;
    std::shared_ptr<mobile::ui::view::ListAdapter> failedPhotos_;
};

// The end of a transfer: "transferDoneTitle" with its Done button, which
// hands the flow no data. The statistics button shows only while the
// transfer destination holds a TransferInfo (none is attached today).
class TransferCompleteController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(TransferCompleteController, NavScreenController)
    explicit TransferCompleteController(platform::Injector& injector) : NavScreenController(injector) {}
    const std::shared_ptr<TransferComplete>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    std::optional<std::string> titleLocale() const override { return std::string("transferPicturesTitle"); }
    void enableController() override;
    void disableController() override { clicks_.clear(); }

private:
    std::shared_ptr<TransferComplete> content_;
    std::optional<std::string> info_;
    std::vector<platform::ScopedConnection> clicks_;
};

}  // namespace mobile::module::brisolaair
