#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/pageLayout/IPageLayoutGroup.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "project_designer/utils/PageLayoutUtil.h"

namespace project_designer::views::containers {
class BookPageVO;
}

namespace mobile::module::product::util::layout {

// "progress" while a book is laid out: pages done of pages to lay;
// "layoutFailed" when a page could not be laid out, with the reason.
class BookAutoLayoutEvent : public platform::Event {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* FAILED = "layoutFailed";
    BookAutoLayoutEvent(std::string type, int done, int total, std::string reason = {})
        : platform::Event(std::move(type)), done(done), total(total), reason(std::move(reason)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<BookAutoLayoutEvent>(*this); }
    int done;
    int total;
    std::string reason;
};

// Fills a new photo book with photos: a spread sample of them on the front
// cover, then the inner pages one per executor iteration, each with the
// number of photos the book group's buckets suggest. Announces "progress"
// after every inner page but the last and "complete" after the last, or at
// once (within layoutBook) when no page needs photos; attach listeners first.
// A page that cannot be laid out (its layout throws) stops the work: then
// "layoutFailed" comes instead of "complete", also from within layoutBook
// when it is the cover, and the pages laid out so far stay as they are.
// Also lays single pages out again for the picture arrangement. Random draws:
// one per cover photo and one coin per page whose photos leave a surplus.
class BookAutoLayout : public platform::EventDispatcher, public std::enable_shared_from_this<BookAutoLayout> {
public:
    using PageList = std::vector<std::shared_ptr<project_designer::views::containers::BookPageVO>>;
    using SelectionList = project_designer::utils::SelectionList;

    static constexpr double RECOMMENDED_IMAGES_PER_PAGE = 2.5;
    static constexpr int INITIAL_COVER_IMAGES = 6;

    BookAutoLayout(::layout::pageLayout::IPageLayoutGroupPtr layout,
                   ::layout::pageLayout::IPageLayoutGroupPtr coverLayout);

    // Lays the front cover out at once and schedules the inner pages on the
    // task executor; the object must be held in a shared_ptr. Takes photos
    // from the front of `images`; the caller must not touch the pages until
    // "complete".
    void layoutBook(PageList pages, SelectionList images, int numImageForCover);
    // Replaces one page's holders with a layout for `images` (nothing without
    // photos); a page on a design template only takes the photos.
    void layoutImagesToPage(project_designer::views::containers::BookPageVO& page, const SelectionList& images) const;

    // The cover sample: n photos, one from each of n spread ranges of the
    // list; never outside the list (with one photo every pick is that one).
    static SelectionList pickCoverImages(const SelectionList& images, int n);
    // The photos each of `pages` pages takes of `photos`, snapped to the
    // group's bucket sizes, at most maxHolders each.
    static std::vector<int32_t> pageCounts(const ::layout::pageLayout::IPageLayoutGroup& group, int32_t pages,
                                           int32_t photos, int32_t maxHolders);

private:
    bool layNextPage();
    void fail(const std::string& reason, int done, int total);
    SelectionList takePhotos(size_t count);

    ::layout::pageLayout::IPageLayoutGroupPtr layout_;
    ::layout::pageLayout::IPageLayoutGroupPtr coverLayout_;
    int maxHolders_ = 1;
    PageList toLay_;
    std::optional<std::vector<int32_t>> counts_;
    SelectionList images_;
    size_t nextImage_ = 0;
    size_t nextPage_ = 0;
    size_t nextCount_ = 0;
};

}  // namespace mobile::module::product::util::layout
