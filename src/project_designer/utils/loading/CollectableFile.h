#pragma once

#include <cstdint>
#include <string>

namespace project_designer::utils::loading {

// A reference to one file to fetch: an address and an id (0 when not given).
class CollectableFile {
public:
    explicit CollectableFile(std::string url, int32_t id = 0) : url_(std::move(url)), id_(id) {}

    const std::string& url() const { return url_; }
    int32_t id() const { return id_; }

    bool operator==(const CollectableFile& other) const {
        return url_ == other.url_ && id_ == other.id_;
    }

private:
    std::string url_;
    int32_t id_;
};

}  // namespace project_designer::utils::loading
