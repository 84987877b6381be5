/*
 * Checks how an album image gets its size variants, chooses one by name or by box, and derives
 * addresses, rotation, identity and file names. Variants come from the photo's own dimensions,
 * from JSON text or from a list set directly, and describe() turns them into one comparable
 * string. The media source selects the rules: an image without one counts as a device photo, while
 * "online" and the social sources follow rules of their own. The configured sizes are static, so
 * tests that depend on them construct a Sizes object first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"

namespace {

using mobile::model::transient::DeviceSizes;
using mobile::model::transient::OnlineSizes;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImageSize;
using mobile::model::domain::AlbumImageSizePtr;
using mobile_model_test::LoggedWarnings;

// Sets process-wide statics and does not restore them, so a test that changes one leaves it
// changed until the next Sizes is constructed.
struct Sizes {
    Sizes() {
        DeviceSizes::small = 200;
        DeviceSizes::large = 1024;
        // With zeros set here, the online test below gets longer sides of 320, 800 and 1200.
        OnlineSizes::setSizes(0, 0, 0);
    }
};

// One variant reads "id:WxH@address", with "-" for a missing id and "!" when the address is not
// available, followed by a space. "small:266x200@! " therefore has neither an address nor
// availability.
std::string describe(const AlbumImage::SizeList& sizes) {
    std::string out;
    for (const auto& s : sizes)
        out += s->id.value_or("-") + ":" + std::to_string(s->width) + "x" + std::to_string(s->height) + "@" +
               s->remoteUrl.value_or("") + (s->isRemoteAvailable() ? "" : "!") + " ";
    return out;
}

// The address is made from the width, so 150 gives "u150" and a test can tell by address which
// variant was chosen. A null id becomes an empty optional, because a std::string must not be built
// from a null pointer.
AlbumImageSizePtr variant(int w, int h, const char* id = nullptr, bool available = true) {
    return std::make_shared<AlbumImageSize>(std::string("u") + std::to_string(w), w, h, available,
                                            id ? std::optional<std::string>(id) : std::nullopt);
}

TEST(AlbumImageSizes, DevicePhotosGetSmallAndLargeDownscaledToTheShorterSideNeverEnlarged) {
    Sizes sizes;
    AlbumImage big;
    big.width = 4000;
    big.height = 3000;
    // The shorter side is brought to the target and the other follows, cut to a whole number: 4000
    // * 200 / 3000 = 266.67 gives 266, and 4000 * 1024 / 3000 = 1365.33 gives 1365.
    EXPECT_EQ(describe(big.getSizes()), "small:266x200@! large:1365x1024@! ");
    EXPECT_EQ(big.getImageSizeData(),
              R"([{"id":"small","remoteUrl":null,"width":266,"height":200},)"
              R"({"id":"large","remoteUrl":null,"width":1365,"height":1024}])");

    // The shorter side of 50 is already below both targets, so both variants keep the photo's own
    // size.
    AlbumImage tiny;
    tiny.width = 100;
    tiny.height = 50;
    EXPECT_EQ(describe(tiny.getSizes()), "small:100x50@! large:100x50@! ");
}

TEST(AlbumImageSizes, DeviceVariantsFollowTheCurrentDeviceSizesWhenReadAgain) {
    Sizes sizes;
    AlbumImage photo;
    photo.width = 3000;
    photo.height = 4000;
    // The stored 1x1 is not used: the sizes are worked out again from 3000x4000.
    photo.setImageSizeData(R"([{"id":"small","width":1,"height":1},{"id":"medium","width":5,"height":5}])");
    EXPECT_EQ(describe(photo.getSizes()), "small:200x266@! large:1024x1365@! ");  // "medium" is not a device variant
    DeviceSizes::small = 100;
    // Writing the text back makes the image read it again, now with 100 for small: 4000 * 100 /
    // 3000 = 133.33 gives 133.
    photo.setImageSizeData(photo.getImageSizeData());
    EXPECT_EQ(describe(photo.getSizes()), "small:100x133@! large:1024x1365@! ");
}

// Here the longer side meets the target, so 1000x500 at 320 gives 320x160. Unlike device variants
// these may be enlarged: large is 1200x600. The address is folder, size name and id, with no size
// name for the original.
TEST(AlbumImageSizes, OnlinePhotosWithALegacyFolderGetFourAddressedVariants) {
    Sizes sizes;
    AlbumImage photo(77);
    photo.mediaSource = "online";
    photo.width = 1000;
    photo.height = 500;
    photo.filePath = "http://h/p";
    EXPECT_EQ(describe(photo.getSizes()),
              "small:320x160@http://h/p/small/77.jpg large:1200x600@http://h/p/large/77.jpg "
              "medium:800x400@http://h/p/medium/77.jpg original:1000x500@http://h/p/77.jpg ");
    // The folder is used up by the conversion, so the variants now carry the addresses.
    EXPECT_EQ(photo.filePath, "");
}

TEST(AlbumImageSizes, RemoteVariantsKeepTheirAddressesAndTakeTheNewNames) {
    Sizes sizes;
    AlbumImage photo;
    photo.mediaSource = "facebook";
    photo.setImageSizeData(R"([{"id":"resized","remoteUrl":"a","width":600,"height":400},)"
                           R"({"id":"thumb","remoteUrl":"b","width":150,"height":100},)"
                           R"({"id":"large","width":9,"height":9},{"remoteUrl":"c","width":60,"height":40}])");
    // "resized" becomes "large" and "thumb" becomes "small". The stored "large" has no address and
    // is dropped, while the nameless entry is kept because it has one.
    EXPECT_EQ(describe(photo.getSizes()), "large:600x400@a small:150x100@b -:60x40@c ");

    AlbumImage online;
    online.mediaSource = "online";
    // An online image drops the nameless entry, and missing dimensions read as 0.
    online.setImageSizeData(R"([{"remoteUrl":"nameless","width":1,"height":1},{"id":"small","remoteUrl":"s"}])");
    EXPECT_EQ(describe(online.getSizes()), "small:0x0@s ");  // no legacy folder: nothing added
}

TEST(AlbumImageSizes, TextThatIsNotAJsonArrayGivesNoVariantsAndAWarning) {
    Sizes sizes;
    // The first text does not parse; the second is valid JSON but an object, not an array.
    for (const char* text : {"{not json", R"({"id":"small"})"}) {
        // Constructed inside the loop, so the count of one warning holds for each text separately.
        LoggedWarnings log;
        AlbumImage photo;
        photo.mediaSource = "dropbox";
        photo.setImageSizeData(text);
        EXPECT_TRUE(photo.getSizes().empty()) << text;
        // This second read returns an empty text, not the unusable one, and adds no second
        // warning.
        EXPECT_EQ(photo.getImageSizeData(), "");
        EXPECT_EQ(log.warnings().size(), 1u) << text;
        EXPECT_TRUE(log.anyContains("AlbumImage.imageSizeData")) << text;
        EXPECT_FALSE(log.anyContains(text)) << "the column's text is never logged";
    }
}

TEST(AlbumImageSizes, SetSizesIsForRemoteImagesOnly) {
    // No media source is set, which makes this a device image.
    AlbumImage device;
    // Caught by hand because the message is checked too, which EXPECT_THROW would not do.
    try {
        device.setSizes({});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Sizes cannot set for device images");
    }
    AlbumImage social;
    social.mediaSource = "instagram";
    social.setSizes({variant(10, 10, "small")});
    EXPECT_EQ(social.getImageSizeData(), R"([{"id":"small","remoteUrl":"u10","width":10,"height":10}])");
}

TEST(AlbumImageSizes, RemoteAddressesBySourceAndSizeName) {
    Sizes sizes;
    AlbumImage device;
    EXPECT_EQ(device.getRemoteUrl("small"), "");

    AlbumImage online;
    online.mediaSource = "online";
    online.setSizes({variant(10, 10, "small"), variant(20, 20, "small"), variant(30, 30, "large")});
    EXPECT_EQ(online.getRemoteUrl("small"), "u20");  // the last of that name
    EXPECT_EQ(online.getRemoteUrl("medium"), "");

    AlbumImage social;
    social.mediaSource = "facebook";
    // Without variants the two names differ: "small" gives no value at all, "original" gives an
    // empty address.
    EXPECT_EQ(social.getRemoteUrl("small"), std::nullopt);
    EXPECT_EQ(social.getRemoteUrl("original"), "");
    // Both 900x700 and 700x900 cover 630000 pixels, so this pair shows that the earlier one wins a
    // tie.
    social.setSizes({variant(160, 160, nullptr, false), variant(150, 150), variant(900, 700), variant(700, 900)});
    EXPECT_EQ(social.getRemoteUrl("small"), "u150");  // the exact 160 does not work
    EXPECT_EQ(social.getRemoteUrl("original"), "u900");  // the first of two equally large
    try {
        social.getRemoteUrl("huge");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid size: huge");
    }
}

TEST(AlbumImageSizes, VariantsByNameAndByBox) {
    Sizes sizes;
    AlbumImage social;
    social.mediaSource = "facebook";
    social.width = 2000;
    social.height = 2000;
    // The 2000x2000 variant is named "original" and is not picked for any of the three names
    // below.
    social.setSizes({variant(100, 100), variant(300, 300), variant(640, 640), variant(2000, 2000, "original")});
    // Medium deliberately uses the small box.
    EXPECT_EQ(social.getSizeByName("small")->width, 300);
    EXPECT_EQ(social.getSizeByName("medium")->width, 300);
    EXPECT_EQ(social.getSizeByName("large")->width, 640);
    // No variant fits into 90x90, so the smallest one is returned instead of null.
    EXPECT_EQ(social.getSize(90, 90, AlbumImageSize::TACTIC_SMALLER)->width, 100);

    AlbumImage device;
    device.width = 4000;
    device.height = 3000;
    // The device variants are small at 266x200 and large at 1365x1024. The last argument decides
    // here: without it small is returned, with it large, which covers the box.
    EXPECT_EQ(device.getSize(1000, 1000, AlbumImageSize::TACTIC_BIGGER)->id, "small");
    EXPECT_EQ(device.getSize(1000, 1000, AlbumImageSize::TACTIC_BIGGER, true)->id, "large");
}

// Bigger takes the smallest variant that covers the box, or the largest if none does: 200 gives
// 300, 600 gives 500. Smaller takes the largest that fits, or the smallest if none does: 200 gives
// 100, 50 gives 100. For closest, 200 lies 100 away from both neighbours and yields 300. The
// unknown tactic gives 100 here, the same as smaller.
TEST(AlbumImageSizeSelection, TacticsOverOneSetOfVariants) {
    const std::vector<AlbumImageSizePtr> sizes = {variant(100, 100), variant(300, 300), variant(500, 500)};
    const std::vector<std::tuple<const char*, int, int, int>> cases = {
        {AlbumImageSize::TACTIC_BIGGER, 200, 200, 300},  {AlbumImageSize::TACTIC_SMALLER, 200, 200, 100},
        {AlbumImageSize::TACTIC_CLOSEST, 200, 200, 300}, {"unknown", 200, 200, 100},
        {AlbumImageSize::TACTIC_BIGGER, 600, 600, 500},  {AlbumImageSize::TACTIC_SMALLER, 50, 50, 100},
        {AlbumImageSize::TACTIC_BIGGER, 300, 100, 300},  {AlbumImageSize::TACTIC_SMALLER, 500, 500, 500},
    };
    for (const auto& [tactic, w, h, expected] : cases) {
        auto chosen = AlbumImageSize::selectSize(sizes, w, h, tactic, false);
        // Fatal on null, because the next line dereferences the result.
        ASSERT_TRUE(chosen) << tactic;
        EXPECT_EQ(chosen->width, expected) << tactic << " " << w << "x" << h;
    }
}

TEST(AlbumImageSizeSelection, AnExactSizeWinsAtOnceAndOriginalsOrDeadAddressesNever) {
    // The exact match sits between a larger variant and a near miss, so neither the first place
    // nor the last one explains the choice. The comparison is by pointer.
    const std::vector<AlbumImageSizePtr> sizes = {variant(300, 300), variant(200, 200), variant(201, 201)};
    for (const char* tactic : {AlbumImageSize::TACTIC_BIGGER, AlbumImageSize::TACTIC_SMALLER,
                               AlbumImageSize::TACTIC_CLOSEST})
        EXPECT_EQ(AlbumImageSize::selectSize(sizes, 200, 200, tactic, false), sizes[1]) << tactic;

    // Both variants match the box exactly. The original is passed over whatever the flag says; the
    // unavailable one is passed over when the flag is true and chosen when it is false.
    const std::vector<AlbumImageSizePtr> skipped = {variant(200, 200, "original"), variant(200, 200, nullptr, false)};
    EXPECT_EQ(AlbumImageSize::selectSize(skipped, 200, 200, AlbumImageSize::TACTIC_CLOSEST, true), nullptr);
    EXPECT_EQ(AlbumImageSize::selectSize(skipped, 200, 200, AlbumImageSize::TACTIC_CLOSEST, false), skipped[1]);
    EXPECT_EQ(AlbumImageSize::selectSize({}, 200, 200, AlbumImageSize::TACTIC_CLOSEST, false), nullptr);
}

TEST(AlbumImageRotation, OrientationAndDegrees) {
    // The codes follow the EXIF numbering. Mirrored codes give the same angle as their plain
    // partner, such as 5 and 6 both giving 90, and 0 and 9 lie outside 1 to 8 and give 0.
    const std::vector<std::pair<int, int>> read = {{0, 0}, {1, 0}, {2, 0}, {3, 180}, {4, 180}, {5, 90},
                                                   {6, 90}, {7, 270}, {8, 270}, {9, 0}};
    for (auto [orientation, degrees] : read) {
        AlbumImage photo;
        photo.orientation = orientation;
        EXPECT_EQ(photo.getRotation(), degrees) << orientation;
    }
    // Degrees are brought into one full turn first: -90 becomes 270 and gives 8, 450 becomes 90
    // and gives 6. An angle that is no quarter turn, such as 45, gives 1.
    const std::vector<std::pair<int, int>> written = {{0, 1}, {90, 6}, {180, 3}, {270, 8}, {-90, 8},
                                                      {450, 6}, {-270, 6}, {45, 1}, {360, 1}};
    for (auto [degrees, orientation] : written) {
        AlbumImage photo;
        photo.setRotation(degrees);
        EXPECT_EQ(photo.orientation, orientation) << degrees;
    }
}

TEST(AlbumImageIdentity, StoredPhotosCompareByIdNewOnesOnlyToThemselves) {
    AlbumImage a, b;
    // Neither image has been given an id, and two equal unset ids do not make them the same image.
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a.equals(a));
    a.id = 5;
    // One has an id and the other does not, which is still not a match.
    EXPECT_FALSE(a.equals(b));
    b.id = 5;
    EXPECT_TRUE(a.equals(b));
    a.mediaSource = "facebook";
    a.externalSourceId = "fb1";
    EXPECT_EQ(a.toString(), "AlbumImage(id=5, mediaSource=facebook, externalSourceId=fb1)");
}

TEST(AlbumImageIdentity, FileNames) {
    // The query and fragment are cut off before the last separator is looked for, and a backslash
    // counts as a separator too. In "dir/?q/r" the cut leaves "dir/", so the name is empty;
    // looking for the slash first would give "r".
    const std::vector<std::pair<std::string, std::string>> device = {
        {"ph://a/b/IMG_1.JPG?x=1#f", "IMG_1.JPG"},
        {"file:///p/q.jpg#frag", "q.jpg"},
        {"C:\\pics\\a.jpg", "a.jpg"},
        {"plain.png", "plain.png"},
        {"dir/?q/r", ""},  // cut at the query first
    };
    for (const auto& [url, name] : device) {
        AlbumImage photo;
        photo.nativeUrl = url;
        EXPECT_EQ(photo.getFilename(), name) << url;
    }
    // For a remote image the name comes from originalFileName, although nativeUrl is set as well.
    AlbumImage remote;
    remote.mediaSource = "online";
    remote.nativeUrl = "x/y.jpg";
    remote.originalFileName = "holiday.jpg";
    EXPECT_EQ(remote.getFilename(), "holiday.jpg");
}

}  // namespace
