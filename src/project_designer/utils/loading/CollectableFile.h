#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace project_designer::utils::loading {

// A file a view needs: an address and an id whose meaning the collector
// decides (a stock image's remote id, an album image's id; 0 when not given).
//
// A collector fills `collectedData`: while the file loads it holds the
// collector's loader, after a successful collection the loaded display object
// (for a picture a smoothed Bitmap), after a failure nothing. The mobile
// collectors replace the address by the local file's.
class CollectableFile {
public:
    explicit CollectableFile(std::string url, int32_t id = 0) : url_(std::move(url)), id_(id) {}
    virtual ~CollectableFile() = default;

    const std::string& url() const { return url_; }
    void setUrl(std::string value) { url_ = std::move(value); }
    int32_t id() const { return id_; }
    const std::string& toString() const { return url_; }

    std::shared_ptr<platform::DisplayObject> collectedData;

    // Files are equal when they name the same address and id.
    bool operator==(const CollectableFile& other) const { return url_ == other.url_ && id_ == other.id_; }

private:
    std::string url_;
    int32_t id_;
};

using CollectableFilePtr = std::shared_ptr<CollectableFile>;
// A collection hands back the very list it was given, its files in order.
using CollectableFileList = std::vector<CollectableFilePtr>;
using CollectableFileListPtr = std::shared_ptr<CollectableFileList>;

}  // namespace project_designer::utils::loading
