#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace mobile::model::events {

// The server check of the cart's uploaded photos of one source ("device" or
// "online"): "checkImageUploadedExist" asks, "checkImageUploadedFinish"
// answers with the server ids found missing (present, possibly empty, on the
// answer only). A check that cannot reach the server answers nothing.
class CheckImagesEvent : public platform::Event {
public:
    static constexpr const char* CHECK_IMAGE_UPLOADED_EXIST = "checkImageUploadedExist";
    static constexpr const char* CHECK_IMAGE_UPLOADED_FINISH = "checkImageUploadedFinish";

    CheckImagesEvent(std::string type, std::string source, std::vector<int32_t> missingImages = {})
        : Event(std::move(type)), source(std::move(source)), missingImages(std::move(missingImages)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CheckImagesEvent>(*this); }

    const std::string source;
    const std::vector<int32_t> missingImages;
};

}  // namespace mobile::model::events
