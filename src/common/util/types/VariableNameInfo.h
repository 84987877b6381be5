#pragma once

#include <string>
#include <utility>

namespace common::util::types {

// A variable or constant of a class as reflection lists it.
class VariableNameInfo {
public:
    VariableNameInfo(std::string name, std::string type, bool isConstant)
        : name_(std::move(name)), type_(std::move(type)), isConstant_(isConstant) {}

    const std::string& name() const { return name_; }
    // "int", "String", "Number", "Boolean" or a qualified class name.
    const std::string& type() const { return type_; }
    bool isConstant() const { return isConstant_; }
    bool isInt() const { return type_ == "int"; }

    bool operator==(const VariableNameInfo&) const = default;

private:
    std::string name_;
    std::string type_;
    bool isConstant_;
};

}  // namespace common::util::types
