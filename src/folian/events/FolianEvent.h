#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace folian::events {

// What the book, its sheets and its drag controller announce. "status_change"
// carries the state of whoever sends it (the book's, a sheet's turn state or
// the drag controller's).
class FolianEvent : public platform::Event {
public:
    static constexpr const char* FLIP_STATUS_CHANGE = "flip_status_change";
    static constexpr const char* PAGE_CHANGE = "page_change";
    static constexpr const char* STATUS_CHANGE = "status_change";

    explicit FolianEvent(std::string type, int page = 0, std::string newState = {}, std::string previousState = {},
                         bool leftToRightTurn = false, bool wasInstantTurn = false, bool bubbles = false)
        : Event(std::move(type), bubbles),
          page_(page),
          newState_(std::move(newState)),
          previousState_(std::move(previousState)),
          leftToRightTurn_(leftToRightTurn),
          wasInstantTurn_(wasInstantTurn) {}

    int page() const { return page_; }
    const std::string& newState() const { return newState_; }
    const std::string& previousState() const { return previousState_; }
    bool leftToRightTurn() const { return leftToRightTurn_; }
    bool wasInstantTurn() const { return wasInstantTurn_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<FolianEvent>(*this); }
    std::string toString() const override { return "[FolianEvent type=\"" + type() + "\"]"; }

private:
    int page_;
    std::string newState_;
    std::string previousState_;
    bool leftToRightTurn_;
    bool wasInstantTurn_;
};

}  // namespace folian::events
