#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <string>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"

namespace project_designer::model {

// A value that writes itself as one XML element.
class DataCreator {
public:
    virtual ~DataCreator() = default;
    // Appends this value as one element to `parent` and returns that element
    // (an empty node when the value writes nothing). Every position and size is
    // multiplied by `scale`, the page's design scale.
    virtual utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const = 0;
};

class IElementVO;
using IElementVOPtr = std::shared_ptr<IElementVO>;

// Every element of a design page.
class IElementVO : public virtual DataCreator {
public:
    // One of the texts of ElementType.
    virtual std::string type() const = 0;
    // Fills the value from the element that getDataXML wrote; no scaling.
    virtual void restoreFromXML(const utils::XMLSource& xml) = 0;
    // A new value of the same kind with the same content.
    virtual IElementVOPtr clone() const = 0;
};

// An element the user must fill.
class IEditableElementVO : public virtual IElementVO {
public:
    virtual bool isEmpty() const = 0;
};

// Position, size and rotation of a placed value. BasicVO implements it; the
// movable elements share it as a virtual base so that BasicVO's accessors
// serve them.
class IBoxVO {
public:
    virtual ~IBoxVO() = default;
    virtual double x() const = 0;
    virtual void setX(double value) = 0;
    virtual double y() const = 0;
    virtual void setY(double value) = 0;
    virtual double width() const = 0;
    virtual void setWidth(double value) = 0;
    virtual double height() const = 0;
    virtual void setHeight(double value) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double value) = 0;
    // Multiplies position and size by `scale`.
    virtual void rescale(double scale) = 0;
};

// An element placed by position, size and rotation.
class IMovableElementVO : public virtual IElementVO, public virtual IBoxVO {};

using IMovableElementVOPtr = std::shared_ptr<IMovableElementVO>;
using IEditableElementVOPtr = std::shared_ptr<IEditableElementVO>;

}  // namespace project_designer::model
