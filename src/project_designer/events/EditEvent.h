#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "project_designer/views/containers/GraphicVO.h"
#include "project_designer/views/containers/SizeVO.h"
#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::events {

// The end of an edit control's round: "finish" carries what the application's
// edit control filled in (the edited inside geometry, the frame's size and the
// filters), "cancel" nothing. Unset fields are none.
class EditEvent : public platform::Event {
public:
    static constexpr const char* FINISH = "finish";
    static constexpr const char* CANCEL = "cancel";

    explicit EditEvent(std::string type) : Event(std::move(type)) {}

    std::optional<views::containers::GraphicVO> internalGraphic;
    std::optional<views::containers::SizeVO> holderDim;
    std::shared_ptr<views::containers::filters::FilterList> filters;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<EditEvent>(*this); }
};

}  // namespace project_designer::events
