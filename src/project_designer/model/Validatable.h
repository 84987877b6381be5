#pragma once

namespace project_designer::model {

// A value that can tell whether it may be used.
class Validatable {
public:
    virtual ~Validatable() = default;
    virtual bool validate() const = 0;
};

}  // namespace project_designer::model
