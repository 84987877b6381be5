/*
 * Chooses a size class for a design's downloads and ties them to a session whose identifier names
 * their folder. start() builds a session and puts it in the shared current_; while it is active
 * the asset resolver gives its file paths, and end() switches it off before its folder is deleted.
 */
#include "mobile/module/design/util/DesignSession.h"

#include <algorithm>
#include <cmath>

#include "common/util/io/FileUtil.h"
#include "mobile/util/AssetResolver.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/display/DisplayObject.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::design::util {

std::string DesignSession::sizeClass(double containerWidth, double containerHeight, double pageWidth,
                                     double pageHeight) {
    // The smaller ratio lets the whole page fit: a 1000 x 500 page in an 800 x 600 container has
    // ratios 0.8 and 1.2, so it is shown 800 wide, fitted becomes 640 and the class is SMALL.
    const double scale = std::min(containerWidth / pageWidth, containerHeight / pageHeight);
    const double longer = std::max(scale * pageWidth, scale * pageHeight);
    const double fitted = 0.8 * longer;
    // An empty container or page has no size worth larger assets.
    if (!std::isfinite(fitted)) return SMALL;
    // Truncation lets 768.9 still count as SMALL. The finite check must stay ahead of this cast,
    // since converting NaN or infinity to an integer is undefined.
    const auto n = static_cast<int64_t>(fitted);
    if (n <= 768) return SMALL;
    if (n <= 1024 || ::util::system::DeviceScreen::isPhoneSize()) return MEDIUM;
    return LARGE;
}

std::shared_ptr<DesignSession> DesignSession::start(std::shared_ptr<mobile::util::AssetResolver> assetResolver,
                                                    const platform::DisplayObject& designContainer, double pageWidth,
                                                    double pageHeight) {
    auto session = std::make_shared<DesignSession>(
        std::move(assetResolver), sizeClass(designContainer.width(), designContainer.height(), pageWidth, pageHeight));
    current_ = session;
    return session;
}

DesignSession::DesignSession(std::shared_ptr<mobile::util::AssetResolver> assetResolver, std::string sizeName)
    : assetResolver_(std::move(assetResolver)), identifier_(platform::generateUuid()), sizeName_(std::move(sizeName)) {}

std::optional<std::filesystem::path> DesignSession::localFileForDesignAsset(const std::string& remoteUrl) const {
    if (!active_) return std::nullopt;
    return assetResolver_->getFileForStoringRemoteAsset(remoteUrl, identifier_, true);
}

std::filesystem::path DesignSession::folder() const { return assetResolver_->getDirForStoringRemoteAssets(identifier_, true); }

void DesignSession::end() {
    if (!active_) return;
    // Kept to the end of the call: current_ may be the last owner.
    std::shared_ptr<DesignSession> keep;
    // Ending an older session leaves a newer current one in place.
    if (current_.get() == this) keep = std::move(current_);
    active_ = false;
    common::util::io::FileUtil::deleteFile(folder(), true);
}

}  // namespace mobile::module::design::util
