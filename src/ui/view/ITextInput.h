#pragma once

#include <memory>

namespace ui::interaction {
class SwipeManager;
}

namespace ui::view {

// What a container needs of a text input in its subtree: the swipe manager
// of the nearest scrolling ancestor is handed to it (null: none). The text
// input view implements it; containers register every child that does.
class ITextInput {
public:
    virtual ~ITextInput() = default;
    virtual void updateContainerSwipeManager(const std::shared_ptr<interaction::SwipeManager>& swipeManager) = 0;
};

}  // namespace ui::view
