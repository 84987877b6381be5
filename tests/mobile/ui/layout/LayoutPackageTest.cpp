/*
 * Builds a small app folder on disk with phone, tablet and shared layout files, then checks which
 * key each package answers to and from which file. The fixture writes its files before a test body
 * creates a package, and ids on the root elements show which file was loaded. Packages are created
 * inside the tests, so a test can change a file first and load it afterwards.
 */
#include "mobile/ui/layout/LayoutPackage.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "mobile/ui/ScopedAppFolder.h"
#include "support/ErrorText.h"
#include "support/ScopedTempFolder.h"

namespace mobile::ui::layout {
namespace {

using test::ScopedAppFolder;

class LayoutPackageTest : public ::testing::Test {
protected:
    LayoutPackageTest() {
        for (const char* device : {"phone", "tablet"}) {
            std::string base = std::string("layout/") + device + "/";
            folder.write(base + "ScrollIndicator.xml", "<Container/>");
            folder.write(base + "TextInput.xml", "<TextInput/>");
            folder.write(base + "TextInputMultiline.xml", "<TextInput/>");
            // The id is the device's folder name, so "phone" from the phone package proves its own
            // file answered, not the tablet's.
            folder.write(base + "AlertContent.xml", std::string("<Container id=\"") + device + "\"/>");
        }
        folder.write("layout/phone/AlertContent-Landscape.xml", "<Container id=\"landscape\"/>");
        folder.write("layout/phone/TextEditor-Portrait.xml", "<Container id=\"portrait\"/>");
        folder.write("layout/phone/TextEditor-Landscape.xml", "<Container/>");
        folder.write("layout/tablet/PricesTable-Dialogue.xml", "<Container/>");
        folder.write("layout/tablet/Broken.xml", "<Container>");
        folder.write("layout/shared/TapAndHoldIndicator.xml", "<Container id=\"shared\"/>");
    }
    // A null document gives a marker text, while a root without an id gives an empty string, so
    // the two failures read differently.
    static std::string idOf(const std::shared_ptr<pugi::xml_document>& doc) {
        return doc ? doc->document_element().attribute("id").value() : "<none>";
    }

    // Must stay declared before app, which takes its path: members are built in this order and
    // destroyed in reverse.
    test_support::ScopedTempFolder folder{"layout-package"};
    ScopedAppFolder app{folder.path()};
};

TEST_F(LayoutPackageTest, VariantFilesAnswerToKeysWithoutTheHyphen) {
    PhoneLayout phone;
    EXPECT_EQ(idOf(phone.getLayout("AlertContent")), "phone");
    EXPECT_EQ(idOf(phone.getLayout("AlertContentLandscape")), "landscape");
    EXPECT_EQ(phone.getLayout("AlertContent-Landscape"), nullptr);
    EXPECT_TRUE(TabletLayout().hasLayout("PricesTableDialogue"));
    EXPECT_FALSE(TabletLayout().hasLayout("AlertContentLandscape"));
}

TEST_F(LayoutPackageTest, PhonePortraitFilesAnswerToThePlainNameOnly) {
    EXPECT_EQ(idOf(PhoneLayout().getLayout("TextEditor")), "portrait");
    EXPECT_EQ(PhoneLayout().getLayout("TextEditorPortrait"), nullptr) << "a portrait request falls back to the plain key";
}

TEST_F(LayoutPackageTest, SharedFilesServeBothPackages) {
    EXPECT_EQ(idOf(PhoneLayout().getLayout("TapAndHoldIndicator")), "shared");
    EXPECT_EQ(idOf(TabletLayout().getLayout("TapAndHoldIndicator")), "shared");
}

TEST_F(LayoutPackageTest, CommonLayoutsComeOnlyAllTogether) {
    PhoneLayout phone;
    // The file exists on disk, yet a single request for a common key gives null.
    EXPECT_EQ(phone.getLayout("ScrollIndicator"), nullptr);
    auto common = phone.getCommonLayouts();
    ASSERT_EQ(common.size(), 3u);
    EXPECT_STREQ(common.at("TextInput")->document_element().name(), "TextInput");
}

TEST_F(LayoutPackageTest, ABrokenCommonLayoutStopsTheLoadButAnOrdinaryOneIsAbsent) {
    EXPECT_EQ(TabletLayout().getLayout("Broken"), nullptr);
    // Replaces the valid file from the fixture, so it must precede the package created in the
    // lambda.
    folder.write("layout/tablet/TextInputMultiline.xml", "<TextInput");
    EXPECT_EQ(test_support::errorOf([] { TabletLayout().getCommonLayouts(); }), "Failed to load XML: TextInputMultiline");
}

}  // namespace
}  // namespace mobile::ui::layout
