#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::drag {
class IDragSource;
}

namespace project_designer::events {

// What the drag proxy tells a drop target about the item dragged over it.
// Containers forward it (a copy keeps the source); `dragSource` is valid
// during the dispatch.
class DragEvent : public platform::Event {
public:
    static constexpr const char* DRAG_ENTER = "dragEnter";
    static constexpr const char* DRAG_DROP = "dragDrop";
    static constexpr const char* DRAG_OVER = "dragOver";
    static constexpr const char* DRAG_EXIT = "dragExit";

    DragEvent(std::string type, drag::IDragSource* dragSource) : Event(std::move(type)), dragSource_(dragSource) {}

    drag::IDragSource* dragSource() const { return dragSource_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<DragEvent>(*this); }

private:
    drag::IDragSource* dragSource_;
};

}  // namespace project_designer::events
