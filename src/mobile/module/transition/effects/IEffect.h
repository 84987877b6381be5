#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace mobile::module::transition::effects {

using ContainerPtr = std::shared_ptr<platform::DisplayObjectContainer>;
using DisplayPtr = platform::DisplayObjectPtr;

// A timed animation that stands in for a change of display: prepared with
// the container and the outgoing display, then executed with both displays;
// the callback comes once the incoming display shows again.
class IEffect {
public:
    virtual ~IEffect() = default;

    virtual bool isPrepared() const = 0;
    virtual bool isExecuting() const = 0;
    virtual bool isDelayRunning() const = 0;

    virtual void prepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse) = 0;
    virtual void execute(const ContainerPtr& container, const DisplayPtr& oldDisplay, const DisplayPtr& newDisplay,
                         bool reverse, std::function<void()> onComplete = {}, bool skipAnimation = false) = 0;
};

}  // namespace mobile::module::transition::effects
