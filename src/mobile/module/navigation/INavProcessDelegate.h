#pragma once

#include <memory>

namespace mobile::module::navigation {

class NavProcess;

// What a screen or service learns of a flow it presented through
// NavManager::presentProcess: processCreated after the flow was made and
// linked and before its start (the place to hand it its data), then one of
// processFinished or processCancelled when it ends. The flow's parent is not
// told: its link is cut before the delegate hears of the end.
class INavProcessDelegate {
public:
    virtual ~INavProcessDelegate() = default;
    virtual void processCreated(NavProcess& process) = 0;
    virtual void processFinished(NavProcess& process) = 0;
    virtual void processCancelled(NavProcess& process) = 0;
};

using INavProcessDelegatePtr = std::shared_ptr<INavProcessDelegate>;

}  // namespace mobile::module::navigation
