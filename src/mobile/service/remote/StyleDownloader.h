#pragma once

#include <functional>

namespace mobile::service::remote {

// Downloads the retailer's skin files of a user group and announces them
// joined into one style sheet ("stylesDownloadComplete" or
// "stylesDownloadFailed", StyleServiceEvent). `onComplete`, when given, hears
// once whether it worked; a second call while one runs takes its place.
class StyleDownloader {
public:
    virtual ~StyleDownloader() = default;
    virtual void downloadStyle(int userGroup, std::function<void(bool)> onComplete = {}) = 0;
};

}  // namespace mobile::service::remote
