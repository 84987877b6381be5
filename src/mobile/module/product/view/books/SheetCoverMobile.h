#pragma once

#include <memory>

#include "folian/SheetCover.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::product::view::books {

// The cover sheet of the app: the inside of a cover is the retailer's
// "insideCoverBackground" colour with the "InsideCoverText" layout centred on
// it, named "inside cover". The inflater's own errors (a missing layout) pass through.
class SheetCoverMobile : public folian::SheetCover {
public:
    static constexpr const char* INSIDE_COVER_NAME = "inside cover";

    SheetCoverMobile(project_designer::factories::ComponentFactoryPtr factory,
                     std::shared_ptr<::mobile::ui::view::ViewInflater> inflater);

    platform::DisplayObjectPtr getInsideCover(const BookPageVOPtr& behindPage) override;

private:
    std::shared_ptr<::mobile::ui::view::ViewInflater> inflater_;
};

}  // namespace mobile::module::product::view::books
