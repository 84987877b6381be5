#pragma once

#include <memory>
#include <vector>

namespace platform {

// Keeps objects that let go of themselves (a released command, a removed
// mediator) alive until the frame loop's next turn, so that the code that let
// go of them may still finish running in them. Whatever is left goes with the
// pool at the loop's next turn.
class ReleasePool {
public:
    ReleasePool() = default;
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    void add(std::shared_ptr<void> object);
    // Lets go of everything now.
    void drain();
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::shared_ptr<void>> items_;
    bool scheduled_ = false;
    std::shared_ptr<ReleasePool*> self_ = std::make_shared<ReleasePool*>(this);
};

}  // namespace platform
