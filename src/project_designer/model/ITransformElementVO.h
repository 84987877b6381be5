#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "project_designer/model/IElementVO.h"

namespace project_designer::model {

// A movable element placed on its page by an affine matrix that maps the
// element's own coordinates onto the page.
class ITransformElementVO : public virtual IMovableElementVO {
public:
    // None until set; reading and template parsing always set one.
    virtual const std::optional<platform::Matrix>& matrix() const = 0;
    virtual void setMatrix(std::optional<platform::Matrix> value) = 0;
};

using ITransformElementVOPtr = std::shared_ptr<ITransformElementVO>;

}  // namespace project_designer::model
