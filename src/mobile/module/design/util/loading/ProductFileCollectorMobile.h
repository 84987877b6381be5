#pragma once

#include <memory>

#include "mobile/module/design/util/loading/FileCollectorMobile.h"

namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::design::util::loading {

// Product graphics (the canvas view's scene and area pictures): a file is
// the stock image of its id, with its address's extension; its local copy is
// the stock image file of the assets cache (or a copy in the application
// folder); missing, it is downloaded with downloadStockMedia. An id of 0
// stands for nothing.
class ProductFileCollectorMobile : public FileCollectorMobile {
public:
    static constexpr const char* TAG = "ProductFileCollectorMobile";
    static constexpr const char* ERROR_DOWNLOAD = "[ProductFileCollectorMobile] download failed";

    ProductFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                               std::shared_ptr<mobile::util::FileCacheUtil> cache,
                               std::shared_ptr<mobile::util::AssetResolver> resolver);

protected:
    std::any getObject(const project_designer::utils::loading::CollectableFile& file) override;
    std::optional<std::string> getLocalImageFile(const std::any& object,
                                                 const project_designer::utils::loading::CollectableFile& file) override;
    void downloadMedia(const std::any& object, const project_designer::utils::loading::CollectableFile& file) override;

private:
    std::shared_ptr<mobile::util::AssetResolver> assetResolver_;
};

}  // namespace mobile::module::design::util::loading
