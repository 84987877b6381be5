#pragma once

#include <functional>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace mobile::view {

// The root view of one context. It holds the entry's reset callback, called
// at most once (the callback is dropped before it runs), and names the
// source of the global uncaught-error events.
class BrisolaContextView : public platform::Sprite {
public:
    using ResetCallback = std::function<void()>;

    BrisolaContextView(ResetCallback reset, platform::EventDispatcher* mainLoader)
        : reset_(std::move(reset)), mainLoader_(mainLoader) {}

    void reset() {
        auto callback = std::move(reset_);
        reset_ = nullptr;
        if (callback) callback();
    }
    platform::EventDispatcher& mainLoader() const { return *mainLoader_; }

private:
    ResetCallback reset_;
    platform::EventDispatcher* mainLoader_;
};

}  // namespace mobile::view
