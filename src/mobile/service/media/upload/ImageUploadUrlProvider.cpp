/*
 * Gives uploads the addresses they are sent to, either built locally for the legacy kind or
 * requested from the server in batches. configure names the account, the queue and the upload that
 * is waiting; batchRequest gathers photos without an address, and replied hands the results out
 * and caches them. One request runs at a time, and changes of the followed queue trigger further
 * ones. An address counts as valid only while the cache holds it, so expiry, release and reset all
 * work by removing it there.
 */
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/IAccount.h"
#include "mobile/service/remote/RESTfulEndpoint.h"
#include "mobile/service/remote/Server.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Digest.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::media {

namespace d = model::domain;
using model::transient::ImageUploadUrl;
using model::transient::ImageUploadUrlPtr;

namespace {

constexpr const char* kImageUploadUrlProviderTag = "ImageUploadUrlProvider";
constexpr size_t SMALL_BATCH_FROM = 5;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

ImageUploadUrlProvider::ImageUploadUrlProvider(std::shared_ptr<remote::Connection> connection,
                                               std::shared_ptr<remote::Server> server,
                                               std::shared_ptr<local::ApplicationProperties> appProperties)
    : connection_(std::move(connection)), server_(std::move(server)), appProperties_(std::move(appProperties)) {}

// The reply handler checks this lifetime, so an answer that arrives later does not touch the
// destroyed provider.
ImageUploadUrlProvider::~ImageUploadUrlProvider() { life_.expire(); }

std::string ImageUploadUrlProvider::uuidOf(int32_t albumRemoteId, const std::string& nativeUrl) {
    // The same photo for the same album always gets the same id: album 7 and URL "a" hash the text
    // "7:a". This lets a reply be matched to uploads without storing them with the request.
    return platform::md5Hex(std::to_string(albumRemoteId) + ":" + nativeUrl);
}

d::AlbumPtr ImageUploadUrlProvider::albumOf(const model::transient::ImageUpload& upload) const {
    // The upload's own destination wins over the account's mobile album; with neither, the result
    // is null and uuidOf counts the album as 0.
    if (upload.destinationAlbum()) return upload.destinationAlbum();
    return account_ ? account_->mobileAlbum() : nullptr;
}

std::string ImageUploadUrlProvider::uuidOf(const model::transient::ImageUpload& upload) const {
    auto album = albumOf(upload);
    return uuidOf(album ? album->getRemoteId() : 0, upload.image()->nativeUrl);
}

ImageUploadUrlPtr ImageUploadUrlProvider::cachedFor(const std::string& uuid) const {
    for (const auto& url : cache_)
        if (url->uuid == uuid) return url;
    return nullptr;
}

bool ImageUploadUrlProvider::holdsValidAddress(const model::transient::ImageUpload& upload) const {
    const auto& url = upload.getUploadUrl();
    // Pointers are compared, so an address dropped from the cache becomes invalid at once for
    // every upload still carrying it.
    return url && url != ImageUploadUrl::ERROR_UPLOAD_URL() && std::find(cache_.begin(), cache_.end(), url) != cache_.end();
}

ImageUploadUrlPtr ImageUploadUrlProvider::legacyAddress(const model::transient::ImageUpload& upload) const {
    auto album = albumOf(upload);
    const int32_t albumId = album ? album->getRemoteId() : 0;
    const platform::HttpFields query = {
        {"session_id", account_ && account_->sessionId() ? *account_->sessionId() : ""},
        {"Filename", upload.image()->getFilename()},
        {"albumID", std::to_string(albumId)},
        {"originatedFrom", "MOBILE"},
        {"application_version", appProperties_->softwareVersion().toString()},
        {"application_platform_name", appProperties_->platformForServer()},
    };
    // It has no uuid, image id 0 and expiry 0, and is never cached, so it stays outside the
    // validity checks of signed addresses.
    return std::make_shared<ImageUploadUrl>(server_->mediaUploadUrl() + "?" + platform::encodeFields(query),
                                            std::nullopt, albumId, 0, 0);
}

void ImageUploadUrlProvider::follow(const UploadQueuePtr& queue) {
    // An existing subscription is kept, so configure has to disconnect it when the queue changes.
    if (following_.connected()) return;
    following_ = queue->queueChanged().connect(life_.tracker(), [this](UploadQueue&) { batchRequest(false); });
}

void ImageUploadUrlProvider::configure(std::shared_ptr<remote::IAccount> account, bool isLegacyProvider,
                                       UploadQueuePtr queue, ImageUploadPtr currentUpload) {
    if (account != account_ || isLegacyProvider != legacy_) {
        // A new account or kind of address makes the cached ones useless. reset also clears the
        // account and the legacy flag, so both are assigned after it.
        reset();
        account_ = std::move(account);
        legacy_ = isLegacyProvider;
    } else if (queue != queue_) {
        // Another queue of the same account keeps the cache and only moves the subscription.
        following_.disconnect();
    } else if (currentUpload == waiting_) {
        return;
    }
    queue_ = std::move(queue);
    // The address is ready at once, so the legacy kind neither waits nor follows the queue.
    if (legacy_) return currentUpload->setUploadUrl(legacyAddress(*currentUpload));
    // Must be set before batchRequest, which puts this upload first. If a request is already
    // running, the upload stays waiting and replied takes care of it.
    waiting_ = currentUpload;
    follow(queue_);
    dropExpired();
    if (holdsValidAddress(*currentUpload)) {
        waiting_.reset();
        return;
    }
    currentUpload->setUploadUrl(nullptr);
    batchRequest(true);
}

void ImageUploadUrlProvider::dropExpired() {
    const double now = platform::Clock::current().now();
    std::erase_if(cache_, [now](const ImageUploadUrlPtr& url) { return url->expiryTime < now; });
}

void ImageUploadUrlProvider::batchRequest(bool fromConfigure) {
    // One request at a time. The processing_ flag also keeps queue changes signalled while replied
    // hands out addresses from starting another.
    if (token_ || processing_ || !queue_) return;
    if (!fromConfigure) dropExpired();
    // With 4 cached addresses up to 10 photos are asked for, with 5 or more only 5.
    const size_t size = cache_.size() < SMALL_BATCH_FROM ? 10 : 5;
    std::vector<Entry> batch;
    d::AlbumPtr album;
    if (waiting_) {
        // The waiting upload goes first and its album, if it has one, decides which others may
        // join.
        album = albumOf(*waiting_);
        batch.push_back({uuidOf(*waiting_), waiting_->image()->getFilename()});
        waiting_.reset();
    }
    const auto uploads = queue_->uploads();
    for (const auto& upload : uploads) {
        if (batch.size() >= size) break;
        if (upload->isFailed() || holdsValidAddress(*upload)) continue;
        upload->setUploadUrl(nullptr);
        const std::string uuid = uuidOf(*upload);
        // An address cached for the same photo and album is reused and takes no place in the
        // batch.
        if (auto cached = cachedFor(uuid)) {
            upload->setUploadUrl(cached);
            continue;
        }
        auto own = albumOf(*upload);
        // The route carries a single album id, so photos for other albums are left for a later
        // batch.
        if (album && (!own || own->getRemoteId() != album->getRemoteId())) continue;
        // A photo queued twice is requested once; replied gives the address to every upload with
        // that id.
        if (std::any_of(batch.begin(), batch.end(), [&](const Entry& e) { return e.uuid == uuid; })) continue;
        batch.push_back({uuid, upload->image()->getFilename()});
        if (!album) album = own;
    }
    if (batch.empty()) return;
    platform::Value body = platform::Value::array();
    for (const auto& entry : batch)
        body.push(platform::Value::object({{"uuid", entry.uuid}, {"fileName", entry.fileName}}));
    const auto customer = account_ ? account_->customer() : nullptr;
    const std::string route = remote::RESTfulEndpoint(ROUTE).route(
        {customer ? customer->getRemoteId() : 0, album ? album->getRemoteId() : 0});
    // Kept until the answer, since even a failed one must be settled for each of these ids.
    batch_ = std::move(batch);
    auto alive = life_.tracker();
    auto handler = [this, alive](const remote::Response& response) {
        if (!alive.expired()) replied(response);
    };
    token_ = connection_->callRESTfulService(route, handler, handler, body, "POST");
}

bool ImageUploadUrlProvider::isUsableAddress(const std::string& address) const {
    // Reached for both success and failure; replied tells them apart.
    if (startsWith(address, "https://")) return true;
    // Plain http only while the backend itself is reached over it.
    return startsWith(address, "http://") && startsWith(server_->RESTfulUrl(), "http://");
}

void ImageUploadUrlProvider::replied(const remote::Response& response) {
    if (!token_ || response.requestToken() != token_) {
        // Another request's answer (one withdrawn by a reset): ignored.
        if (queue_) batchRequest(false);
        return;
    }
    // Cleared before the results are handed out, so that the next request is possible afterwards.
    token_.reset();
    auto batch = std::move(batch_);
    batch_.clear();
    int32_t albumId = 0;
    {
        // The album is read from the answered request's own route, as the queue or waiting upload
        // may have changed since. It is the fourth piece between slashes: "x/y/5/42" gives 42, and
        // a shorter route leaves 0.
        const std::string& route = response.requestEndpoint();
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t slash; (slash = route.find('/', start)) != std::string::npos; start = slash + 1)
            parts.push_back(route.substr(start, slash - start));
        parts.push_back(route.substr(start));
        if (parts.size() > 3) albumId = static_cast<int32_t>(std::strtol(parts[3].c_str(), nullptr, 10));
    }
    // A failed answer leaves no images, so every id of the batch ends with the error address
    // instead of staying unanswered.
    const platform::Value images = response.isSuccess() ? response.result().get("images") : platform::Value();
    if (!response.isSuccess()) common::util::logging::Log::w("Failed to obtain signed upload addresses", kImageUploadUrlProviderTag);
    const double expiry = platform::Clock::current().now() + VALIDITY_MS;
    processing_ = true;
    const auto uploads = queue_ ? queue_->uploads() : std::vector<ImageUploadPtr>{};
    for (const auto& entry : batch) {
        ImageUploadUrlPtr url = ImageUploadUrl::ERROR_UPLOAD_URL();
        const platform::Value given = images.isObject() ? images.get(entry.uuid) : platform::Value();
        const platform::Value id = given.isObject() ? given.get("id") : platform::Value();
        const platform::Value signedUrl = given.isObject() ? given.get("signedUrl") : platform::Value();
        // The id must lie between 1 and INT32_MAX, so the cast below keeps its value; 2147483648
        // is refused.
        if (id.isNumber() && id.toInt64() > 0 && id.toInt64() <= INT32_MAX && signedUrl.isText() &&
            !signedUrl.asText().empty() && isUsableAddress(signedUrl.asText())) {
            url = std::make_shared<ImageUploadUrl>(signedUrl.asText(), entry.uuid, albumId,
                                                   static_cast<int32_t>(id.toInt64()), expiry);
            // Only good addresses are cached. An upload given the error address is therefore
            // requested again by a later batch unless it has failed by then.
            cache_.push_back(url);
        }
        for (const auto& upload : uploads) {
            auto album = albumOf(*upload);
            if (upload->isFailed() || !album || album->getRemoteId() != albumId || uuidOf(*upload) != entry.uuid) continue;
            // Any answer, even the error address, ends the wait.
            if (upload == waiting_) waiting_.reset();
            upload->setUploadUrl(url);
        }
    }
    processing_ = false;
    // An upload that began waiting during the request and was not covered by it is asked for now.
    // This has to follow the clearing of processing_, which would block it.
    if (waiting_) batchRequest(false);
}

void ImageUploadUrlProvider::releaseUpload(const ImageUploadPtr& upload) {
    if (!upload) return;
    const auto& url = upload->getUploadUrl();
    // A signed address leaves the cache with its upload, so it is not handed to another one;
    // legacy and error addresses were never in there.
    if (url && url->remoteImageId > 0) std::erase(cache_, url);
    upload->setUploadUrl(nullptr);
}

void ImageUploadUrlProvider::reset() {
    following_.disconnect();
    // Should the cancelled request still answer, replied no longer finds its token and ignores the
    // result.
    if (token_) token_->cancel();
    token_.reset();
    batch_.clear();
    cache_.clear();
    account_.reset();
    queue_.reset();
    waiting_.reset();
    legacy_ = false;
}

}  // namespace mobile::service::media
