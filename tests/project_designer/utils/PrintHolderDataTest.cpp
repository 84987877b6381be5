#include "project_designer/utils/PrintHolderData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"

namespace {

using project_designer::utils::PrintHolderData;
using namespace project_designer::views::containers;

using design_test::photoSelection;

std::string written(const std::function<void(pugi::xml_node)>& write) {
    pugi::xml_document doc;
    write(doc);
    return project_designer::utils::XMLUtil::toString(doc.first_child());
}

std::string holderDrawnIn(double areaW, double areaH, const SelectionVO& selection, const SizeVO& print) {
    const SizeVO frame = PrintHolderData::getPrintSize(print, SizeVO(areaW, areaH),
                                                       SizeVO(selection.originalGraphicWidth(), selection.originalGraphicHeight()),
                                                       selection.rotation());
    auto holder = PrintHolderData::createHolderVOFromSelectionVO(selection, frame);
    return written([&](pugi::xml_node n) { PrintHolderData::createDataXML(n, *holder, print); });
}

// The golden print element of a landscape photo drawn in a print area of
// 300 x 400 for a product of 102 x 152: k = 102 / 300 is computed once, so
// the written width carries the floating-point step.
TEST(PrintXML, ALandscapePhotoDrawnIn300By400) {
    EXPECT_EQ(holderDrawnIn(300, 400, *photoSelection(3000, 2000), SizeVO(102, 152)),
              "<print><holders><holder id=\"0\" depth=\"-1\"><x>0</x><y>0</y><width>102.00000000000001</width>"
              "<height>68.44736842105263</height><rotation>0</rotation><data><border_index>-1</border_index>"
              "<thumb_path>path</thumb_path><copy_path>path</copy_path><local_image_id>3</local_image_id>"
              "<type>images</type><height>2000</height><width>3000</width><inside_x>-0.3355263157894712</inside_x>"
              "<inside_y>0</inside_y><inside_width>102.67105263157895</inside_width>"
              "<inside_height>68.44736842105263</inside_height><inside_rotation>0</inside_rotation>"
              "<startUpRotation>0</startUpRotation></data></holder></holders></print>");
}

TEST(PrintXML, APhotoNeverShownIsWrittenAtTheStatedWidthAndWithoutCrop) {
    const std::string fromSelection = written([](pugi::xml_node n) {
        PrintHolderData::createDataXMLBySelectionVO(n, *photoSelection(3000, 2000), SizeVO(102, 152));
    });
    EXPECT_NE(fromSelection.find("<width>102</width><height>68.44736842105263</height>"), std::string::npos)
        << fromSelection;
    // The written rectangle does not depend on the print area (up to rounding).
    for (double area : {300.0, 123.0, 1000.0}) {
        pugi::xml_document a, b;
        a.load_string(fromSelection.c_str());
        b.load_string(holderDrawnIn(area, area * 4 / 3, *photoSelection(3000, 2000), SizeVO(102, 152)).c_str());
        for (const char* field : {"width", "height"}) {
            const double x = a.select_node(("/print/holders/holder/" + std::string(field)).c_str()).node().text().as_double();
            const double y = b.select_node(("/print/holders/holder/" + std::string(field)).c_str()).node().text().as_double();
            EXPECT_NEAR(x, y, 1e-9) << field << " at " << area;
        }
    }
}

TEST(PrintXML, APortraitPhotoOnAProductStated152By102IsWritten152Wide) {
    const std::string xml = written([](pugi::xml_node n) {
        PrintHolderData::createDataXMLBySelectionVO(n, *photoSelection(2000, 3000), SizeVO(152, 102));
    });
    EXPECT_NE(xml.find("<width>152</width><height>226.50980392156862</height>"), std::string::npos) << xml;
}

TEST(PrintXML, FiltersFollowTheDataAndInvalidPrintSizesRaise) {
    auto holder = PrintHolderData::createHolderVOFromSelectionVO(*photoSelection(3000, 2000), SizeVO(150, 100));
    holder->applyFilter(filters::AutoFitVO::FILTER());
    const std::string xml =
        written([&](pugi::xml_node n) { PrintHolderData::createDataXML(n, *holder, SizeVO(152, 102)); });
    EXPECT_LT(xml.find("</data>"), xml.find("<filters>"));
    for (const SizeVO& bad : {SizeVO(0, 152), SizeVO(NAN, 152), SizeVO(-102, 152)}) {
        pugi::xml_document doc;
        EXPECT_THROW(PrintHolderData::createDataXML(doc, *holder, bad), std::invalid_argument) << bad.width();
        EXPECT_THROW(PrintHolderData::createDataXMLBySelectionVO(doc, *photoSelection(3000, 2000), bad), std::invalid_argument);
    }
}

TEST(PrintXML, APhotoOfUnknownPixelSizeFillsThePrint) {
    const std::string xml = written([](pugi::xml_node n) {
        PrintHolderData::createDataXMLBySelectionVO(n, *photoSelection(0, 0), SizeVO(102, 152));
    });
    EXPECT_NE(xml.find("<inside_x>0</inside_x><inside_y>0</inside_y><inside_width>102</inside_width>"), std::string::npos)
        << xml;
}

}  // namespace
