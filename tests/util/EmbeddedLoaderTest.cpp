/*
 * Checks loading text and XML from two kinds of resource: bytes held in memory and files below the
 * application folder. Malformed, empty and missing XML must come back as null, missing text as an
 * empty string. The file test redirects the process-wide application folder and has to put it
 * back.
 */
#include "util/EmbeddedLoader.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "common/util/io/FileUtil.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

using util::EmbeddedLoader;
using util::EmbeddedResource;

namespace {

constexpr std::string_view LAYOUT = "<layout><view id=\"a\"/></layout>";

TEST(EmbeddedLoaderTest, CompiledInResources) {
    auto res = EmbeddedResource::fromBytes(LAYOUT);
    EXPECT_EQ(EmbeddedLoader::loadString(res), LAYOUT);
    auto doc = EmbeddedLoader::loadXML(res);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->document_element().child("view").attribute("id").value(), "a");
    EXPECT_EQ(EmbeddedLoader::loadXML(EmbeddedResource::fromBytes("<a><b></a>")), nullptr);
    EXPECT_EQ(EmbeddedLoader::loadXML(EmbeddedResource::fromBytes("")), nullptr);
}

TEST(EmbeddedLoaderTest, FilesOfTheApplicationFolder) {
    test_support::ScopedTempFolder tmp("embedded");
    // Whether the folder was set is kept apart from its value, because an unset folder is restored
    // with reset() and not with an empty path.
    bool wasSet = platform::Folders::isSet(platform::Folders::Kind::Application);
    auto old = wasSet ? platform::Folders::application() : std::filesystem::path();
    common::util::io::FileUtil::setApplicationDirectory(tmp.path());
    tmp.write("layouts/phone/Home.xml", "<Home/>");
    EXPECT_EQ(EmbeddedLoader::loadString(EmbeddedResource::fromAppFile("layouts/phone/Home.xml")), "<Home/>");
    EXPECT_EQ(EmbeddedLoader::loadString(EmbeddedResource::fromAppFile("layouts/none.xml")), "");
    EXPECT_EQ(EmbeddedLoader::loadXML(EmbeddedResource::fromAppFile("layouts/none.xml")), nullptr);
    if (wasSet) platform::Folders::set(platform::Folders::Kind::Application, old);
    else platform::Folders::reset();
}

}  // namespace
