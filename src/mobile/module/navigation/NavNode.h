#pragma once

#include <memory>

#include "mobile/module/navigation/NavClass.h"
#include "platform/core/Value.h"

namespace mobile::module::navigation {

class NavProcess;
class NavViewController;

// One entry of the navigation stack: a process node (no controller class),
// standing below every node of its process, or a screen of that process
// with its live controller, or none and the state saved from it while it
// is disposed, and the engine's aspect ratio when it was pushed.
struct NavNode {
    explicit NavNode(std::shared_ptr<NavProcess> p, ControllerClass c = {}, std::shared_ptr<NavViewController> live = {})
        : process(std::move(p)), controllerClass(std::move(c)), controller(std::move(live)) {}

    bool isProcessNode() const { return controllerClass.empty(); }

    const std::shared_ptr<NavProcess> process;
    ControllerClass controllerClass;
    std::shared_ptr<NavViewController> controller;
    platform::Value viewState;
    int prevAspectRatio = 0;
};

using NavNodePtr = std::shared_ptr<NavNode>;

}  // namespace mobile::module::navigation
