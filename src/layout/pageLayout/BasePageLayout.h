#pragma once

#include "layout/pageLayout/IPageLayout.h"

namespace layout::pageLayout {

// A page layout held in plain fields. The persisted page-layout records pass
// their members through to one of these.
class BasePageLayout : public IPageLayout {
public:
    // The text of the built-in full-page layout.
    static constexpr const char* FULL_PAGE_LAYOUT = "<g><rect width=\"-1\" height=\"-1\"/></g>";

    BasePageLayout(double width, double height, int numHolders, std::string pageLayout)
        : width_(width), height_(height), numHolders_(numHolders), pageLayout_(std::move(pageLayout)) {}

    // The built-in full-page layout: width and height -1, one holder.
    static std::shared_ptr<BasePageLayout> fullPage() {
        return std::make_shared<BasePageLayout>(-1, -1, 1, FULL_PAGE_LAYOUT);
    }

    double width() const override { return width_; }
    void setWidth(double value) { width_ = value; }
    double height() const override { return height_; }
    void setHeight(double value) { height_ = value; }
    const std::string& pageLayout() const override { return pageLayout_; }
    void setPageLayout(std::string value) { pageLayout_ = std::move(value); }
    int numHolders() const override { return numHolders_; }
    void setNumHolders(int value) { numHolders_ = value; }

    std::vector<model::RectangleWithMatrix> getHolderPostions(
        const platform::Rectangle& viewableArea, const platform::Rectangle& fullPageArea) const override;

private:
    double width_;
    double height_;
    int numHolders_;
    std::string pageLayout_;
};

}  // namespace layout::pageLayout
