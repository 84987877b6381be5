#pragma once

#include "project_designer/utils/XMLDoc.h"
#include <memory>

#include "platform/display/Geometry.h"
#include "project_designer/model/IDimensionInfo.h"
#include "project_designer/views/containers/SizeVO.h"

namespace project_designer::views::containers {
class BookDataVO;
class BookPageVO;
class CoverDataVO;
}  // namespace project_designer::views::containers

namespace project_designer::utils {

// Builds the photo book that the page-turning book view shows: front cover,
// inside of the front cover, blank leaves where the binding needs them, the
// content pages, the inside of the back cover and the back cover, each with
// its display geometry (bleed, trim, spine), print size, background,
// stiffness, editability, glued partner and cover hole.
class PhotobookCreator {
public:
    static constexpr const char* ERROR_MISSING_PRODUCT = "bookData and coverData are required for app to move on";
    static constexpr const char* ERROR_NO_PAGES = "XML format is invalid, no pages list found";

    // Throws std::invalid_argument with ERROR_MISSING_PRODUCT when either is missing.
    PhotobookCreator(std::shared_ptr<const model::IBook> book, std::shared_ptr<const model::ICover> cover);

    const std::shared_ptr<const model::ICover>& coverData() const { return cover_; }
    const std::shared_ptr<const model::IBook>& bookData() const { return book_; }
    // The aspect of the opened cover: (2 x width + spine) / height.
    double fullAspectRatio() const { return fullAspectRatio_; }

    // A new book with numPages content pages, scaled to fit maxDim (the room
    // for one page on screen).
    std::shared_ptr<views::containers::BookDataVO> createNewProject(const views::containers::SizeVO& maxDim,
                                                                    int numPages);
    // The book read back from its module XML (module > pages > page*).
    // Throws std::runtime_error with ERROR_NO_PAGES when there is no pages
    // list or it holds fewer than the four cover pages, and
    // std::invalid_argument "Invalid dimensions: ..." when a stored display
    // width gives no usable page size.
    std::shared_ptr<views::containers::BookDataVO> restoreFromProjectXML(const XMLSource& moduleXML,
                                                                         const views::containers::SizeVO& maxDim);

private:
    struct Rectangles {
        platform::Rectangle left;
        platform::Rectangle right;
    };

    Rectangles getDisplaySize(const model::IDimensionInfo& dimensions, const views::containers::SizeVO& size,
                              bool bleedOneSide, bool isCover) const;
    void prepare(std::shared_ptr<views::containers::BookDataVO>& book);
    std::shared_ptr<views::containers::BookPageVO> createPage(bool isCover, int index,
                                                              const XMLElement& pageXML = {}) const;
    std::shared_ptr<views::containers::BookPageVO> createBlankPage(bool isCover, int index,
                                                                   const std::string& colour = "") const;
    void setupBehindPage(views::containers::CoverDataVO& coverPage, bool front) const;
    platform::Rectangle getCoverHolePos() const;
    void positionCoverHole(views::containers::BookDataVO& book) const;
    void setupRestoredCover(views::containers::BookDataVO& book) const;
    void makeWindowBackground(views::containers::BookPageVO& page) const;
    void rescaleToScreenDisplay(views::containers::BookDataVO& book, const views::containers::SizeVO& maxDim) const;
    views::containers::SizeVO getRestoredPageSize(const XMLElement& pageXML,
                                                  const model::IDimensionInfo& dimensions) const;

    std::shared_ptr<const model::IBook> book_;
    std::shared_ptr<const model::ICover> cover_;
    double fullAspectRatio_;
    views::containers::SizeVO coverSize_;
    views::containers::SizeVO bookSize_;
    Rectangles coverRects_;
    Rectangles bookRects_;
};

}  // namespace project_designer::utils
