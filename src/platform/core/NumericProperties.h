#pragma once

#include <string>

namespace platform {

// Objects whose numeric properties can be read and written by name, so the
// tweening engine and animations can drive them ("x", "alpha", "scaleX", ...).
class NumericProperties {
public:
    virtual ~NumericProperties() = default;
    virtual bool hasNumericProperty(const std::string& name) const = 0;
    virtual double getNumericProperty(const std::string& name) const = 0;
    virtual void setNumericProperty(const std::string& name, double value) = 0;
};

}  // namespace platform
