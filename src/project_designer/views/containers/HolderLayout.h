#pragma once

#include <memory>

#include "project_designer/views/containers/SizeVO.h"

namespace project_designer::views::containers {

class SelectionVO;

// A computed placement of a holder, or of the photo inside it, with the photo
// meant for that place.
class HolderLayout : public SizeVO {
public:
    explicit HolderLayout(double x = 0, double y = 0, double width = 0, double height = 0,
                          std::shared_ptr<SelectionVO> image = nullptr)
        : SizeVO(width, height), x(x), y(y), image(std::move(image)) {}

    double x = 0;
    double y = 0;
    double rotation = 0;
    std::shared_ptr<SelectionVO> image;
};

}  // namespace project_designer::views::containers
