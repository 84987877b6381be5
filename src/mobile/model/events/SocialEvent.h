#pragma once

#include <memory>
#include <string>

#include "mobile/model/domain/AlbumImage.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// "shareAlbumImage": posts `image` to the customer's Facebook account with a
// message typed in the share dialogue. The photo always goes through the
// sharing service, whatever `socialId` holds.
class SocialEvent : public platform::Event {
public:
    static constexpr const char* SHARE_ALBUM_IMAGE = "shareAlbumImage";

    SocialEvent(std::string type, std::string socialId, domain::AlbumImagePtr image)
        : Event(std::move(type)), socialId(std::move(socialId)), image(std::move(image)) {}

    std::string socialId;
    domain::AlbumImagePtr image;
    platform::EventPtr clone() const override { return std::make_shared<SocialEvent>(*this); }
};

}  // namespace mobile::model::events
