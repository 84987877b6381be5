#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageUpload.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/upload/view/UploadStatusViews.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::service::local {
class AppSettings;
}
namespace mobile::service::media {
class ImageUploadService;
class ImageUploadEvent;
}  // namespace mobile::service::media
namespace mobile::service::remote {
class ConnectionMonitor;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
}
namespace mobile::ui::view {
class ListAdapter;
}

namespace mobile::module::upload {

// The uploads of one queue as a grid of photos with their progress, with
// pause, resume and retry of the queue (the subclasses bind it to "online"
// or "order").
//
// Made once per showing: the queue's uploads are copied then (cells leave
// the copy only when the customer cancels them). While enabled and holding
// uploads the screen follows the queue's events, lets the shown uploads
// report progress (off again when disabled, so background uploads redraw
// nothing), and keeps the queue's scheduled reset paused. Enabling resumes
// the queue unless the customer paused it, there is no connection (a
// question with Retry and Close), or the network is mobile data while
// "uploadUseMobileData" is "false" (a message). A lost connection is
// verified again 10 s later, one check at a time. A failure of the queue
// asks Retry or Cancel ("SESSION_TIMEOUT" asks the customer to log in
// again instead). Completion happens once: the toast "uploadsComplete" and
// the subclass's onQueueComplete(); an empty queue shows the empty message.
class UploadStatusController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(UploadStatusController, NavScreenController)
    static constexpr double RECONNECT_CHECK_MS = 10000;

    UploadStatusController(platform::Injector& injector, std::string queueName, bool allowCancel, bool offerCheckout);
    ~UploadStatusController() override;

    const std::shared_ptr<UploadStatusContent>& content() const { return content_; }
    const std::vector<model::transient::ImageUploadPtr>& shownUploads() const { return shown_; }
    bool hasUploads() const { return hasUploads_; }
    bool isPaused() const { return paused_; }
    bool isReconnectCheckPending() const { return reconnectCheck_ != 0; }

    // The dialogue variant frames itself.
    std::optional<std::string> alertTitleLocale() const override { return std::nullopt; }
    std::optional<std::string> alertCloseLocale() const override { return std::nullopt; }

protected:
    // The settings of a subclass.
    virtual std::string screenTitleKey() const = 0;
    virtual std::string pausePreferenceName() const = 0;
    virtual std::string uploadsMessageKey(bool dialogue) const = 0;
    virtual std::string emptyMessageKey() const = 0;
    virtual void onQueueComplete() {}

    std::optional<std::string> titleLocale() const override { return screenTitleKey(); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

    const std::string& queueName() const { return queueName_; }
    std::shared_ptr<service::media::ImageUploadService> uploadService;

private:
    std::vector<model::transient::ImageUploadPtr> queueUploads() const;
    bool preferencePaused() const;
    bool pauseAllowed() const;
    void showPauseLabel();
    void setVisible(const mobile::ui::controls::ButtonPtr& button, bool visible);
    void fillGrid();
    void setProgressReports(bool enabled);
    void listen();
    void verifyConnection();
    void clearConnectionWarning();
    void cancelReconnectCheck();
    void handleCompletion();
    void handleFailure(const std::string& error);
    void showAccessError();
    void retry(bool updateScreen);
    void onPauseClicked();
    void onRetryClicked();
    void onCancelUpload(::ui::controls::BaseControl* button);
    void connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action);

    std::string queueName_;
    bool allowCancel_;
    bool offerCheckout_;
    std::shared_ptr<service::remote::ConnectionMonitor> monitor_;
    std::shared_ptr<service::local::AppSettings> settings_;
    std::shared_ptr<ane::ImageAssistant> imageAssistant_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<UploadStatusContent> content_;
    std::vector<model::transient::ImageUploadPtr> shown_;
    bool dialogue_ = false;
    bool hasUploads_ = false;
    bool pauseAllowed_ = false;
    bool paused_ = false;
    platform::TimerId reconnectCheck_ = 0;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> connectionWarning_;
    std::vector<platform::ScopedConnection> clicks_;
    std::vector<platform::ScopedConnection> cellClicks_;
    platform::Lifetime life_;
};

// The uploads into the account's online albums: the "online" queue, single
// uploads cancelable, no check-out.
class OnlineUploadsController : public UploadStatusController {
public:
    BRISOLA_NAV_CLASS(OnlineUploadsController, UploadStatusController)
    explicit OnlineUploadsController(platform::Injector& injector);

protected:
    std::string screenTitleKey() const override { return "onlineUploadsScreen"; }
    std::string pausePreferenceName() const override;
    std::string uploadsMessageKey(bool) const override { return "onlineUploadsInfo"; }
    std::string emptyMessageKey() const override { return "noOnlineUploadsMessage"; }
};

// The photos of the cart: the "order" queue, no single cancel, check-out
// offered; its completion asks the flow to continue (over the checkout this
// closes the dialogue).
class OrderUploadsController : public UploadStatusController {
public:
    BRISOLA_NAV_CLASS(OrderUploadsController, UploadStatusController)
    explicit OrderUploadsController(platform::Injector& injector);

protected:
    std::string screenTitleKey() const override { return "orderUploadsScreen"; }
    std::string pausePreferenceName() const override;
    std::string uploadsMessageKey(bool dialogue) const override;
    std::string emptyMessageKey() const override { return "noOrderUploadsMessage"; }
    void onQueueComplete() override;
};

}  // namespace mobile::module::upload
