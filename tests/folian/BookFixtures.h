#pragma once

// Book documents and a book on a stage on the virtual clock, for the
// page-flip book's tests.

#include <memory>
#include <string>
#include <vector>

#include "folian/BookDocuments.h"
#include "folian/BookPageSprite.h"
#include "folian/Photobook.h"
#include "folian/SheetCover.h"
#include "folian/events/FolianEvent.h"
#include "folian/interfaces/Constants.h"
#include "layout/util/RandomSource.h"
#include "platform/display/Stage.h"
#include "project_designer/factories/DesignerTestSupport.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace book_test {

using namespace project_designer::views::containers;
using folian::Photobook;
using folian::events::FolianEvent;
using folian::interfaces::Constants;

// Every FolianEvent a dispatcher sends, as "type:newState:page".
struct EventLog {
    void listen(platform::EventDispatcher& d) {
        for (const char* type : {FolianEvent::PAGE_CHANGE, FolianEvent::STATUS_CHANGE, FolianEvent::FLIP_STATUS_CHANGE})
            subs.push_back(d.subscribe(type, [this](platform::Event& e) {
                const auto& f = static_cast<FolianEvent&>(e);
                lines.push_back(f.type() + ":" + f.newState() + ":" + std::to_string(f.page()) +
                                (f.wasInstantTurn() ? ":instant" : ""));
            }));
    }
    std::vector<std::string> lines;
    std::vector<platform::Subscription> subs;
};

// A stage of 900 x 600 at 30 frames a second with the book's view on it.
class BookTest : public designer_test::DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        stage = std::make_shared<platform::Stage>(900, 600);
        stage->setFrameRate(30);
        view = std::make_shared<platform::Sprite>();
        view->graphics().beginFill(0xFFFFFF, 0);
        view->graphics().drawRect(0, 0, 900, 600);
        view->graphics().endFill();
        stage->addChild(view);
    }
    void TearDown() override {
        if (book) book->cleanUp();
        book.reset();
        DesignerTest::TearDown();
    }

    std::shared_ptr<Photobook> drawBook(std::shared_ptr<BookDataVO> data, int startPage = 0) {
        data->startPageIndex = startPage;
        book = factory->createPhotoBook(view);
        events.listen(*book);
        book->draw(data, ResolutionInfo(180, 100, 75));
        return book;
    }
    // A press at a point of the book's page container.
    void pressAt(double x, double y) {
        const auto origin = book->pageContainer()->localToGlobal({x, y});
        stage->pointerDown(origin.x, origin.y);
        stage->pointerUp(origin.x, origin.y);
    }
    // Runs frames until no sheet turns (at most `frames`).
    void frames(int count) { advance(count * 1000.0 / 30); }
    std::string sheetState(int entry) const { return book->pages()[entry]->state(); }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> view;
    std::shared_ptr<Photobook> book;
    EventLog events;
    layout::util::ScopedRandomSource random{[] { return 0.5; }};
};

}  // namespace book_test
