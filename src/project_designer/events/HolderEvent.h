#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "project_designer/model/IElementVO.h"

namespace project_designer::views::containers::holders {
class IBaseHolder;
}

namespace project_designer::events {

// An image holder took a new element ("holderChange", with the element it had
// before) or moved or zoomed its photo ("holderPositionChange", no previous
// element). Dispatched once, by the holder; `holder` is valid during the
// dispatch (the event owns nothing).
class HolderEvent : public platform::Event {
public:
    static constexpr const char* CHANGE = "holderChange";
    static constexpr const char* POSITION_CHANGE = "holderPositionChange";

    HolderEvent(std::string type, views::containers::holders::IBaseHolder* holder,
                model::IElementVOPtr previousVO = nullptr)
        : Event(std::move(type)), holder_(holder), previousVO_(std::move(previousVO)) {}

    views::containers::holders::IBaseHolder* holder() const { return holder_; }
    const model::IElementVOPtr& previousVO() const { return previousVO_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<HolderEvent>(*this); }

private:
    views::containers::holders::IBaseHolder* holder_;
    model::IElementVOPtr previousVO_;
};

}  // namespace project_designer::events
