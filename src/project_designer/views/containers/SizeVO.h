#pragma once

namespace project_designer::views::containers {

// A plain size.
class SizeVO {
public:
    SizeVO() = default;
    SizeVO(double width, double height) : width_(width), height_(height) {}
    virtual ~SizeVO() = default;

    double width() const { return width_; }
    void setWidth(double value) { width_ = value; }
    double height() const { return height_; }
    void setHeight(double value) { height_ = value; }

    // Scales both sides by one factor: the smaller of maxDim.width / width and
    // maxDim.height / height when minSide is true (the size then fits inside
    // maxDim), the larger when false (the size then covers maxDim).
    void fit(const SizeVO& maxDim, bool minSide = true);

protected:
    double width_ = 0;
    double height_ = 0;
};

}  // namespace project_designer::views::containers
