#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::model::events {

// The new-album dialogue was submitted: `albumName` is the text of its field
// "name" as typed ("" without the field).
class AlbumFormEvent : public platform::Event {
public:
    static constexpr const char* NEW_ALBUM_FORM_SUBMISSION = "newAlbumFormSubmission";

    AlbumFormEvent(std::string type, std::string albumName) : Event(std::move(type)), albumName(std::move(albumName)) {}
    std::string albumName;
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AlbumFormEvent>(*this); }
};

}  // namespace mobile::model::events
