#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/integrations/talgrove/cart/view/TGCartControllerImpl.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::controller::navDef {
class SourceManager;
}
namespace mobile::model {
class GuestAccount;
}
namespace mobile::model::domain {
class Album;
}
namespace mobile::model::transient {
class AlbumSource;
}
namespace mobile::service::media {
class AlbumImageLoader;
class ImageUploadService;
}  // namespace mobile::service::media

namespace mobile::module::integrations::talgrove {

// The step before the web checkout: the cart screen (same content, list and
// gate) that, each time it is enabled, checks in order
//   1. a session: a logged-in customer or a guest session, else it asks for
//      a guest session ("pleaseWait"; "error" to the flow when the guest
//      registration fails; 0.5 s after "guestSessionCreated" it goes on);
//   2. pending uploads: RESULT_UPLOADS_PENDING to the flow while the "order"
//      queue holds any; otherwise (the first time) the server check of the
//      device photos, after which step 2 runs again without it (photos the
//      check found missing were queued again);
//   3./4. the account albums holding the uploaded copies of the device
//      photos of personalised items ("loadingAlbums"): the online source
//      made ready, then each album's last photo loaded; any failure says
//      "problemCreatingOrderTryLater" with 2005 and the step stays;
//   5. the server check of the online photos.
// The device check's answer removes missing photos and says
// "cartMissingImages" (the check goes on once that is closed); only the
// online check's answer, with nothing missing, runs the gate, and one pass
// continues the flow at most once. Once disabled the step reacts to
// nothing; checkAgainAfterUploads() resumes at step 2 with the server check
// (the flow calls it when the order uploads have completed). Its own
// check-out button starts the checks again from step 1 (after
// "checkoutProceedWarning" when the cart has valid items, or
// RESULT_LOGIN_REQUIRED without a logged-in customer); it reports nothing
// to analytics.
class TGValidateImagesController : public TGCartControllerImpl {
public:
    BRISOLA_NAV_CLASS(TGValidateImagesController, TGCartControllerImpl)
    static constexpr const char* RESULT_UPLOADS_PENDING = "uploadsPending";
    static constexpr const char* RESULT_ERROR = "error";
    static constexpr const char* ORDER_QUEUE = "order";
    static constexpr const char* GUEST_SESSION_CREATED = "guestSessionCreated";
    static constexpr double GUEST_SESSION_SETTLE_MS = 500;

    explicit TGValidateImagesController(platform::Injector& injector);
    ~TGValidateImagesController() override;

    // After the order uploads completed: step 2, with the server check.
    void checkAgainAfterUploads();
    // The album remote ids still to load (steps 3 and 4).
    const std::vector<std::string>& albumsToLoad() const { return albums_; }

protected:
    void enableController() override;
    void disableController() override;
    void onCheckOutClicked(::ui::controls::BaseControl* button) override;
    void navigateForward() override;
    void gatePassed() override;

private:
    enum class Awaiting { Nothing, Guest, DeviceCheck, Albums, OnlineCheck, Gate };

    void startChecks();
    void checkSession();
    void onGuestRegistration(platform::Event& event);
    void checkPendingUploads(bool withServerCheck);
    void checkAlbums();
    void makeSourceReady(std::function<void(bool ready)> onReady);
    void loadNextAlbum();
    void failAlbums();
    void checkOnlineImages();
    void onImagesChecked(platform::Event& event);
    void stopListening();
    std::weak_ptr<void> pass() const;

    std::shared_ptr<model::GuestAccount> guests_;
    std::shared_ptr<controller::navDef::SourceManager> sources_;
    std::shared_ptr<service::media::AlbumImageLoader> albumLoader_;
    std::shared_ptr<service::media::ImageUploadService> uploads_;
    std::shared_ptr<platform::EventDispatcher> events_;

    Awaiting awaiting_ = Awaiting::Nothing;
    std::vector<std::string> albums_;
    std::shared_ptr<model::transient::AlbumSource> onlineSource_;
    // Callbacks of one pass of the checks are bound to it; a new pass or
    // disabling silences the earlier ones.
    std::optional<platform::Lifetime> pass_;
    std::vector<platform::Subscription> listening_;
    platform::ScopedConnection sourceState_;
    platform::TimerId settle_ = 0;
};

}  // namespace mobile::module::integrations::talgrove
