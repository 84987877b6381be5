#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "platform/core/EventDispatcher.h"

namespace social::web {
class IWebView;
}

namespace mobile::module::social {

// The state names of a social photo service.
struct SocialServiceStates {
    static constexpr const char* STATE_INACTIVE = "inactive";          // no usable configuration
    static constexpr const char* STATE_UNAVAILABLE = "unavailable";    // configured, no connection
    static constexpr const char* STATE_INITED = "inited";              // configured, signed out
    static constexpr const char* STATE_AUTHENTICATING = "authenticating";
    static constexpr const char* STATE_AUTHENTICATED = "authenticated";
    static constexpr const char* DEFAULT_STATE = STATE_INACTIVE;
    static const std::vector<std::string>& states();
};

// One social photo source (Facebook, Instagram, Dropbox) as the rest of the
// system sees it. Dispatches a plain "change" whenever its state changes.
// Each service is registered for injection under SocialService with its
// source id as the name. Callbacks are optional; a missing one is not called.
class SocialService : public platform::EventDispatcher {
public:
    using Completion = std::function<void(bool success)>;
    using AlbumsCompletion = std::function<void(std::shared_ptr<std::vector<model::domain::AlbumPtr>> albums)>;

    virtual ~SocialService() = default;

    virtual std::string sourceId() const = 0;
    // The state is not "inactive".
    virtual bool isActive() const = 0;
    // The retailer allows photo access through the source and it is active.
    virtual bool allowSourceConnectivity() const = 0;
    virtual std::string state() const = 0;
    virtual std::string accessToken() const = 0;
    virtual std::string userId() const = 0;
    virtual std::string username() const = 0;

    // Once at set-up with the shared login web view (which outlives the service).
    virtual void init(::social::web::IWebView* webView) = 0;
    // Signs in from the stored login, never interactively.
    virtual void revive(Completion onComplete = {}) = 0;
    // Signs in, falling back to an interactive login in the web view.
    virtual void login(Completion onComplete = {}) = 0;
    virtual void cancelAuth() = 0;
    virtual void logout(Completion onComplete = {}) = 0;
    // The albums, or none on failure.
    virtual void loadAlbums(AlbumsCompletion onComplete) = 0;
    virtual void validateToken(Completion onComplete = {}) = 0;
};

}  // namespace mobile::module::social
