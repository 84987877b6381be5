#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageUpload.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/upload/view/UploadStatusViews.h"
#include "mobile/service/local/transfer/OrderTransferService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::service::media {
class ImageUploadService;
}
namespace mobile::ui::view {
class ListAdapter;
}

namespace mobile::module::upload {

// The kiosk mode's transfer of the order to the in-store kiosk, in three
// steps, each behind a wait panel and with a Cancel/Retry question on
// failure (Retry repeats only the failed step, Cancel lets the flow go
// back): a transfer session in which the kiosk numbers the order, the
// cart's photos on the "order" queue (shown as a grid, no cancel buttons;
// a failure resets the kiosk link first, and Cancel then empties every
// queue), then the order data. When all three have succeeded the flow
// continues (to payment). A screen made for an order already transferred
// shows only the done panel, whose Continue goes on without sending
// anything again.
class KioskOrderUploadController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(KioskOrderUploadController, NavScreenController)

    enum class Step { Idle, OpeningSession, SendingPhotos, TransferringOrder, Transferred };

    explicit KioskOrderUploadController(platform::Injector& injector);
    ~KioskOrderUploadController() override;

    const std::shared_ptr<KioskOrderUploadContent>& content() const { return content_; }
    Step step() const { return step_; }
    const std::vector<model::transient::ImageUploadPtr>& shownUploads() const { return shown_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string(TITLE); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    static constexpr const char* TITLE = "oderUploadScreen";
    using TransferError = service::local::transfer::TransferError;

    void openSession();
    void sendPhotos();
    void transferOrderData();
    void onPhotosFailed();
    void onAccessError();
    void stopFollowingPhotos();
    // Asks the error's text (else `fallbackKey`) with Cancel and Retry.
    void askAgain(const TransferError& error, const std::string& fallbackKey, std::function<void()> onRetry);
    void ask(const std::string& key, const ::ui::localization::LocaleParams& params, std::function<void()> onRetry,
             std::function<void()> onCancel);
    void goBack();
    void goOn();
    bool transferred() const;
    void connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action);

    std::shared_ptr<service::local::transfer::OrderTransferService> transfers_;
    std::shared_ptr<service::media::ImageUploadService> uploads_;
    std::shared_ptr<ane::ImageAssistant> imageAssistant_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<KioskOrderUploadContent> content_;
    std::vector<model::transient::ImageUploadPtr> shown_;
    Step step_ = Step::Idle;
    std::vector<platform::Subscription> photoEvents_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::upload
