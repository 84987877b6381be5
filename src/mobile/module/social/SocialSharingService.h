#pragma once

#include <functional>
#include <string>

#include "mobile/model/domain/AlbumImage.h"

namespace mobile::module::social {

// What the sharing flow needs of the Facebook service (the same object as
// its SocialService): whether it may publish, obtaining that permission
// (in the login web view), and posting a photo with a message.
class SocialSharingService {
public:
    using Completion = std::function<void(bool)>;
    virtual ~SocialSharingService() = default;

    virtual std::string sharingUsername() const = 0;
    // The publishing permission is granted and the service is active.
    virtual bool isSharingEnabled() const = 0;
    // onComplete(enabled); a second call before the first ends takes its place.
    virtual void enableSharing(Completion onComplete) = 0;
    // onComplete(success); false at once while sharing is not enabled.
    virtual void postImage(const std::string& message, const model::domain::AlbumImagePtr& image,
                           Completion onComplete) = 0;
};

}  // namespace mobile::module::social
