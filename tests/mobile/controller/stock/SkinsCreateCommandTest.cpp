/*
 * Drives the skins command with a styles-downloaded event and follows the reduced Retailer block
 * to the three places it touches: the retailer style file, the cached shared object and the
 * recorded data version. `CSSUtil` can later write the file again from the cached copy. Shared
 * objects live in the storage folder, which the fixture redirects for the length of each test.
 */
#include "mobile/controller/stock/SkinsCreateCommand.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/ui/style/CSSUtil.h"
#include "mobile/service/events/StyleServiceEvent.h"
#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"

using common::util::io::FileUtil;
using mobile::ui::style::CSSUtil;
using mobile::service::events::StyleServiceEvent;
using platform::Folders;
using platform::SharedObject;

namespace {

class SkinsCreateCommandTest : public stock_test::LocaleStockTest {
protected:
    void SetUp() override {
        LocaleStockTest::SetUp();
        savedStorage_ = Folders::storage();
        Folders::set(Folders::Kind::Storage, tmp / "storage");
        // Drops shared objects opened by earlier tests, so the next `getLocal` opens one under the
        // new storage folder.
        SharedObject::closeAll();
        mobile::controller::stock::mapSkinsCommand(commands);
    }
    void TearDown() override {
        // Objects are closed while their folder is still the current one; only then is the former
        // folder put back.
        SharedObject::closeAll();
        Folders::set(Folders::Kind::Storage, savedStorage_);
        LocaleStockTest::TearDown();
    }
    void downloaded(const std::string& css, int version) {
        bus->dispatchEvent(
            std::make_shared<StyleServiceEvent>(StyleServiceEvent::STYLES_DOWNLOAD_COMPLETE, css, version));
        settle();
    }

private:
    std::filesystem::path savedStorage_;
};

TEST_F(SkinsCreateCommandTest, TheRetailerBlockIsCachedAndTheSkinsVersionRecorded) {
    SharedObject::getLocal(CSSUtil::STORE_NAME)->set(CSSUtil::OLD_CSS, platform::Value("Retailer{a:b;}"));
    // The Button block is left out, the spaces go, and a styleName entry is put first in the
    // Retailer block.
    downloaded("Retailer { mainColor: #0000ff; }\nButton { alpha: 1; }\n", 6);
    const std::string reduced = "Retailer{styleName:Retailer;mainColor:#0000ff;}";
    EXPECT_EQ(FileUtil::readUTFBytes(resolver->retailerStyleFile()), reduced);
    // Closing forces the next `getLocal` to read from disk, which proves the block was saved and
    // not just held in memory.
    SharedObject::closeAll();
    auto store = SharedObject::getLocal(CSSUtil::STORE_NAME);
    EXPECT_EQ(store->get(CSSUtil::RETAILER_CSS), platform::Value(reduced));
    EXPECT_FALSE(store->has(CSSUtil::OLD_CSS));
    EXPECT_EQ(storedVersion("SkinVO"), 6);
}

// The style file is still written in this state; only the version is held back.
TEST_F(SkinsCreateCommandTest, ABuildStillChoosingItsRetailerRecordsNoVersion) {
    properties->needsRetailer = true;
    downloaded("Retailer { mainColor: #0000ff; }", 6);
    EXPECT_TRUE(std::filesystem::exists(resolver->retailerStyleFile()));
    EXPECT_FALSE(versions->hasLocalVersion("SkinVO"));
}

TEST_F(SkinsCreateCommandTest, TheCachedBlockComesBackOnlyWhileStored) {
    downloaded("Retailer { mainColor: #0000ff; }", 1);
    std::filesystem::remove(resolver->retailerStyleFile());
    EXPECT_TRUE(CSSUtil::restoreRetailerCSS(resolver->retailerStyleFile()));
    EXPECT_EQ(FileUtil::readUTFBytes(resolver->retailerStyleFile()), "Retailer{styleName:Retailer;mainColor:#0000ff;}");
    CSSUtil::deleteCachedRetailerCSS();
    // Removed a second time so that its absence at the end shows the refused restore wrote
    // nothing.
    std::filesystem::remove(resolver->retailerStyleFile());
    EXPECT_FALSE(CSSUtil::restoreRetailerCSS(resolver->retailerStyleFile()));
    EXPECT_FALSE(std::filesystem::exists(resolver->retailerStyleFile()));
}

}  // namespace
