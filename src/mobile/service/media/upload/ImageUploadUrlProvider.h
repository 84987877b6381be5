#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageUpload.h"
#include "mobile/model/transient/ImageUploadUrl.h"
#include "mobile/service/media/upload/UploadQueue.h"
#include "mobile/service/remote/RequestToken.h"
#include "mobile/service/remote/Response.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::remote {
class Connection;
class IAccount;
class Server;
}

namespace mobile::service::media {

// The addresses online uploads send their photos to (part of the upload
// service). For the storage type "S3" the backend hands out pre-signed
// addresses in batches ("/{customerId}/album/{albumId}/signed_urls"), one
// album per request, 10 per batch while fewer than 5 valid ones are cached
// and 5 otherwise; each is kept 10 hours and used for one upload. Any other
// storage type gets a new legacy upload-script address for every upload.
//
// The address travels in the upload (ImageUpload::setUploadUrl): an upload
// the backend gave none, or one that is not https (http only while the
// backend itself is reached over http), gets the ERROR_UPLOAD_URL marker.
// While signed addresses are served, every change of the served queue asks
// in advance for the addresses of its other uploads; one request is in
// flight at a time. The uuid of an upload is the lower-case MD5 hex of its
// album's remote id in decimal, ":" and its photo's native URL (UTF-8).
class ImageUploadUrlProvider {
public:
    using ImageUploadPtr = model::transient::ImageUploadPtr;
    static constexpr const char* ROUTE = "/{customerId}/album/{albumId}/signed_urls";
    static constexpr double VALIDITY_MS = 36000000;  // 10 hours

    ImageUploadUrlProvider(std::shared_ptr<remote::Connection> connection, std::shared_ptr<remote::Server> server,
                           std::shared_ptr<local::ApplicationProperties> appProperties);
    ~ImageUploadUrlProvider();

    // Makes sure `currentUpload`, about to be sent, has or will get an address.
    void configure(std::shared_ptr<remote::IAccount> account, bool isLegacyProvider, UploadQueuePtr queue,
                   ImageUploadPtr currentUpload);
    // The upload's address leaves use (and the cache) and is cleared from it.
    void releaseUpload(const ImageUploadPtr& upload);
    void reset();

    static std::string uuidOf(int32_t albumRemoteId, const std::string& nativeUrl);
    size_t cachedAddresses() const { return cache_.size(); }

private:
    struct Entry {
        std::string uuid;
        std::string fileName;
    };
    model::domain::AlbumPtr albumOf(const model::transient::ImageUpload& upload) const;
    std::string uuidOf(const model::transient::ImageUpload& upload) const;
    bool holdsValidAddress(const model::transient::ImageUpload& upload) const;
    model::transient::ImageUploadUrlPtr cachedFor(const std::string& uuid) const;
    model::transient::ImageUploadUrlPtr legacyAddress(const model::transient::ImageUpload& upload) const;
    void follow(const UploadQueuePtr& queue);
    void dropExpired();
    void batchRequest(bool fromConfigure);
    void replied(const remote::Response& response);
    bool isUsableAddress(const std::string& address) const;

    std::shared_ptr<remote::Connection> connection_;
    std::shared_ptr<remote::Server> server_;
    std::shared_ptr<local::ApplicationProperties> appProperties_;
    std::shared_ptr<remote::IAccount> account_;
    bool legacy_ = false;
    UploadQueuePtr queue_;
    platform::ScopedConnection following_;
    ImageUploadPtr waiting_;
    std::vector<model::transient::ImageUploadUrlPtr> cache_;
    remote::RequestTokenPtr token_;
    std::vector<Entry> batch_;
    bool processing_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media
