#pragma once

// Photo-book documents for the page-flip book's tests, review and benchmark.

#include <memory>

#include "platform/display/Geometry.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace book_test {

using namespace project_designer::views::containers;

constexpr double W = 300;
constexpr double H = 400;

inline void sizePage(BookPageVO& p, int index, double w, double h) {
    p.setDislpayDimensions(w, h);
    p.setPrintDimensions(w / 2, h / 2);
    p.setDisplayX(0);
    p.setDisplayY(0);
    p.setIndex(index);
}

enum class CoverKind { Plain, Window, CutOut, LayFlat, LayFlatWindow };

// A book of `count` pages of W x H: page 0 the front cover, page 1 its inside,
// the last two the inside of the back cover and the back cover; the content
// pages editable. A window cover or a lay-flat book glues pages 1 and 2 (and
// a lay-flat book the last two sheets too); window and cut-out covers have a
// hole on the cover, its inside and page 2, and page 3 of a window cover is
// not designed. A lay-flat book with a window cover has the window's kind
// on its front cover pages but no hole (as a new one is made).
inline std::shared_ptr<BookDataVO> bookOf(int count, CoverKind kind = CoverKind::Plain, bool stiffCovers = false) {
    auto book = std::make_shared<BookDataVO>(W, H);
    const bool layFlat = kind == CoverKind::LayFlat || kind == CoverKind::LayFlatWindow;
    book->layFlat = layFlat;
    const bool hole = kind == CoverKind::Window || kind == CoverKind::CutOut;
    const platform::Rectangle holeRect(80, 100, 140, 160);
    for (int i = 0; i < count; ++i) {
        const bool front = i <= 1, back = i >= count - 2;
        BookPageVOPtr page;
        if (front || back) {
            auto cover = std::make_shared<CoverDataVO>(W, H);
            if (i == 1 || i == count - 2) {
                auto inner = std::make_shared<BookPageVO>(W - 10, H - 20);
                inner->setBgColor("#FFFFFF");
                inner->setDisplayX(i == 1 ? 10 : 0);
                inner->setDisplayY(10);
                cover->setBehindPage(inner);
            }
            cover->setStiff(stiffCovers && cover->isCover());
            if (kind == CoverKind::LayFlatWindow && i <= 1) cover->setHoleType(CoverDataVO::HOLE_TYPE_WINDOW);
            if (hole && i <= 1) {
                cover->setHoleType(kind == CoverKind::Window ? CoverDataVO::HOLE_TYPE_WINDOW : CoverDataVO::HOLE_TYPE_CUT_OUT);
                cover->setHolePos(std::make_shared<platform::Rectangle>(holeRect));
                cover->setHoleVisible(true);
            }
            page = cover;
        } else {
            page = std::make_shared<BookPageVO>(W, H);
            page->setEditable(!(kind == CoverKind::Window && i == 3));
            if (hole && i == 2) {
                page->setHolePos(std::make_shared<platform::Rectangle>(holeRect));
                page->setHoleVisible(true);
            }
        }
        sizePage(*page, i, W, H);
        book->pages.push_back(page);
    }
    const auto glue = [&](int a, int b) {
        book->pages[a]->setStickPageVO(book->pages[b]);
        book->pages[b]->setStickPageVO(book->pages[a]);
    };
    if (kind == CoverKind::Window || layFlat) glue(1, 2);
    if (layFlat) glue(count - 3, count - 2);
    return book;
}

}  // namespace book_test
