#pragma once

// A page being edited on a stage, with photo frames, for the drag and the
// gesture tests: the stage's pointer is driven as a finger is.

#include <memory>

#include "platform/display/Stage.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace designer_test {

class EditedPageTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        factory->answer = loadsPicture(300, 200);
        root->graphics().beginFill(0xEEEEEE);
        root->graphics().drawRect(0, 0, 800, 600);
        root->graphics().endFill();
        stage->addChild(root);
    }
    void TearDown() override {
        if (live) live->cleanUp();
        stage->removeChildren();
        DesignerTest::TearDown();
    }
    // A page of frames at (10 + 110 i, 10), 100 x 100 each, photo ids from 1
    // (0 for the empty ones), at (x, y) on the root.
    void openPage(std::vector<int> photos, double x = 50, double y = 50, double firstRotation = 0) {
        project_designer::views::containers::ElementList list;
        for (size_t i = 0; i < photos.size(); ++i) list.push_back(photoFrame(photos[i], 10 + 110.0 * i, 10, 100, 100));
        if (!list.empty() && firstRotation != 0) {
            // Turned about its top-left corner: moved right to stay on the page.
            auto first = std::dynamic_pointer_cast<HolderVO>(list.front());
            first->setRotation(firstRotation);
            first->setX(first->x() + 100);
        }
        data = page(0, list, 400, 300);
        live = livePage(factory, data);
        live->pageContainer()->setX(x);
        live->pageContainer()->setY(y);
        root->addChild(live->pageContainer());
        live->load(loader);
        advance(20);
    }
    std::shared_ptr<project_designer::views::containers::holders::BorderHolder> frame(size_t i) const {
        return std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(
            live->pageContainer()->holders().at(i));
    }
    // The stage point of the middle of frame i.
    platform::Point middle(size_t i) const {
        auto h = frame(i);
        return h->view()->localToGlobal({50, 50});
    }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 600);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
    PageVOPtr data;
    std::shared_ptr<project_designer::views::components::Page> live;
};

}  // namespace designer_test
