#pragma once

#include <memory>

#include "project_designer/views/containers/FileVO.h"

namespace platform {
class BitmapData;
}

namespace project_designer::views::containers {

// A picture file with its pixel size and, once loaded, its bitmap.
class GraphicFileVO : public FileVO {
public:
    GraphicFileVO(int32_t id, std::string url, bool sizeRequired = false)
        : FileVO(id, std::move(url)), sizeRequired_(sizeRequired) {}

    int32_t graphicWidth() const { return graphicWidth_; }
    void setGraphicWidth(int32_t value) { graphicWidth_ = value; }
    int32_t graphicHeight() const { return graphicHeight_; }
    void setGraphicHeight(int32_t value) { graphicHeight_ = value; }

    // The loaded picture; empty until loaded.
    const std::shared_ptr<platform::BitmapData>& content() const { return content_; }
    void setContent(std::shared_ptr<platform::BitmapData> value) { content_ = std::move(value); }

    bool sizeRequired() const { return sizeRequired_; }

    // The file test, and with the size-required flag a pixel size above 0.
    bool validate() const override;

private:
    int32_t graphicWidth_ = 0;
    int32_t graphicHeight_ = 0;
    std::shared_ptr<platform::BitmapData> content_;
    bool sizeRequired_;
};

using GraphicFileVOPtr = std::shared_ptr<GraphicFileVO>;

}  // namespace project_designer::views::containers
