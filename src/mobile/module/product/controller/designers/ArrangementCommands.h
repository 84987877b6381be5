#pragma once

#include <vector>

#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "platform/framework/Command.h"

namespace project_designer::views::containers {
class BookPageVO;
}

namespace mobile::module::product::controller::designers {

// On "sortPicturesRequest": re-deals the pictures of the non-cover entries
// in the chosen order, each entry keeping its count, and answers
// "sortPicturesComplete" with those entries within the request's dispatch.
class ArrangePictureSortCommand : public platform::Command {
public:
    void execute() override;
};

// On "pageArrangementChangeRequest": lays out again, at once, every page of
// the book whose entry changed, with the current photo-book item's layout
// groups, then dispatches "pageArrangementChangeComplete".
class UpdatePageArrangementCommand : public platform::Command {
public:
    void execute() override;

    // Whether the entry differs from the photos its page shows, in order.
    static bool changed(const vo::PageHolderAlbumImage& entry,
                        const project_designer::views::containers::BookPageVO& page);
};

}  // namespace mobile::module::product::controller::designers
