/*
 * A base for fakes of the media provider, in which each request returns null and each cancel does
 * nothing. A test derives from it and overrides only the calls it cares about, so the rest need no
 * code of their own.
 */
#pragma once

#include <memory>
#include <string>

#include "mobile/ui/ImageMaster.h"

namespace mobile::service::media::test {

// A media provider that downloads nothing: every request answers none.
// Fakes override what their test looks at.
class ImageMasterStub : public ui::ImageMaster {
public:
    // Here ui:: means mobile::ui, found through the enclosing namespaces. The image source types
    // live in the global ui, which is why getSource needs the leading ::.
    std::shared_ptr<ui::FileDownloadNotifier> downloadStockMedia(const model::domain::IDomainObjectWithImageInfo&,
                                                             bool) override {
        return nullptr;
    }
    std::shared_ptr<ui::FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset&) override {
        return nullptr;
    }
    std::shared_ptr<ui::FileDownloadNotifier> downloadRemoteAsset(const std::string&, const std::filesystem::path&, bool,
                                                              bool) override {
        return nullptr;
    }
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImageSize(const std::shared_ptr<model::domain::AlbumImage>&,
                                                                       const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImage(const std::shared_ptr<model::domain::AlbumImage>&,
                                                                   int, int, const std::string&) override {
        return nullptr;
    }
    // Nothing has to be undone, because no notifier was ever handed out.
    void cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>&) override {}
    void cancelQueued(const std::shared_ptr<ui::AlbumImageDownloadNotifier>&) override {}
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>&, int, int) override {
        // A fake that overrides one getSource overload hides the others when called through its
        // own type. Calls through ImageMaster still find them all.
        return nullptr;
    }
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getAssetSource(const std::string&) override { return nullptr; }
};

}  // namespace mobile::service::media::test
