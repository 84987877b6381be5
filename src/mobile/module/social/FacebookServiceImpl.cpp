/*
 * Connects a Facebook account to the app: it makes the client, exchanges login tokens, lists
 * albums, loads their photos by position and posts images. Each listed album gets a grid adapter
 * that refers back to the service, and photo requests reach loadAlbumImageAt(), which passes them
 * to one SocialImagesRequestQueue per Facebook album id. A queue fetches further pages only while
 * a waited position lies beyond the photos loaded. facebook_ is a borrowed pointer to the client
 * the base class owns. Leaving the authenticated state drops the queues, answers a running listing
 * with null and turns sharing off.
 */
#include "mobile/module/social/FacebookServiceImpl.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/selectMedia/GridAdapters.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/Response.h"
#include "mobile/util/AlbumImageUtil.h"
#include "platform/framework/Injector.h"
#include "social/fb/Facebook.h"

namespace mobile::module::social {

using common::util::logging::Log;
using model::domain::AlbumImagePtr;
using model::domain::AlbumPtr;
using model::transient::sources::SourceIDs;

namespace {
// Sharing hangs on this permission: enableSharing() asks for it, and sharing_ records whether the
// client holds it.
constexpr const char* PUBLISH_ACTIONS = "publish_actions";
constexpr const char* QUEUE_TAG = "SocialImagesRequestQueue";
}  // namespace

// --- the paged photos of one album ------------------------------------------------------------

SocialImagesRequestQueue::SocialImagesRequestQueue(AlbumPtr album,
                                                   std::shared_ptr<::social::core::api::GetImagesRequest> request,
                                                   std::optional<std::vector<AlbumImagePtr>> previousImages)
    : album_(std::move(album)), request_(std::move(request)), previous_(std::move(previousImages)) {
    // The handler stays connected because each further page reports through the same signal.
    // loading_ starts out true for the first page, which is awaited without a loadNextPage() call
    // from here.
    if (request_)
        pageArrived_ = request_->requestComplete.connect([this](::social::core::api::SocialAPIRequest&) { onPage(); });
    else
        loading_ = false;
}

SocialImagesRequestQueue::~SocialImagesRequestQueue() { dispose(); }

// Photos are only appended, so the album's length is also the position the next photo will take.
int32_t SocialImagesRequestQueue::loaded() const { return static_cast<int32_t>(album_->getImages().length()); }

void SocialImagesRequestQueue::addCallbackForImageAt(int32_t index, const Callback& onComplete) {
    if (disposed_ || !onComplete) return;
    // A position is already decided if it is loaded, negative, or past the end of a completed
    // album; the last two get a null image. With 25 photos loaded and more to come, index 24 is
    // answered now and index 25 waits.
    if (index < loaded() || complete_) {
        AlbumImagePtr image = index >= 0 && index < loaded() ? album_->getImages().toArray()[index] : nullptr;
        (*onComplete)(album_, index, image);
        return;
    }
    low_ = std::min(low_, index);
    high_ = std::max(high_, index);
    auto& list = waiting_[index];
    // The same callback is kept once per position, so asking twice still gives one answer.
    if (std::find(list.begin(), list.end(), onComplete) == list.end()) list.push_back(onComplete);
    if (!loading_ && request_) {
        // Set before the call, because onPage() clears it and would be overruled if it ran inside
        // loadNextPage().
        loading_ = true;
        request_->loadNextPage();
    }
}

void SocialImagesRequestQueue::removeCallbackForImageAt(int32_t index, const Callback& onComplete) {
    auto it = waiting_.find(index);
    if (it == waiting_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), onComplete), list.end());
    if (!list.empty()) return;
    // Empty entries must go, since recomputeBounds() counts each key as a position waited for.
    waiting_.erase(it);
    // Removing an inner position cannot move either bound, so the scan is needed only at the ends.
    if (index == low_ || index == high_) recomputeBounds();
}

void SocialImagesRequestQueue::recomputeBounds() {
    // With nothing waiting, the bounds keep these extremes: high_ is then below any photo count,
    // so no page is fetched for it, and the first real index replaces both through min and max.
    low_ = UNSET_LOW;
    high_ = UNSET_HIGH;
    for (const auto& [position, list] : waiting_) {
        low_ = std::min(low_, position);
        high_ = std::max(high_, position);
    }
}

AlbumImagePtr SocialImagesRequestQueue::convert(const ::social::core::vo::Image& photo) {
    // Reusing the image object of an earlier Album keeps whatever already refers to it valid. Each
    // earlier photo is removed once matched, so it is used at most once.
    if (previous_) {
        for (auto it = previous_->rbegin(); it != previous_->rend(); ++it) {
            if (!*it || (*it)->externalSourceId != photo.id) continue;
            AlbumImagePtr reused = *it;
            // A reverse iterator's base() points one past its element, hence the std::next: for a
            // match at index 1, it.base() is index 2 and std::next(it).base() is index 1.
            previous_->erase(std::next(it).base());
            // update() is called only for an image that has been persisted and whose size update
            // returned true.
            if (util::AlbumImageUtil::updateSizesFromSocialImage(*reused, photo) && reused->hasBeenPersisted())
                reused->update();
            return reused;
        }
    }
    const std::string& sourceId = album_->getAlbumSourceId();
    return util::AlbumImageUtil::convertSocialImage(photo, sourceId.empty() ? std::string(SourceIDs::FACEBOOK) : sourceId);
}

void SocialImagesRequestQueue::answerWaiting(int32_t from, int32_t to) {
    // Matching entries are moved out before any callback runs, since a callback may add or remove
    // positions and so invalidate the iterator. Both ends of the range are inclusive; with unset
    // bounds, from is greater than to and nothing matches.
    std::vector<std::pair<int32_t, std::vector<Callback>>> answered;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->first >= from && it->first <= to) {
            answered.emplace_back(it->first, std::move(it->second));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [position, list] : answered)
        for (auto& callback : list) (*callback)(album_, position, nullptr);
}

void SocialImagesRequestQueue::onPage() {
    if (disposed_) return;
    AlbumPtr album = album_;  // a callback may drop this queue
    if (request_->error()) {
        Log::e("onRequestComplete(): " + request_->error()->toString(), QUEUE_TAG);
        // The bounds are saved and reset before the callbacks run, so positions they add start a
        // fresh range. With loading_ cleared as well, the next addCallbackForImageAt() asks for a
        // page again, so an error does not end the queue for good.
        const int32_t from = low_, to = high_;
        low_ = UNSET_LOW;
        high_ = UNSET_HIGH;
        loading_ = false;
        answerWaiting(from, to);
        return;
    }
    const auto& photos = request_->images;
    // Taken before the page is appended, this is the position of the page's first photo: with 25
    // loaded and 25 arriving, positions 25 to 49 are checked for waiting callbacks.
    const int32_t first = loaded();
    if (photos && !photos->empty()) {
        std::vector<AlbumImagePtr> page;
        page.reserve(photos->size());
        for (const auto& photo : *photos) page.push_back(convert(photo));
        // One change announcement for the whole page.
        album->getImages().addArray(page, false);
        // Collected first and called afterwards, so callbacks can change waiting_ freely and find
        // the bounds already brought up to date.
        std::vector<std::pair<int32_t, std::vector<Callback>>> ready;
        for (int32_t i = first; i < loaded(); ++i) {
            auto it = waiting_.find(i);
            if (it == waiting_.end()) continue;
            ready.emplace_back(i, std::move(it->second));
            waiting_.erase(it);
        }
        if (loaded() > low_ || loaded() > high_) recomputeBounds();
        for (auto& [position, list] : ready)
            for (auto& callback : list) (*callback)(album, position, album->getImages().toArray()[position]);
        if (disposed_) return;
    }
    complete_ = !request_->hasMore();
    // Keeps paging until the highest waited position is covered. If index 60 is wanted and pages
    // hold 25 photos, the queue goes on at 25 and at 50 (60 >= 50) and stops at 75, where the
    // callback has been answered and high_ is unset.
    if (!complete_ && high_ >= loaded()) {
        request_->loadNextPage();
        return;
    }
    loading_ = false;
    // At the end of the album the leftover earlier photos are released and the listed count gives
    // way to the real one: an album listed with 40 photos that delivers 37 ends at 37. Positions
    // still waiting lie past the end and get a null image.
    if (complete_) {
        previous_.reset();
        album->setImageCount(loaded());
        const int32_t from = low_, to = high_;
        low_ = UNSET_LOW;
        high_ = UNSET_HIGH;
        answerWaiting(from, to);
    }
}

void SocialImagesRequestQueue::dispose() {
    if (disposed_) return;
    // The flag makes repeated calls harmless and turns onPage() into a no-op. Waiting callbacks
    // are dropped without being called, and the signal is disconnected before the cancel so that
    // cancelling cannot come back as a page.
    disposed_ = true;
    loading_ = false;
    waiting_.clear();
    pageArrived_.disconnect();
    if (request_) request_->cancel();
}

// --- the service -------------------------------------------------------------------------------

FacebookServiceImpl::FacebookServiceImpl(platform::Injector& injector)
    : BaseSocialService(injector, SourceIDs::FACEBOOK), hosts_(injector.tryGet<SocialHosts>()) {
    setLogTag("FacebookServiceImpl");
}

FacebookServiceImpl::~FacebookServiceImpl() {
    *alive_ = false;
    // This runs before the base class releases its client, so the queues cancel their requests
    // while that client still exists.
    listed_.disconnect();
    queues_.reset();
}

std::unique_ptr<::social::core::SocialAPIClient> FacebookServiceImpl::createAPIClient() {
    if (!hosts_ || !hosts_->hasFacebook()) return nullptr;
    auto client = std::make_unique<::social::fb::Facebook>(
        hosts_->facebook, std::vector<std::string>{"email", "public_profile", "user_photos"}, this);
    // The caller takes ownership; this typed pointer is valid until disposeAPIClient() clears it.
    // The client also receives this service as its token provider, which is how exchangeToken() is
    // reached.
    facebook_ = client.get();
    return client;
}

void FacebookServiceImpl::exchangeToken(const std::string& token, std::function<void(const std::string&)> onToken) {
    auto accounts = injector().tryGet<service::remote::AccountService>();
    if (!accounts) {
        onToken(token);
        return;
    }
    // One handler serves both callbacks of the backend call. A fault, a result that is not text or
    // an empty text falls back to the token given, so a failed exchange does not block the login.
    auto answer = [token, onToken](const service::remote::Response& response) {
        const auto& result = response.result();
        if (response.fault() || !result.isText() || result.asText().empty())
            onToken(token);
        else
            onToken(result.asText());
    };
    accounts->convertFacebookToken(token, answer, answer);
}

// --- albums ----------------------------------------------------------------------------------------

void FacebookServiceImpl::loadAlbums(AlbumsCompletion onComplete) {
    // While a listing runs, later callers only join its callback list; without a signed-in client
    // the answer is null at once.
    if (!listing_) {
        const bool signedIn = state() == SocialServiceStates::STATE_AUTHENTICATED;
        auto request = signedIn && facebook_ ? facebook_->getAlbums() : nullptr;
        if (!request) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        listing_ = request;
        listed_ = request->requestComplete.connectOnce([this](::social::core::api::SocialAPIRequest&) { onAlbumsListed(); });
    }
    if (onComplete) albumCallbacks_.push_back(std::move(onComplete));
}

void FacebookServiceImpl::onAlbumsListed() {
    // Detached before anything is answered, so a callback can start a new listing.
    auto request = std::move(listing_);
    listing_.reset();
    if (request->error()) {
        Log::e("onGetAlbumsComplete(): " + request->error()->toString(), logTag());
        answerAlbums(nullptr);
        return;
    }
    auto albums = std::make_shared<std::vector<AlbumPtr>>();
    // The service must be owned by a shared_ptr here, or shared_from_this() throws.
    std::shared_ptr<service::media::IAsyncAlbumImageSource> self = shared_from_this();
    for (const auto& info : request->albums.value_or(std::vector<::social::core::vo::AlbumInfo>{})) {
        auto album = std::make_shared<model::domain::Album>(model::domain::Album::SOCIAL_REMOTE_ID, info.id);
        album->name = info.name;
        // This is the count Facebook lists; the photo queue replaces it once it has loaded the
        // last page.
        album->setImageCount(info.count);
        album->createdAt = info.createdTime;
        album->setGridAdapter(std::make_shared<selectMedia::AsyncAlbumImageAdapter>(album, self));
        albums->push_back(album);
        if (info.coverImageId.empty() || !facebook_) continue;
        auto cover = facebook_->getImage(info.coverImageId);
        if (!cover) continue;
        // Covers load on their own and do not hold up the answer. The weak reference lets an album
        // that was dropped in the meantime go, and its late cover is then ignored.
        std::weak_ptr<model::domain::Album> weakAlbum = album;
        std::weak_ptr<bool> alive = alive_;
        std::string tag = logTag();
        cover->requestComplete.connectOnce([weakAlbum, alive, tag](::social::core::api::SocialAPIRequest& r) {
            auto& photo = static_cast<::social::fb::api::GetFacebookImageRequest&>(r);
            if (photo.error() || !photo.image) {
                Log::e("onCoverLoaded(): " + (photo.error() ? photo.error()->toString() : std::string("no photo")), tag);
                return;
            }
            if (auto album = weakAlbum.lock())
                album->setCoverImage(util::AlbumImageUtil::convertSocialImage(*photo.image, SourceIDs::FACEBOOK));
        });
    }
    answerAlbums(albums);
}

void FacebookServiceImpl::answerAlbums(std::shared_ptr<std::vector<AlbumPtr>> albums) {
    // Detaching the list lets a callback call loadAlbums() without disturbing this loop.
    auto callbacks = std::move(albumCallbacks_);
    albumCallbacks_.clear();
    for (auto& callback : callbacks) callback(albums);
}

void FacebookServiceImpl::loadAlbumImageAt(const AlbumPtr& album, int32_t index, Callback onComplete) {
    if (!onComplete) return;
    // Albums of another source, albums without an external id and calls without a client are
    // answered at once with a null image.
    if (!album || album->getAlbumSourceId() != SourceIDs::FACEBOOK || !facebook_ || !album->getExternalId()) {
        (*onComplete)(album, index, nullptr);
        return;
    }
    const std::string& id = *album->getExternalId();
    if (!queues_) queues_.emplace();
    auto& slot = (*queues_)[id];
    // Queues are keyed by Facebook id but tied to one Album object. After a relisting the same id
    // comes with a new object, so the old queue is replaced.
    if (!slot || slot->album() != album) {
        std::optional<std::vector<AlbumImagePtr>> previous;
        if (slot) {
            // The loaded photos are copied out before the old queue goes, so the new one can reuse
            // them.
            previous = slot->album()->getImages().toArray();
            slot->dispose();
        }
        slot = std::make_unique<SocialImagesRequestQueue>(album, facebook_->getImages(id, album->getImageCount()),
                                                          std::move(previous));
    }
    slot->addCallbackForImageAt(index, onComplete);
}

void FacebookServiceImpl::cancelAlbumImageLoad(const AlbumPtr& album, int32_t index, const Callback& onComplete) {
    if (!queues_ || !album || !album->getExternalId()) return;
    auto it = queues_->find(*album->getExternalId());
    if (it != queues_->end() && it->second) it->second->removeCallbackForImageAt(index, onComplete);
}

void FacebookServiceImpl::disposeQueues() {
    if (!queues_) return;
    // Moved out first, so queues_ is already empty while the queues are being disposed.
    auto queues = std::move(*queues_);
    queues_.reset();
    for (auto& [id, queue] : queues)
        if (queue) queue->dispose();
}

// --- sharing --------------------------------------------------------------------------------------

void FacebookServiceImpl::enableSharing(SocialSharingService::Completion onComplete) {
    if (sharing_) {
        if (onComplete) onComplete(true);
        return;
    }
    sharingCallback_ = std::move(onComplete);
    if (!facebook_) {
        auto callback = std::move(sharingCallback_);
        sharingCallback_ = nullptr;
        if (callback) callback(false);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    facebook_->extendPermissions({PUBLISH_ACTIONS}, [this, alive](bool success) {
        // alive_ is released with the service, so an expired pointer means that this must not be
        // touched.
        if (alive.expired()) return;
        if (success && facebook_) {
            // Success alone is not enough: the permission itself is checked, as the flow can end
            // without it being granted.
            sharing_ = facebook_->hasPermission(PUBLISH_ACTIONS);
            // The stored token is brought into line with the client's after the permission flow;
            // the user id is not checked.
            valiteStoredSession(true, false);
        }
        auto callback = std::move(sharingCallback_);
        sharingCallback_ = nullptr;
        if (callback) callback(sharing_);
    });
}

void FacebookServiceImpl::postImage(const std::string& message, const AlbumImagePtr& image,
                                    SocialSharingService::Completion onComplete) {
    if (!isSharingEnabled() || !facebook_) {
        if (onComplete) onComplete(false);
        return;
    }
    const std::string address = image ? image->getRemoteUrl("original").value_or("") : std::string();
    auto request = facebook_->postImage(address, message);
    if (!request) {
        if (onComplete) onComplete(false);
        return;
    }
    std::string tag = logTag();
    // The handler captures only copies, not this, so a post can still be answered after the
    // service is gone.
    request->requestComplete.connectOnce([onComplete, tag](::social::core::api::SocialAPIRequest& r) {
        if (r.error()) Log::e("onPostComplete(): " + r.error()->toString(), tag);
        if (onComplete) onComplete(!r.error());
    });
}

void FacebookServiceImpl::onStateChanged(const std::string& previousState) {
    (void)previousState;
    if (state() == SocialServiceStates::STATE_AUTHENTICATED) {
        // Recomputed at each sign-in, so a permission granted earlier enables sharing without
        // another prompt.
        sharing_ = facebook_ && facebook_->hasPermission(PUBLISH_ACTIONS);
        return;
    }
    disposeQueues();
    if (listing_) {
        // Disconnected before the cancel, so cancelling cannot lead into onAlbumsListed(); the
        // callers get their null here instead.
        listed_.disconnect();
        auto request = std::move(listing_);
        listing_.reset();
        request->cancel();
        answerAlbums(nullptr);
    }
    sharing_ = false;
}

}  // namespace mobile::module::social
