/*
 * Exercises Loader from start to finish: local paths, file and app: addresses, raw bytes and
 * fetched pictures must end as one child picture or one error event. watch() counts the events in
 * an Outcome, and the tests then turn the main frame loop by hand, because load() itself must
 * return before an event is sent. With worker decoding on, the wait is for an event or a deadline;
 * with it off, a fixed number of turns is enough. Both the worker switch and the remote fetcher
 * are static, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Loader.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

using namespace platform;

namespace {

std::vector<uint8_t> pngBytes(int w, int h, uint32_t argb) {
    BitmapData b(w, h, true, argb);
    return ImageCodec::encodePNG(b);
}

// An ofstream does not create folders, so the parents are made first; "inside/ok.png" relies on
// this. The stream closes on return, before a test goes on to load the file.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Outcome {
    int completes = 0;
    int errors = 0;
    std::string errorText;
};

// The listeners hold a reference to o, so o must stay alive as long as the loader can still send
// events. The cast relies on IO_ERROR being sent with an IOErrorEvent.
Outcome& watch(Loader& loader, Outcome& o) {
    loader.addEventListener(Event::COMPLETE, [&o](Event&) { ++o.completes; });
    loader.addEventListener(IOErrorEvent::IO_ERROR, [&o](Event& e) {
        ++o.errors;
        o.errorText = static_cast<IOErrorEvent&>(e).text();
    });
    return o;
}

// Turns the main loop until the load ends (worker decoding: bounded wait).
bool waitForEnd(const Outcome& o) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Either count ends the wait, so an Outcome that already holds an event would end it at once.
    // Loads awaited this way therefore start with a fresh Outcome.
    while (o.completes + o.errors == 0 && std::chrono::steady_clock::now() < until) {
        FrameLoop::main().turn(false);
        std::this_thread::yield();
    }
    return o.completes + o.errors > 0;
}

void turns(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::main().turn(false);
}

class LoaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        Loader::setDecodeOnWorker(true);
        Loader::setRemoteFetcher({});
        // Tasks still queued get their turn here, before the temp member is destroyed and the next
        // test uses the same main loop.
        turns(3);
    }
    test_support::ScopedTempFolder temp{"loader-test"};
};

}  // namespace

TEST_F(LoaderTest, LoadsLocalPicturesLaterAndShowsThemAsItsChild) {
    writeFile(temp / "a b.png", pngBytes(3, 2, 0xFF336699));
    Folders::set(Folders::Kind::Application, temp.path());
    const std::string native = (temp / "a b.png").string();
    // One file, three spellings: the plain path keeps its space, while the file and app: forms
    // carry it as %20 and must be decoded. The app: form resolves against the Application folder
    // set above.
    for (const std::string& address : {native, "file://" + (temp.path() / "a%20b.png").string(), std::string("app:/a%20b.png")}) {
        auto loader = std::make_shared<Loader>();
        Outcome o;
        watch(*loader, o);
        loader->load(address);
        EXPECT_TRUE(loader->loading()) << address;
        EXPECT_EQ(o.completes, 0) << "never within load(): " << address;
        ASSERT_TRUE(waitForEnd(o)) << address;
        ASSERT_EQ(o.completes, 1) << address << " " << o.errorText;
        EXPECT_FALSE(loader->loading());
        ASSERT_TRUE(loader->content());
        EXPECT_EQ(loader->numChildren(), 1);
        EXPECT_EQ(loader->getChildAt(0), loader->content());
        EXPECT_EQ(loader->content()->bitmapData()->width(), 3);
        // Pixel (2, 1) is the last one of a 3 x 2 picture, so its colour shows that decoding
        // reached the end.
        EXPECT_EQ(loader->content()->bitmapData()->getPixel32(2, 1), 0xFF336699u);
        EXPECT_DOUBLE_EQ(loader->width(), 3);
        EXPECT_EQ(loader->lastResult().format, ImageFormat::PNG);
    }
    Folders::reset();
}

TEST_F(LoaderTest, BadFilesAndAddressesGiveAnIOErrorNeverAPicture) {
    writeFile(temp / "big.png", pngBytes(40, 40, 0xFF000000));
    // Half of the encoded bytes still begin with a valid PNG signature, so the failure has to come
    // from the data ending early.
    writeFile(temp / "cut.png", [] {
        auto b = pngBytes(20, 20, 0xFF00FF00);
        b.resize(b.size() / 2);
        return b;
    }());
    writeFile(temp / "script.png", {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
    writeFile(temp / "inside" / "ok.png", pngBytes(1, 1, 0xFFFFFFFF));
    Folders::set(Folders::Kind::Application, temp / "inside");
    DecodeOptions small;
    // big.png has 40 * 40 = 1600 pixels, over this limit of 1000. The app:/../big.png case uses
    // default options, so there it is the folder boundary that must refuse the file, not its size.
    small.maxPixels = 1000;
    struct Case {
        std::string address;
        DecodeOptions options;
    };
    const Case cases[] = {
        {(temp / "missing.png").string(), {}},
        {(temp / "cut.png").string(), {}},
        {(temp / "script.png").string(), {}},
        {(temp / "big.png").string(), small},
        {"http://127.0.0.1:1/x.png", {}},  // no remote fetcher installed
        {"app:/../big.png", {}},           // outside the application folder
        {"relative/ok.png", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto loader = std::make_shared<Loader>();
        Outcome o;
        watch(*loader, o);
        loader->load(c.address, c.options);
        EXPECT_EQ(o.errors, 0) << "never within load(): " << c.address;
        ASSERT_TRUE(waitForEnd(o)) << c.address;
        EXPECT_EQ(o.errors, 1) << c.address;
        EXPECT_EQ(o.completes, 0) << c.address;
        EXPECT_FALSE(o.errorText.empty()) << c.address;
        EXPECT_FALSE(loader->content()) << c.address;
        EXPECT_EQ(loader->numChildren(), 0) << c.address;
    }
    Folders::reset();
}

TEST_F(LoaderTest, CloseUnloadAndANewLoadSilenceTheLoadUnderWay) {
    // Decoding without the worker makes a fixed number of turns enough, so a count that stays
    // unchanged after turns(4) means silence and not a slow thread.
    Loader::setDecodeOnWorker(false);
    writeFile(temp / "red.png", pngBytes(2, 2, 0xFFFF0000));
    writeFile(temp / "blue.png", pngBytes(5, 5, 0xFF0000FF));
    auto loader = std::make_shared<Loader>();
    Outcome o;
    watch(*loader, o);

    loader->load((temp / "red.png").string());
    loader->unload();
    turns(4);
    EXPECT_EQ(o.completes + o.errors, 0);

    loader->load((temp / "red.png").string());
    // Replacing the load before any turn must leave one COMPLETE, not two, and width 5 proves it
    // belongs to blue.png; red.png is 2 wide.
    loader->load((temp / "blue.png").string());
    turns(4);
    EXPECT_EQ(o.completes, 1);
    ASSERT_TRUE(loader->content());
    EXPECT_EQ(loader->content()->bitmapData()->width(), 5);

    // unload() takes the picture out; who holds it may go on using it.
    auto picture = loader->content();
    loader->unload();
    EXPECT_FALSE(loader->content());
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_FALSE(picture->bitmapData()->disposed());
    EXPECT_EQ(picture->bitmapData()->getPixel32(4, 4), 0xFF0000FFu);

    // takeContent() hands the picture over and leaves a later load alone.
    loader->loadBytes(pngBytes(4, 1, 0xFF00FF00));
    turns(4);
    EXPECT_EQ(o.completes, 2);
    auto taken = loader->takeContent();
    ASSERT_TRUE(taken);
    loader->unload();
    EXPECT_FALSE(taken->bitmapData()->disposed());
    EXPECT_EQ(taken->bitmapData()->getPixel32(3, 0), 0xFF00FF00u);

    // A loader dropped while its picture decodes is never told anything.
    loader->load((temp / "red.png").string());
    // This drops the test's only reference in mid-load. The listeners' Outcome lives on, so a late
    // event would show as a third completion.
    loader.reset();
    turns(4);
    EXPECT_EQ(o.completes, 2);
}

TEST_F(LoaderTest, RemoteAddressesGoThroughTheInstalledFetcher) {
    Loader::setDecodeOnWorker(false);
    std::vector<std::string> asked;
    Loader::setRemoteFetcher([&](const std::string& address, Loader::FetchDone done) {
        asked.push_back(address);
        // The reply is posted, not given at once, so it arrives in a later turn as a real download
        // would. The address is captured by value because the fetcher has returned by then.
        FrameLoop::main().post([address, done] {
            if (address.find("missing") != std::string::npos)
                done({}, "HTTP 404");
            else
                done(pngBytes(6, 3, 0xFF112233), "");
        });
    });
    auto loader = std::make_shared<Loader>();
    Outcome o;
    watch(*loader, o);
    loader->load("https://example.invalid/pic.png");
    turns(4);
    EXPECT_EQ(o.completes, 1);
    ASSERT_TRUE(loader->content());
    EXPECT_EQ(loader->content()->bitmapData()->height(), 3);

    loader->load("https://example.invalid/missing.png");
    turns(4);
    EXPECT_EQ(o.errors, 1);
    EXPECT_NE(o.errorText.find("HTTP 404"), std::string::npos);
    // Two loads, two requests: the failed address is not asked for again.
    EXPECT_EQ(asked.size(), 2u);
}
