#include "common/util/app/AppUtil.h"

#include <gtest/gtest.h>

#include "common/util/io/FileUtil.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

using common::util::app::AppUtil;

namespace {

class AppUtilTest : public ::testing::Test {
protected:
    void TearDown() override { AppUtil::setDescriptor(std::nullopt); }
};

TEST_F(AppUtilTest, SectionsAreLookedUpInTheDescriptorsNamespace) {
    AppUtil::setDescriptor(R"(<?xml version="1.0" encoding="utf-8"?>
<application xmlns="http://ns.example.com/app/1.0" xmlns:other="urn:other">
  <id>com.corvane.brisola</id>
  <name>Brisola</name>
  <versionNumber>7.4.2</versionNumber>
  <other:versionLabel>not ours</other:versionLabel>
  <initialWindow><title>Brisola window</title></initialWindow>
</application>)");
    EXPECT_EQ(AppUtil::getAppName(), "Brisola");
    EXPECT_EQ(AppUtil::getAppVersion(), "7.4.2");
    EXPECT_EQ(AppUtil::getAppVersionLabel(), "");  // in another namespace
    EXPECT_EQ(AppUtil::getDescriptorSection("initialWindow/title"), "Brisola window");
    EXPECT_EQ(AppUtil::getDescriptorSection("missing/title"), "");
    EXPECT_EQ(AppUtil::getDescriptorSection("initialWindow/missing"), "");
}

TEST_F(AppUtilTest, PrefixedDescriptorAndBadInput) {
    AppUtil::setDescriptor(R"(<a:application xmlns:a="urn:app" xmlns="urn:default"><a:name>P</a:name><name>D</name></a:application>)");
    EXPECT_EQ(AppUtil::getAppName(), "P");
    AppUtil::setDescriptor("<application><name>broken");
    EXPECT_EQ(AppUtil::getAppName(), "");
}

TEST_F(AppUtilTest, ReadsTheFileOfTheApplicationFolder) {
    test_support::ScopedTempFolder tmp("apputil");
    bool wasSet = platform::Folders::isSet(platform::Folders::Kind::Application);
    auto old = wasSet ? platform::Folders::application() : std::filesystem::path();
    common::util::io::FileUtil::setApplicationDirectory(tmp.path());
    tmp.write("application.xml", "<application xmlns=\"urn:x\"><versionNumber>1.2.3</versionNumber></application>");
    AppUtil::setDescriptor(std::nullopt);
    EXPECT_EQ(AppUtil::getAppVersion(), "1.2.3");
    if (wasSet) platform::Folders::set(platform::Folders::Kind::Application, old);
    else platform::Folders::reset();
}

}  // namespace
