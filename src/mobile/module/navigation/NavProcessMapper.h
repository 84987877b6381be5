#pragma once

#include <optional>

#include "mobile/module/navigation/NavClass.h"

namespace mobile::module::navigation {

// Every flow class passes through the mapper before it is made, in every way
// a flow opens (current, pushed, presented by a flow or by the manager), so
// an edition substitutes its own flows by mapping its own mapper:
//   injector.unmap<NavProcessMapper>();
//   injector.mapSingletonOf<NavProcessMapper, TGNavProcessMapperImpl>();
// No class (nullopt) makes the opening fail with an error.
class NavProcessMapper {
public:
    virtual ~NavProcessMapper() = default;
    virtual std::optional<ProcessClass> classForProcess(const ProcessClass& process) const = 0;
};

// The default: every class is itself; an empty name is no class.
class NavProcessMapperImpl : public NavProcessMapper {
public:
    std::optional<ProcessClass> classForProcess(const ProcessClass& process) const override {
        if (process.empty()) return std::nullopt;
        return process;
    }
};

}  // namespace mobile::module::navigation
