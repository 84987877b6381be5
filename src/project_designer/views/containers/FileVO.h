#pragma once

#include <cstdint>
#include <string>

#include "project_designer/model/Validatable.h"

namespace project_designer::views::containers {

// A reference to a file: an id and the address or path it is fetched from.
class FileVO : public model::Validatable {
public:
    FileVO(int32_t id, std::string url) : id_(id), url_(std::move(url)) {}

    int32_t id() const { return id_; }
    const std::string& url() const { return url_; }

    // False (and an error logged) when the url is empty.
    bool validate() const override;

private:
    int32_t id_;
    std::string url_;
};

}  // namespace project_designer::views::containers
