#pragma once

#include <memory>
#include <vector>

#include "mobile/module/social/AlbumSorter.h"
#include "mobile/module/social/BaseSocialService.h"
#include "mobile/module/social/SocialHosts.h"

namespace ui::localization {
class ILocaleResolver;
}

namespace mobile::module::social {

// A social service whose albums are date albums over every photo of the
// account: one listing request that follows the network's pages itself,
// then the sorter. Concurrent calls share one listing; leaving
// "authenticated" while it runs answers its callbacks with none.
class DateAlbumSocialService : public BaseSocialService {
public:
    DateAlbumSocialService(platform::Injector& injector, std::string sourceId, std::string logTag);
    ~DateAlbumSocialService() override;

    void loadAlbums(AlbumsCompletion onComplete) override;

protected:
    void onStateChanged(const std::string& previousState) override;
    std::shared_ptr<SocialHosts> hosts() const { return hosts_; }

private:
    void onListed();
    void answer(std::shared_ptr<std::vector<model::domain::AlbumPtr>> albums);

    std::shared_ptr<SocialHosts> hosts_;
    std::shared_ptr<::ui::localization::ILocaleResolver> texts_;
    std::shared_ptr<::social::core::api::GetImagesRequest> listing_;
    std::unique_ptr<AlbumSorter> sorter_;
    std::vector<AlbumsCompletion> callbacks_;
    platform::ScopedConnection listed_;
};

// The "instagram" service.
class InstagramServiceImpl : public DateAlbumSocialService {
public:
    explicit InstagramServiceImpl(platform::Injector& injector);

protected:
    std::unique_ptr<::social::core::SocialAPIClient> createAPIClient() override;
};

// The "dropbox" service.
class DropboxServiceImpl : public DateAlbumSocialService {
public:
    explicit DropboxServiceImpl(platform::Injector& injector);

protected:
    std::unique_ptr<::social::core::SocialAPIClient> createAPIClient() override;
};

}  // namespace mobile::module::social
