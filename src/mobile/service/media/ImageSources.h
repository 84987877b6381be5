#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/ImageMaster.h"
#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageSource.h"

namespace mobile::service::media {

class ImageSourceRemote;

// The media provider's two image sources, pooled: a source goes from its
// pool to one getSource caller, and back once the last view showing it lets
// go (its crop ratio and address are cleared first, and the recycle
// callback hears of it). A source is never shared between two calls.

// A file that is already on disk.
class ImageSourceLocal final : public ::ui::view::ImageSource {
public:
    using Recycle = std::function<void(const std::shared_ptr<ImageSourceLocal>&)>;

    // Assigns the address at once.
    void setLocalUrl(std::string url, Recycle recycle);

protected:
    void updateAfterInterestChange(bool hasInterest) override;

private:
    Recycle recycle_;
};

// A file on its way: shows it once the notifier announces `completeType`
// (its event's local URL), or the error content on `failType`.
class ImageSourceRemote final : public ::ui::view::ImageSource {
public:
    // The source, and its notifier when the download was still awaited.
    using Recycle =
        std::function<void(const std::shared_ptr<ImageSourceRemote>&, const std::shared_ptr<ui::DownloadNotifier>&)>;

    void setNotifier(std::shared_ptr<ui::DownloadNotifier> notifier, const std::string& completeType,
                     const std::string& failType, Recycle recycle);
    bool isWaiting() const { return static_cast<bool>(notifier_); }

protected:
    void updateAfterInterestChange(bool hasInterest) override;

private:
    void ended(platform::Event& event, bool complete);

    std::shared_ptr<ui::DownloadNotifier> notifier_;
    std::vector<platform::Subscription> listening_;
    Recycle recycle_;
};

}  // namespace mobile::service::media
