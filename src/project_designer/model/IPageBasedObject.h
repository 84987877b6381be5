#pragma once

namespace project_designer::model {

// A page-based product (book, card, calendar).
class IPageBasedObject {
public:
    virtual ~IPageBasedObject() = default;
    // True when the product is printed on one side of each sheet only.
    virtual bool singleSide() const = 0;
};

}  // namespace project_designer::model
