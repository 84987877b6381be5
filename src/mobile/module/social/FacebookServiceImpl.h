#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/social/BaseSocialService.h"
#include "mobile/module/social/SocialHosts.h"
#include "mobile/module/social/SocialSharingService.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/remote/SocialService.h"
#include "social/fb/IFacebookLongTokenProvider.h"

namespace social::fb {
class Facebook;
}

namespace mobile::module::social {

// One Facebook album's photos, loaded page by page only as far as the
// positions waited for: a callback per position (told apart by identity),
// the lowest and highest position waited for, and the photos of an earlier
// Album object of the same Facebook album, reused when they come again.
class SocialImagesRequestQueue {
public:
    using Callback = service::media::IAsyncAlbumImageSource::Callback;
    static constexpr int32_t UNSET_LOW = 2147483647;
    static constexpr int32_t UNSET_HIGH = -2147483647 - 1;

    SocialImagesRequestQueue(model::domain::AlbumPtr album,
                             std::shared_ptr<::social::core::api::GetImagesRequest> request,
                             std::optional<std::vector<model::domain::AlbumImagePtr>> previousImages);
    ~SocialImagesRequestQueue();
    SocialImagesRequestQueue(const SocialImagesRequestQueue&) = delete;
    SocialImagesRequestQueue& operator=(const SocialImagesRequestQueue&) = delete;

    const model::domain::AlbumPtr& album() const { return album_; }
    void addCallbackForImageAt(int32_t index, const Callback& onComplete);
    void removeCallbackForImageAt(int32_t index, const Callback& onComplete);
    void dispose();

    bool loading() const { return loading_; }
    bool complete() const { return complete_; }

private:
    void onPage();
    void answerWaiting(int32_t from, int32_t to);
    void recomputeBounds();
    model::domain::AlbumImagePtr convert(const ::social::core::vo::Image& photo);
    int32_t loaded() const;

    model::domain::AlbumPtr album_;
    std::shared_ptr<::social::core::api::GetImagesRequest> request_;
    std::optional<std::vector<model::domain::AlbumImagePtr>> previous_;
    bool loading_ = true;
    bool complete_ = false;
    bool disposed_ = false;
    int32_t low_ = UNSET_LOW;
    int32_t high_ = UNSET_HIGH;
    std::map<int32_t, std::vector<Callback>> waiting_;
    platform::ScopedConnection pageArrived_;
};

// The "facebook" service: login with the basic permissions, each login
// token exchanged for a long-lived one through the backend, the user's
// albums as they are (with covers), their photos by position, and sharing
// once "publish_actions" is granted. Also the single sign-on's Facebook
// service.
class FacebookServiceImpl : public BaseSocialService,
                            public SocialSharingService,
                            public service::media::IAsyncAlbumImageSource,
                            public ::social::fb::IFacebookLongTokenProvider,
                            public service::remote::SocialService,
                            public std::enable_shared_from_this<FacebookServiceImpl> {
public:
    explicit FacebookServiceImpl(platform::Injector& injector);
    ~FacebookServiceImpl() override;

    // Both faces of a social service answer the same.
    std::string sourceId() const override { return BaseSocialService::sourceId(); }
    bool isActive() const override { return BaseSocialService::isActive(); }
    std::string accessToken() const override { return BaseSocialService::accessToken(); }
    void revive(std::function<void(bool)> onComplete = {}) override { BaseSocialService::revive(std::move(onComplete)); }

    void exchangeToken(const std::string& token, std::function<void(const std::string&)> onToken) override;
    void loadAlbums(AlbumsCompletion onComplete) override;
    void loadAlbumImageAt(const model::domain::AlbumPtr& album, int32_t index, Callback onComplete) override;
    void cancelAlbumImageLoad(const model::domain::AlbumPtr& album, int32_t index, const Callback& onComplete) override;

    std::string sharingUsername() const override { return username(); }
    bool isSharingEnabled() const override { return sharing_ && BaseSocialService::isActive(); }
    void enableSharing(SocialSharingService::Completion onComplete) override;
    void postImage(const std::string& message, const model::domain::AlbumImagePtr& image,
                   SocialSharingService::Completion onComplete) override;

protected:
    std::unique_ptr<::social::core::SocialAPIClient> createAPIClient() override;
    void disposeAPIClient() override { facebook_ = nullptr; }
    void onStateChanged(const std::string& previousState) override;

private:
    void onAlbumsListed();
    void answerAlbums(std::shared_ptr<std::vector<model::domain::AlbumPtr>> albums);
    void disposeQueues();

    std::shared_ptr<SocialHosts> hosts_;
    ::social::fb::Facebook* facebook_ = nullptr;
    bool sharing_ = false;
    std::shared_ptr<::social::core::api::GetAlbumsRequest> listing_;
    std::vector<AlbumsCompletion> albumCallbacks_;
    platform::ScopedConnection listed_;
    std::optional<std::map<std::string, std::unique_ptr<SocialImagesRequestQueue>>> queues_;
    SocialSharingService::Completion sharingCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::module::social
