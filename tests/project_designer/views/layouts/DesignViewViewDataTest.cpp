/*
 * Checks how a design view lists its files, judges its own validity, writes itself as XML and
 * releases its content. Each case starts from a scene of one background and two masked areas, then
 * alters one property. The scene is built anew on every call, so a change made for one check
 * cannot reach the next through the shared pointers.
 */
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

using namespace project_designer::views::containers;
using namespace project_designer::views::layouts;
using project_designer::utils::loading::CollectableFile;
using namespace design_test;

namespace {

DesignHolderViewDataPtr makeArea(int id, double w = 100, double h = 80) {
    auto area = std::make_shared<DesignHolderViewData>(w, h, std::make_shared<GraphicFileVO>(id, "mask" + std::to_string(id)));
    // The display and print rectangles reach 3 units past the area on every side: they start at -3
    // and are 6 larger, so a width of 100 becomes 106.
    area->setDisplayX(-3);
    area->setDisplayY(-3);
    area->setDislpayDimensions(w + 6, h + 6);
    area->setPrintDimensions(w + 6, h + 6);
    return area;
}

DesignViewViewData makeData() {
    DesignViewViewData data;
    data.background = std::make_shared<GraphicFileVO>(9, "scene.jpg");
    data.backgroundOriginalWidth = 1000;
    data.backgroundOriginalHeight = 800;
    data.designHolders = {makeArea(1), makeArea(2)};
    return data;
}

TEST(DesignViewViewDataTest, FilesWithAndWithoutScene) {
    DesignViewViewData data = makeData();
    // The comparison is ordered: background first, then the masks in the order of the areas.
    EXPECT_EQ(data.getFiles(), (std::vector<CollectableFile>{CollectableFile("scene.jpg", 9),
                                                             CollectableFile("mask1", 1),
                                                             CollectableFile("mask2", 2)}));
    data.hideBackground = true;
    EXPECT_EQ(data.getFiles(),
              (std::vector<CollectableFile>{CollectableFile("mask1", 1), CollectableFile("mask2", 2)}));
}

TEST(DesignViewViewDataTest, Validity) {
    ScopedRecordingLog rec;
    EXPECT_TRUE(makeData().isViewValid());

    DesignViewViewData noAreas = makeData();
    noAreas.designHolders.clear();
    EXPECT_FALSE(noAreas.isViewValid());

    // One zero dimension of the background is enough to refuse the view.
    DesignViewViewData flat = makeData();
    flat.backgroundOriginalHeight = 0;
    EXPECT_FALSE(flat.isViewValid());

    DesignViewViewData hiddenNoAddress = makeData();
    hiddenNoAddress.hideBackground = true;
    hiddenNoAddress.background = std::make_shared<GraphicFileVO>(9, "");
    EXPECT_FALSE(hiddenNoAddress.isViewValid());

    DesignViewViewData badArea = makeData();
    // The third area has a width of 0. A single bad area refuses the whole view, although the
    // first two are good.
    badArea.designHolders.push_back(makeArea(3, 0, 10));
    EXPECT_FALSE(badArea.isViewValid());
}

TEST(DesignViewViewDataTest, XmlAndCleanUp) {
    DesignViewViewData empty;
    pugi::xml_document doc;
    empty.getDataXML(doc);
    EXPECT_EQ(xmlText(doc.first_child()), "<view><pages/></view>");

    DesignViewViewData data = makeData();
    moduleXml(data);  // the same bytes as text and as a tree
    pugi::xml_document doc2;
    data.getDataXML(doc2);
    EXPECT_EQ(std::distance(doc2.first_child().child("pages").children("page").begin(),
                            doc2.first_child().child("pages").children("page").end()),
              2);
    // This is the padded display width, 100 + 6, and not the area's own 100.
    EXPECT_EQ(std::string(doc2.first_child().child("pages").child("page").attribute("displayWidth").value()),
              "106");

    EXPECT_NO_THROW(empty.cleanUp());
    data.cleanUp();
    // Cleaning up leaves the file object and its address in place, with no content held.
    EXPECT_FALSE(data.background->content());
    EXPECT_EQ(data.background->url(), "scene.jpg");
}

}  // namespace
