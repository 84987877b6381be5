#pragma once

#include <string>

namespace project_designer::views::containers {

// The geometry of the photo inside an image holder, as the photo editor
// exchanges it: position in holder coordinates, size and rotation (degrees).
struct GraphicVO {
    double rotation = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    GraphicVO() = default;
    GraphicVO(double gx, double gy, double w, double h, double r = 0)
        : rotation(r), x(gx), y(gy), width(w), height(h) {}

    // For logs: "[GraphicVO x=.. y=.. width=.. height=.. rotation=..]".
    std::string toString() const;
};

}  // namespace project_designer::views::containers
