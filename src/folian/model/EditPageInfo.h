#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/BookPageVO.h"

namespace folian::model {

// The record of one edit of a book page, returned by prepareForEditing.
class EditPageInfo {
public:
    EditPageInfo(project_designer::views::containers::BookPageVOPtr currentPageData,
                 project_designer::views::components::PagePtr editPage, bool allowChangeBackground,
                 bool allowChangeLayout, platform::DisplayObjectPtr editPageDisplay)
        : currentPageData_(std::move(currentPageData)),
          editPage_(std::move(editPage)),
          allowChangeBackground_(allowChangeBackground),
          allowChangeLayout_(allowChangeLayout),
          editPageDisplay_(std::move(editPageDisplay)) {}

    // The book's own page that the edit replaces on save.
    const project_designer::views::containers::BookPageVOPtr& currentPageData() const { return currentPageData_; }
    // The live page the editor changes.
    const project_designer::views::components::PagePtr& editPage() const { return editPage_; }
    bool allowChangeBackground() const { return allowChangeBackground_; }
    bool allowChangeLayout() const { return allowChangeLayout_; }
    // What the editor shows: the edit page's display, or for a window cover
    // a container of the page beneath and the cover above it.
    const platform::DisplayObjectPtr& editPageDisplay() const { return editPageDisplay_; }

private:
    project_designer::views::containers::BookPageVOPtr currentPageData_;
    project_designer::views::components::PagePtr editPage_;
    bool allowChangeBackground_;
    bool allowChangeLayout_;
    platform::DisplayObjectPtr editPageDisplay_;
};

using EditPageInfoPtr = std::shared_ptr<EditPageInfo>;

}  // namespace folian::model
