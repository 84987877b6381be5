/*
 * Sends one photo file to the address its upload carries, waiting for that address when there is
 * none yet, and turns the native uploader's events into the outcome of the attempt. Control runs
 * from uploadImage() to send(), then through status() for each event; a completion passes through
 * completed(), which writes the results into the photo, and then to finishUpload(). The address
 * decides how a completion is read: a remote image id of 0 means the legacy script's XML reply
 * names the photo, any other id is taken as it stands.
 */
#include <pugixml.hpp>

#include "common/util/logging/Log.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include <charconv>

namespace mobile::service::media {

using ane::events::ImageUploaderEvent;
using common::util::logging::Log;
using model::transient::ImageUploadUrl;

namespace {

constexpr const char* kImageUploaderOnlineTag = "ImageUploaderOnline";

// Decimal digits with an optional sign, and nothing else.
std::optional<int64_t> wholeNumber(const std::string& text) {
    int64_t value = 0;
    // from_chars accepts a minus but no plus or leading blank, and stops at the first other
    // character: "12a" leaves `end` before the text's end and is refused, as is a number too large
    // for 64 bits.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The legacy script's reply: the photo's id, or the error.
struct LegacyReply {
    std::optional<int64_t> id;
    std::optional<std::string> error;
};

LegacyReply readLegacyReply(const std::string& response) {
    pugi::xml_document doc;
    if (!doc.load_string(response.c_str()) || !doc.document_element()) return {std::nullopt, "Failed to parse XML respose"};
    const auto root = doc.document_element();
    bool isTrue = false;
    // Looks only at text directly under the root and wants exactly "true", so <r id="57">true</r>
    // gives 57, while the same word inside a nested element does not count.
    for (auto child : root.children())
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && std::string(child.value()) == "true")
            isTrue = true;
    // A missing `message` attribute reads as an empty string, which is still an error because the
    // optional holds a value.
    if (!isTrue) return {std::nullopt, std::string(root.attribute("message").value())};
    const std::string idText = root.attribute("id").value();
    const auto id = wholeNumber(idText);
    // completed() narrows the id to 32 bits, so 2147483648 is refused here instead of changing its
    // value there.
    if (!id || *id <= 0 || *id > INT32_MAX) return {std::nullopt, "Invalid image id returned: '" + idText + "'"};
    return {*id, std::nullopt};
}

}  // namespace

ImageUploaderOnline::ImageUploaderOnline(std::shared_ptr<ane::ImageAssistant> assistant,
                                         std::shared_ptr<ane::net::ImageUploader> uploader,
                                         model::transient::ImageUploadPtr upload, std::optional<std::string> queueName,
                                         bool resizeBeforeUpload, std::shared_ptr<UploadAnalytics> analytics)
    : AbstractImageUploader(std::move(assistant), std::move(upload), std::move(queueName), resizeBeforeUpload),
      uploader_(std::move(uploader)), analytics_(std::move(analytics)) {}

void ImageUploaderOnline::uploadImage(const std::string& filePath) {
    filePath_ = filePath;
    // The error marker is also an address, so it goes to send() too, which ends the attempt.
    if (upload()->getUploadUrl()) return send();
    // The address comes from the address provider's reply; a cleared
    // address is no answer yet.
    waitingForAddress_ = upload()->uploadUrlChanged().connect(life().tracker(), [this](model::transient::ImageUpload& u) {
        if (!u.getUploadUrl()) return;
        // Disconnected before sending, otherwise a later change of the address would send the same
        // file again.
        waitingForAddress_.disconnect();
        send();
    });
}

void ImageUploaderOnline::send() {
    const auto url = upload()->getUploadUrl();
    if (url == ImageUploadUrl::ERROR_UPLOAD_URL() || !url->url) return finishUpload(std::string("Failed to obtain upload Url"));
    // Kept for completed(), which needs the image and album ids of the address actually used,
    // whatever the upload holds by then.
    address_ = url;
    // Made only now, so the measured upload time leaves out preparing the file and waiting for an
    // address.
    started_ = std::make_unique<MPUploadStarted>(analytics_, photo());
    started_->track();
    auto handler = [this](platform::Event& e) { status(e); };
    for (const char* type : {ImageUploaderEvent::IMAGE_UPLOAD_PROGRESS, ImageUploaderEvent::IMAGE_UPLOAD_COMPLETE,
                             ImageUploaderEvent::IMAGE_UPLOAD_FAILURE})
        statuses_.push_back(uploader_->subscribe(type, handler, 0, life().tracker()));
    // Set before the native call: if that call reported an outcome at once, stopListening() would
    // clear the flag, and setting it afterwards would leave it wrongly true.
    sending_ = true;
    // The last argument is true for a legacy address, the same test by which completed() chooses
    // how to read the reply.
    uploader_->uploadImageFile(std::to_string(photo().id), filePath_, *url->url, url->remoteImageId == 0);
}

void ImageUploaderOnline::status(platform::Event& event) {
    const auto& info = static_cast<ImageUploaderEvent&>(event).info;
    const std::string own = std::to_string(photo().id);
    // The uploader is shared, so events of other photos can arrive here. The ids are compared as
    // numbers, and an id that is no whole number matches no photo.
    if (wholeNumber(info.id) != std::optional<int64_t>(photo().id)) {
        Log::w("Image id missmatch: " + own + "!=" + info.id, kImageUploaderOnlineTag);
        return;
    }
    if (event.type() == ImageUploaderEvent::IMAGE_UPLOAD_PROGRESS) {
        upload()->updateProgress(static_cast<int32_t>(info.bytesUploaded), static_cast<int32_t>(info.bytesTotal));
        return;
    }
    std::optional<std::string> error;
    if (event.type() == ImageUploaderEvent::IMAGE_UPLOAD_FAILURE) error = info.error.value_or("Uknown error");
    else error = completed(info.response.value_or(""));
    // Must follow completed(), which still reads address_ and started_, and precede
    // finishUpload(), so that nothing of this attempt is still listening when its outcome goes
    // out.
    stopListening();
    finishUpload(error);
}

// Returns the error, or nothing when the photo has taken the results. A refused legacy reply
// leaves early, so the remote id, album id and uploaded size stay unchanged and no completion is
// tracked.
std::optional<std::string> ImageUploaderOnline::completed(const std::string& response) {
    auto& image = photo();
    // Copied before it is cleared, since the uploaded size is filled from it below; the photo
    // loses its transfer size even when the reply is refused.
    const auto dims = image.getTransferDim();
    image.setTransferDim(std::nullopt);
    int64_t remoteId = 0;
    if (address_->remoteImageId == 0) {
        const auto reply = readLegacyReply(response);
        if (reply.error) return reply.error;
        remoteId = *reply.id;
        image.uploadStatus = model::domain::AlbumImage::UPLOAD_STATUS_LEGACY;
    } else {
        // The id was known before the upload, so the response is not looked at.
        remoteId = address_->remoteImageId;
        image.uploadStatus = model::domain::AlbumImage::UPLOAD_STATUS_UNVERIFIED;
    }
    if (started_) started_->trackCompletion();
    image.setRemoteId(static_cast<int32_t>(remoteId));
    image.albumRemoteId = address_->remoteAlbumId;
    image.uploadedWidth = dims ? dims->width() : 0;
    image.uploadedHeight = dims ? dims->height() : 0;
    if (image.hasBeenPersisted()) image.update();
    return std::nullopt;
}

void ImageUploaderOnline::stopListening() {
    statuses_.clear();
    address_.reset();
    started_.reset();
    sending_ = false;
}

void ImageUploaderOnline::cancel() {
    waitingForAddress_.disconnect();
    // Without a native upload under way, dropping the wait above is all there is to stop.
    if (!sending_) return;
    // The subscriptions go first, so an event raised by cancelUpload() no longer reaches status().
    stopListening();
    uploader_->cancelUpload(std::to_string(photo().id));
}

}  // namespace mobile::service::media
