#pragma once

#include <memory>
#include <string>

#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "platform/core/Event.h"

namespace project_designer::views::containers {
class BookDataVO;
}

namespace mobile::module::product::vo {
class AlbumImageSortOption;
}

namespace mobile::module::product::controller::designers {

// Asks for the pictures of a book's inner pages in a new order, and answers
// with the entries that took part.
class ArrangePictureSortEvent : public platform::Event {
public:
    static constexpr const char* SORT_PICTURES_REQUEST = "sortPicturesRequest";
    static constexpr const char* SORT_PICTURES_COMPLETE = "sortPicturesComplete";

    ArrangePictureSortEvent(std::string type, vo::PageHolderList pagesList,
                            const vo::AlbumImageSortOption* sortOption = nullptr)
        : platform::Event(std::move(type)), pagesList(std::move(pagesList)), sortOption(sortOption) {}
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<ArrangePictureSortEvent>(*this);
    }

    vo::PageHolderList pagesList;
    const vo::AlbumImageSortOption* sortOption;
};

// Carries a new picture arrangement of a book (in page order) to be laid
// out; the completion carries the book alone.
class UpdateBookPagesEvent : public platform::Event {
public:
    static constexpr const char* PAGE_ARRANGEMENT_CHANGE_REQUEST = "pageArrangementChangeRequest";
    static constexpr const char* PAGE_ARRANGEMENT_CHANGE_COMPLETE = "pageArrangementChangeComplete";

    UpdateBookPagesEvent(std::string type, std::shared_ptr<project_designer::views::containers::BookDataVO> bookVO,
                         vo::PageHolderList newPages = {})
        : platform::Event(std::move(type)), bookVO(std::move(bookVO)), newPages(std::move(newPages)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<UpdateBookPagesEvent>(*this); }

    std::shared_ptr<project_designer::views::containers::BookDataVO> bookVO;
    vo::PageHolderList newPages;
};

}  // namespace mobile::module::product::controller::designers
