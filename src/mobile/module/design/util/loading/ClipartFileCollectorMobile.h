#pragma once

#include <memory>
#include <string>

#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/design/util/loading/FileCollectorMobile.h"

namespace mobile::module::design::util::loading {

// Backgrounds and clip-art: a file is its address at the design session's
// size (the size name put in as a folder before the last path segment,
// ".../clipart/star.png" -> ".../clipart/medium/star.png"; an address
// without "/" gets the size name and a "/" in front). Its local copy is the
// session's file for that sized address; missing, it is downloaded there
// with downloadRemoteAsset. Without a session, or once it has ended, a file
// stands for nothing.
class ClipartFileCollectorMobile : public FileCollectorMobile {
public:
    static constexpr const char* TAG = "ClipartFileCollectorMobile";
    static constexpr const char* ERROR_DOWNLOAD = "[ClipartFileCollectorMobile] download failed";

    ClipartFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                               std::shared_ptr<mobile::util::FileCacheUtil> cache, DesignSessionPtr session);

    static std::string sizedAddress(const std::string& url, const std::string& sizeName);

protected:
    std::any getObject(const project_designer::utils::loading::CollectableFile& file) override;
    std::optional<std::string> getLocalImageFile(const std::any& object,
                                                 const project_designer::utils::loading::CollectableFile& file) override;
    void downloadMedia(const std::any& object, const project_designer::utils::loading::CollectableFile& file) override;

private:
    DesignSessionPtr session_;
};

}  // namespace mobile::module::design::util::loading
