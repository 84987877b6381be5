/*
 * Assembles the ordered page list of a photo book, either new from the product's dimensions or
 * restored from stored XML. Both public builders first set coverSize_ and bookSize_, then call
 * prepare for the display rectangles that createPage reads, so this order must hold. A page's
 * index fixes its side, even for right and odd for left, which is why pages are created in list
 * order. Holes, glued partners and the pages behind the covers are added in unscaled units, and
 * rescaleToScreenDisplay comes last. The size and rectangle members are overwritten by each build,
 * so one creator cannot run two builds at once.
 */
#include "project_designer/utils/PhotobookCreator.h"

#include <pugixml.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace project_designer::utils {

using views::containers::BackgroundConstant;
using views::containers::BackgroundHolderVO;
using views::containers::BookDataVO;
using views::containers::BookPageVO;
using views::containers::BookPageVOPtr;
using views::containers::CoverDataVO;
using views::containers::SizeVO;

namespace {

// The link is set both ways, so either page leads to its partner.
void glue(const BookPageVOPtr& a, const BookPageVOPtr& b) {
    a->setStickPageVO(b);
    b->setStickPageVO(a);
}

// Gives each page a rectangle of its own, so that moving one page's hole leaves the other's in
// place. Null stays null.
std::shared_ptr<platform::Rectangle> copyOf(const std::shared_ptr<platform::Rectangle>& rect) {
    return rect ? std::make_shared<platform::Rectangle>(*rect) : nullptr;
}

}  // namespace

PhotobookCreator::PhotobookCreator(std::shared_ptr<const model::IBook> book, std::shared_ptr<const model::ICover> cover)
    : book_(std::move(book)), cover_(std::move(cover)) {
    // Must come before the ratio below, which reads cover_. A cover 200 wide and 200 high with a
    // spine of 10 gives 410 / 200 = 2.05.
    if (!book_ || !cover_) throw std::invalid_argument(ERROR_MISSING_PRODUCT);
    fullAspectRatio_ = (2 * cover_->width() + cover_->spineWidth()) / cover_->height();
}

// Returns the drawn area of a left and a right page, measured from the corner of the page without
// its margins, so x and y are zero or negative. For a 200 wide page with a margin of 3, both-sided
// bleed gives width 206 at x -3 on either side; one-sided bleed gives width 203, at x -3 on the
// left and 0 on the right.
PhotobookCreator::Rectangles PhotobookCreator::getDisplaySize(const model::IDimensionInfo& dimensions,
                                                              const SizeVO& size, bool bleedOneSide,
                                                              bool isCover) const {
    const double sx = size.width() / dimensions.width();
    const double sy = size.height() / dimensions.height();
    const double bx = sx * (dimensions.bleedX() + dimensions.trimX());
    const double by = sy * (dimensions.bleedY() + dimensions.trimY());
    double displayWidth = bleedOneSide ? size.width() + bx : size.width() + 2 * bx;
    const double displayHeight = size.height() + 2 * by;
    const double leftOffset = bx;
    double rightOffset = bleedOneSide ? 0 : bx;
    if (isCover) {
        // A cover's inner edge carries half the spine instead of bleed.
        const double halfSpine = sx * cover_->spineWidth() / 2;
        // Replaces the right page's offset, as its inner edge is on the left. With a spine of 10
        // and the 200 wide page above, the width is 208, the left page starts at -3 and the right
        // one at -5.
        rightOffset = halfSpine;
        displayWidth += halfSpine;
    }
    return {platform::Rectangle(-leftOffset, -by, displayWidth, displayHeight),
            platform::Rectangle(-rightOffset, -by, displayWidth, displayHeight)};
}

// Needs coverSize_ and bookSize_ to be set already, and replaces whatever book pointed to.
void PhotobookCreator::prepare(std::shared_ptr<BookDataVO>& book) {
    coverRects_ = getDisplaySize(*cover_, coverSize_, true, true);
    // Lay-flat pages bleed on the outer side alone, as covers do.
    bookRects_ = getDisplaySize(*book_, bookSize_, book_->layFlat(), false);
    book = std::make_shared<BookDataVO>(coverSize_.width(), coverSize_.height());
    book->layFlat = book_->layFlat();
    book->singleSide = book_->singleSide();
}

// Works for new and restored pages alike; an empty pageXML means a new page.
BookPageVOPtr PhotobookCreator::createPage(bool isCover, int index, const XMLElement& pageXML) const {
    BookPageVOPtr page;
    if (isCover) {
        auto cover = std::make_shared<CoverDataVO>(coverSize_.width(), coverSize_.height());
        cover->setStiff(cover_->hardCover());
        // The front cover and its inside get the hole type; the back cover pages do not.
        if (index == 0 || index == 1) cover->setHoleType(cover_->holeType());
        cover->setPrintDimensions(cover_->getPrintWidth(), cover_->getPrintHeight());
        page = cover;
    } else {
        page = std::make_shared<BookPageVO>(bookSize_.width(), bookSize_.height());
        page->setPrintDimensions(book_->getPrintWidth(), book_->getPrintHeight());
    }
    page->setIndex(index);
    const Rectangles& rects = isCover ? coverRects_ : bookRects_;
    const platform::Rectangle& rect = index % 2 == 0 ? rects.right : rects.left;
    page->setDisplayX(rect.x);
    page->setDisplayY(rect.y);
    page->setDislpayDimensions(rect.width, rect.height);
    // Read last, so that what the XML sets wins over the product's defaults above.
    if (pageXML) page->fromXML(pageXML);
    return page;
}

// The colour argument counts for inner pages alone; a cover takes its colour from the product. The
// default backgrounds are shared objects, so a caller that wants to alter one must clone it, as
// makeWindowBackground does.
BookPageVOPtr PhotobookCreator::createBlankPage(bool isCover, int index, const std::string& colour) const {
    BookPageVOPtr page = createPage(isCover, index);
    if (page->isCover()) {
        const std::string code = cover_->colourCode();
        if (cover_->personalised() || code.empty()) {
            page->setBackground(BackgroundConstant::DEFAULT_COVER_BG());
        } else {
            page->setBackground(std::make_shared<BackgroundHolderVO>(code));
        }
    } else if (colour.empty()) {
        page->setBackground(BackgroundConstant::DEFAULT_PAGE_BG());
    } else {
        page->setBackground(std::make_shared<BackgroundHolderVO>(colour));
    }
    return page;
}

// Needs the cover's display geometry, so it runs after createPage. The inner page is centred
// vertically and set flush with the spine edge. With a front cover 204 wide at x -3 and a 200 wide
// page, x is 204 - 200 + 3 = 7, so the page ends at 207, which is the cover's own edge 204 + 3.
// For the back, x is where the cover without its margin begins.
void PhotobookCreator::setupBehindPage(CoverDataVO& coverPage, bool front) const {
    auto behind = std::make_shared<BookPageVO>(bookSize_.width(), bookSize_.height());
    behind->setBgColor(cover_->insideCoverColorCode());
    behind->setDisplayY((coverPage.displayHeight() - bookSize_.height()) / 2);
    behind->setDisplayX(front ? coverPage.width() - bookSize_.width() - coverPage.displayX() : -coverPage.displayX());
    coverPage.setBehindPage(behind);
}

// Converts the hole from product units to the current cover size, so coverSize_ must be set.
platform::Rectangle PhotobookCreator::getCoverHolePos() const {
    const double sx = coverSize_.width() / cover_->width();
    const double sy = coverSize_.height() / cover_->height();
    return {sx * cover_->holeX(), sy * cover_->holeY(), sx * cover_->holeWidth(), sy * cover_->holeHeight()};
}

// Carries the hole from the inside of the front cover to the page after it. Lay-flat books, books
// of fewer than 3 pages and covers without a hole are left alone.
void PhotobookCreator::positionCoverHole(BookDataVO& book) const {
    if (book.pages.size() < 3 || book.layFlat) return;
    const auto first = std::dynamic_pointer_cast<CoverDataVO>(book.pages[1]);
    if (!first || !first->holePos()) return;
    const BookPageVOPtr& page = book.pages[2];
    auto hole = copyOf(first->holePos());
    // Allows for the height difference of centred pages: with a cover 210 high and a page 200
    // high, a hole at y 50 moves to 45.
    hole->y -= (first->height() - page->height()) / 2;
    page->setHolePos(hole);
    if (cover_->isWindowCover()) {
        page->setHoleVisible(false);
        page->setHoleAspect(BookPageVO::HOLE_ASPECT_FIT);
    } else {
        page->setHoleVisible(true);
        page->setHoleAspect(BookPageVO::HOLE_ASPECT_AUTO);
    }
}

void PhotobookCreator::makeWindowBackground(BookPageVO& page) const {
    auto background = page.background();
    // Compares the objects and not their colours: a background of the page's own is changed in
    // place below.
    if (background == BackgroundConstant::DEFAULT_COVER_BG() || background == BackgroundConstant::DEFAULT_PAGE_BG()) {
        // The shared defaults stay opaque for every other page.
        background = std::dynamic_pointer_cast<BackgroundHolderVO>(background->clone());
        background->setAlpha(CoverDataVO::WINDOW_BACKGROUND_ALPHA);
        page.setBackground(background);
    } else if (background) {
        background->setAlpha(CoverDataVO::WINDOW_BACKGROUND_ALPHA);
    }
}

// One factor serves cover and pages, so their relative sizes stay. The larger of the two must fit:
// 204 x 210 and 200 x 200 in a room of 500 x 420 give min(2.45, 2) = 2. The bleed is not counted.
void PhotobookCreator::rescaleToScreenDisplay(BookDataVO& book, const SizeVO& maxDim) const {
    const double s = std::min(maxDim.width() / std::max(coverSize_.width(), bookSize_.width()),
                              maxDim.height() / std::max(coverSize_.height(), bookSize_.height()));
    book.rescale(s);
}

std::shared_ptr<BookDataVO> PhotobookCreator::createNewProject(const SizeVO& maxDim, int numPages) {
    // Product units are used as they are, so the scale inside getDisplaySize is 1 until the final
    // rescale.
    coverSize_ = SizeVO(cover_->width(), cover_->height());
    bookSize_ = SizeVO(book_->width(), book_->height());
    std::shared_ptr<BookDataVO> book;
    prepare(book);
    auto& pages = book->pages;
    const bool layFlat = book_->layFlat();
    const bool window = cover_->isWindowCover();

    auto front = createBlankPage(true, 0);
    front->setEditable(cover_->personalised());
    if (window) makeWindowBackground(*front);
    pages.push_back(front);

    auto insideFront = createBlankPage(true, 1);
    insideFront->setEditable(false);
    setupBehindPage(static_cast<CoverDataVO&>(*insideFront), true);
    pages.push_back(insideFront);

    if (cover_->hasHole() && !layFlat) {
        // Overrides the setting above, so a window cover with a hole is editable even when it is
        // not personalised.
        if (window) front->setEditable(true);
        front->setHolePos(std::make_shared<platform::Rectangle>(getCoverHolePos()));
        front->setHoleVisible(true);
        insideFront->setHolePos(copyOf(front->holePos()));
        insideFront->setHoleVisible(true);
    }

    // Window covers and lay-flat books get an extra leaf, pages 2 and 3. Its front is glued to the
    // cover and locked; its back can be edited in a lay-flat book, where it serves as the first
    // content page.
    if (window || layFlat) {
        const std::string colour = window ? cover_->insideCoverColorCode() : "";
        auto leafFront = createBlankPage(false, 2, colour);
        leafFront->setStiff(front->stiff());
        leafFront->setEditable(false);
        glue(leafFront, insideFront);
        pages.push_back(leafFront);
        auto leafBack = createBlankPage(false, 3, colour);
        leafBack->setStiff(front->stiff());
        leafBack->setEditable(layFlat);
        pages.push_back(leafBack);
    }

    // Gives 2 for a plain book, 4 with a window leaf, and 3 for a lay-flat book, whose leaf back
    // counts as content.
    book->startPageIndex = static_cast<int>(pages.size()) - (layFlat ? 1 : 0);
    for (int i = 0; i < numPages; ++i) {
        auto page = createBlankPage(false, static_cast<int>(pages.size()));
        page->setEditable(!(book_->singleSide() && page->position() == views::containers::PageVO::LEFT));
        pages.push_back(page);
    }
    // One past the last content page, which is the index of the inside back cover: 22 for a plain
    // book with 20 pages.
    book->endPageIndex = static_cast<int>(pages.size());

    auto insideBack = createBlankPage(true, static_cast<int>(pages.size()));
    insideBack->setEditable(false);
    setupBehindPage(static_cast<CoverDataVO&>(*insideBack), false);
    if (layFlat && pages.size() >= 2) {
        // Taken before insideBack is appended, while the end of the list is still the last inner
        // page. That page is glued and locked, and the page before it becomes stiff as the other
        // face of the same leaf.
        const BookPageVOPtr& last = pages[pages.size() - 1];
        glue(last, insideBack);
        last->setStiff(insideBack->stiff());
        last->setEditable(false);
        pages[pages.size() - 2]->setStiff(insideBack->stiff());
    }
    pages.push_back(insideBack);

    auto back = createBlankPage(true, static_cast<int>(pages.size()));
    back->setEditable(cover_->personalised());
    pages.push_back(back);

    // Runs once the pages exist and before the rescale, so the hole and the page heights are in
    // the same units.
    positionCoverHole(*book);
    rescaleToScreenDisplay(*book, maxDim);
    return book;
}

// Recovers the scale the page was stored at by dividing its display width by the full print width.
// A stored 412 over a print width of 206 gives 2, so a 200 x 150 product page becomes 400 x 300.
SizeVO PhotobookCreator::getRestoredPageSize(const XMLElement& pageXML,
                                             const model::IDimensionInfo& dimensions) const {
    const double s = XMLUtil::readNumberAttribute(pageXML, "displayWidth") / dimensions.getPrintWidth();
    const SizeVO size(s * dimensions.width(), s * dimensions.height());
    // A page stored without a usable display width gives no page size.
    if (!std::isfinite(s) || !(s > 0) || !(size.width() > 0) || !(size.height() > 0)) {
        throw std::invalid_argument("Invalid dimensions: " + XMLUtil::formatNumber(size.width()) + "x" +
                                    XMLUtil::formatNumber(size.height()));
    }
    return size;
}

// Rebuilds the links and shared geometry between pages after all of them are in the list. It
// indexes up to four pages from either end, so it relies on the minimum of 4 checked by
// restoreFromProjectXML.
void PhotobookCreator::setupRestoredCover(BookDataVO& book) const {
    auto& pages = book.pages;
    const size_t n = pages.size();
    if (auto insideFront = std::dynamic_pointer_cast<CoverDataVO>(pages[1])) setupBehindPage(*insideFront, true);
    if (auto insideBack = std::dynamic_pointer_cast<CoverDataVO>(pages[n - 2])) setupBehindPage(*insideBack, false);

    const bool window = cover_->isWindowCover();
    if (cover_->hasHole()) {
        pages[0]->setHolePos(std::make_shared<platform::Rectangle>(getCoverHolePos()));
        pages[0]->setHoleVisible(true);
        pages[1]->setHolePos(copyOf(pages[0]->holePos()));
        pages[1]->setHoleVisible(true);
        // Stays as it is in a lay-flat book, where positionCoverHole returns early; otherwise that
        // call replaces it with the shifted hole.
        if (!window) pages[2]->setHolePos(copyOf(pages[0]->holePos()));
    }
    positionCoverHole(book);
    if (window || book.layFlat) {
        glue(pages[1], pages[2]);
        pages[2]->setStiff(pages[1]->stiff());
        pages[3]->setStiff(pages[1]->stiff());
    }
    // Mirrors the front at the back: the inside back cover is glued to the page before it, and
    // both faces of that leaf take the cover's stiffness.
    if (book.layFlat) {
        glue(pages[n - 2], pages[n - 3]);
        pages[n - 3]->setStiff(pages[n - 2]->stiff());
        pages[n - 4]->setStiff(pages[n - 2]->stiff());
    }
}

std::shared_ptr<BookDataVO> PhotobookCreator::restoreFromProjectXML(const XMLSource& source,
                                                                    const SizeVO& maxDim) {
    std::vector<XMLElement> elements;
    for (const XMLElement child : source.element().child("pages").children()) {
        if (child.name() == "page") elements.push_back(child);
    }
    // Pages 0, 1, 2 and the last two are needed: a shorter list is no book.
    if (elements.size() < 4) throw std::runtime_error(ERROR_NO_PAGES);

    // Page 0 gives the cover's scale and page 2 the inner pages' scale, since pages 0 and 1 are
    // covers.
    coverSize_ = getRestoredPageSize(elements[0], *cover_);
    bookSize_ = getRestoredPageSize(elements[2], *book_);
    std::shared_ptr<BookDataVO> book;
    prepare(book);

    const int n = static_cast<int>(elements.size());
    for (int i = 0; i < n; ++i) {
        // Position in the list, not the XML, decides which pages are covers.
        const bool isCover = i == 0 || i == 1 || i == n - 2 || i == n - 1;
        auto page = createPage(isCover, i, elements[i]);
        // Follows createPage so that it acts on the background just read from the XML.
        if (i == 0 && cover_->isWindowCover()) makeWindowBackground(*page);
        // The first editable inner page starts the content. After that each cover page sets the
        // end, so the last one wins: with 24 pages, index 22 sets 21 and index 23 sets 22, the
        // inside back cover, as in a new book. If no inner page is editable, neither index is set
        // here.
        if (book->startPageIndex == 0) {
            if (i > 0 && page->editable() && !isCover) book->startPageIndex = i;
        } else if (isCover) {
            book->endPageIndex = i - 1;
        }
        book->pages.push_back(page);
    }

    setupRestoredCover(*book);
    rescaleToScreenDisplay(*book, maxDim);
    return book;
}

}  // namespace project_designer::utils
