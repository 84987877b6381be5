#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "model/IPromotion.h"
#include "platform/core/Lifetime.h"

namespace mobile::controller::navDef {
class PaymentChoices;
class SourceManager;
}  // namespace mobile::controller::navDef
namespace mobile::model::transient {
class OrderCreator;
}
namespace mobile::module::promotion {
class PromotionsEditorController;
}
namespace mobile::service::media {
class AlbumImageLoader;
class ImageUploadService;
}  // namespace mobile::service::media

namespace mobile::module::payment {

// What the checkout flow pushes as "CheckoutController": it only names the
// checkout screen (an edition may put its own in its place).
class CheckoutController {
public:
    virtual ~CheckoutController() = default;
};

// The checkout: an editable summary of the order it creates (priced with
// the promotions, the limited automatic ones validated again when the last
// validation is more than 300 s old), where the customer changes the
// logistics, the store or the address and the promo codes. Continuing
// (after the terms and privacy are accepted) hands the flow "orderReady":
// in the in-store mode at once, online once the order queue is empty, the
// server holds the cart's device photos and the full order with its
// project XMLs is built ("uploadsPending" while uploads wait).
class CheckoutControllerImpl : public AbstractSummaryController,
                               public CheckoutController,
                               public navigation::INavProcessDelegate {
public:
    BRISOLA_NAV_CLASS(CheckoutController, AbstractSummaryController)
    static constexpr const char* RESULT_ORDER_READY = "orderReady";
    static constexpr const char* RESULT_UPLOADS_PENDING = "uploadsPending";
    // Limited automatic promotions are validated again after this long away.
    static constexpr double PROMO_CHECK_INTERVAL_MS = 300000;

    explicit CheckoutControllerImpl(platform::Injector& injector);
    ~CheckoutControllerImpl() override;

    void processCreated(navigation::NavProcess& process) override;
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess&) override {}

    const std::shared_ptr<promotion::PromotionsEditorController>& promotionsEditor() const { return editor_; }
    bool imagesValidated() const { return imagesValidated_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("checkOut"); }
    void enableController() override;
    void disableController() override;
    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& encodedState) override;
    void onDispose() override;

private:
    void open();
    void showOrder();
    void createOrder();
    void continueForward();
    void checkUploads();
    void loadAlbums();
    void loadNextAlbum();
    void albumsFailed();
    void changeLogistics(const std::string& mode);
    void trackLogistics(const model::transient::Order& order, bool isUpdate);
    bool isInStore() const;

    std::shared_ptr<service::media::ImageUploadService> uploads_;
    std::shared_ptr<controller::navDef::PaymentChoices> paymentChoices_;
    std::shared_ptr<promotion::PromotionsEditorController> editor_;
    std::shared_ptr<controller::navDef::SourceManager> sources_;
    std::shared_ptr<service::media::AlbumImageLoader> albumLoader_;

    bool opened_ = false;
    bool hasViewState_ = false;
    double promoCheckTimestamp_ = 0;
    bool promotionValidationRequired_ = false;
    bool logisticsTrackingRequired_ = false;
    bool imagesValidated_ = false;
    bool awaitingImageCheck_ = false;
    ::model::IPromotionPtr promotionToCheck_;
    std::vector<std::string> albumIds_;
    int32_t attemptNum_ = 0;
    std::string selectionMode_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::ScopedConnection promosChanged_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::payment
