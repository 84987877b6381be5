#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "NativeTestSupport.h"
#include "platform/io/Folders.h"
#include "platform/native/DesktopRuntime.h"
#include "platform/native/NativeCommandLine.h"
#include "platform/native/NativeRuntime.h"
#include "platform/native/ScriptedNativeRuntime.h"

using namespace platform;

TEST(NativeRuntimeTest, TheDesktopMakesNoContexts) {
    EXPECT_EQ(NativeRuntime::installed(), nullptr);
    auto& rt = NativeRuntime::current();
    EXPECT_FALSE(rt.isPhone());
    EXPECT_THROW(rt.createContext("x", "ImageAssistant"), NativeContextError);
}

TEST(NativeRuntimeTest, ScopedRuntimeRestoresThePreviousOne) {
    auto a = std::make_shared<ScriptedNativeRuntime>("iOS");
    {
        ScopedNativeRuntime scope(a);
        EXPECT_EQ(&NativeRuntime::current(), a.get());
        {
            ScopedNativeRuntime inner(std::make_shared<ScriptedNativeRuntime>("Android"));
            EXPECT_NE(&NativeRuntime::current(), a.get());
        }
        EXPECT_EQ(&NativeRuntime::current(), a.get());
    }
    EXPECT_EQ(NativeRuntime::installed(), nullptr);
}

TEST(NativeRuntimeTest, ScriptedStatusesWaitForTheLoop) {
    ScriptedNativeRuntime rt;
    auto c = std::static_pointer_cast<ScriptedNativeContext>(rt.createContext("id", "T"));
    native_test::StatusLog log(*c);
    c->onCall([&](const ScriptedNativeContext::Call&) { c->sendStatus("done", R"({"n":1})"); });
    c->call("go", {Value(1)});
    EXPECT_TRUE(log.all.empty());
    FrameLoop::main().turn(false);
    ASSERT_EQ(log.all.size(), 1u);
    EXPECT_EQ(log.all[0].data.get("n").toInt(), 1);
    c->sendStatus("late");
    c->dispose();
    FrameLoop::main().turn(false);
    EXPECT_EQ(log.all.size(), 1u);  // nothing after dispose
    EXPECT_TRUE(c->call("go", {}).isNullish());
    EXPECT_EQ(c->count("go"), 1u);
}

TEST(NativeCommandLineTest, ReadsTheDeviceOptions) {
    std::vector<std::string> args = {"app", "--device", "ios", "--headless", "3", "--photos", "/tmp",
                                     "--kiosk-broadcast", "127.0.0.1", "--kiosk-ports", "47000:47001"};
    NativeCommandLine cl;
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i)
        if (!cl.consume(args, i)) rest.push_back(args[i]);
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "3"}));
    EXPECT_TRUE(cl.deviceRequested());
    EXPECT_EQ(cl.options().platform, "iOS");
    EXPECT_EQ(cl.options().photoFolder, "/tmp");
    EXPECT_EQ(cl.options().broadcastAddress, "127.0.0.1");
    EXPECT_EQ(cl.options().broadcastPort, 47000);
    EXPECT_EQ(cl.options().responsePort, 47001);
    cl.install();
    EXPECT_TRUE(NativeRuntime::current().isPhone());
    NativeRuntime::install(nullptr);
}

TEST(NativeCommandLineTest, RefusesBadValues) {
    struct Case {
        std::vector<std::string> args;
    } cases[] = {{{"--device", "windows"}}, {{"--device"}}, {{"--kiosk-ports", "46000"}},
                 {{"--kiosk-ports", "0:46001"}}, {{"--kiosk-broadcast", "example.org"}}};
    for (auto& c : cases) {
        NativeCommandLine cl;
        size_t i = 0;
        EXPECT_THROW(cl.consume(c.args, i), std::invalid_argument) << c.args[0];
    }
    NativeCommandLine kioskOnly;
    std::vector<std::string> a = {"--kiosk-broadcast", "127.0.0.1"};
    size_t i = 0;
    kioskOnly.consume(a, i);
    EXPECT_THROW(kioskOnly.validate(), std::invalid_argument);
    NativeCommandLine missing;
    std::vector<std::string> b = {"--device", "android", "--photos", "/no/such/folder"};
    for (size_t k = 0; k < b.size(); ++k) missing.consume(b, k);
    EXPECT_THROW(missing.install(), std::invalid_argument);
    EXPECT_EQ(NativeRuntime::installed(), nullptr);
}

namespace {

namespace fs = std::filesystem;

// An environment variable set for the scope, then put back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "not decoded here";
}

// The library a start with these native options installs ("": none).
std::string libraryOf(std::vector<std::string> args) {
    NativeCommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) EXPECT_TRUE(cl.consume(args, i)) << args[i];
    cl.install();
    auto* desktop = dynamic_cast<DesktopRuntime*>(NativeRuntime::installed().get());
    std::string folder = desktop ? desktop->photoFolder() : "";
    EXPECT_FALSE(NativeRuntime::current().isPhone());
    NativeRuntime::install(nullptr);
    return folder;
}

}  // namespace

// Without --device the desktop's photo library is the user's pictures folder
// when it holds a photo, else the demo photos of the application folder;
// --photos names another one.
TEST(NativeCommandLineTest, ADesktopsLibraryIsThePicturesFolderElseTheDemoPhotos) {
    const fs::path root = fs::temp_directory_path() / ("desktop-library-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path app = root / "app", home = root / "home", xdg = root / "xdg-pictures";
    fs::create_directories(app / "config");
    Folders::set(Folders::Kind::Application, app);
    ScopedEnv homeEnv("HOME", home.string());
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
        EXPECT_EQ(libraryOf({}), "") << "no pictures and no demo photos: no library";
        touch(app / "photos" / "Beach" / "Sunset.jpg");
        EXPECT_EQ(libraryOf({}), (app / "photos").string());
        fs::create_directories(home / "Pictures" / "Empty");
        touch(home / "Pictures" / "notes.txt");
        EXPECT_EQ(libraryOf({}), (app / "photos").string()) << "a pictures folder without photos";
        touch(home / "Pictures" / "2026" / "IMG_0001.JPG");
        EXPECT_EQ(libraryOf({}), (home / "Pictures").string());
    }
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", xdg.string());
        EXPECT_EQ(libraryOf({}), (app / "photos").string()) << "the named folder is missing";
        touch(xdg / "cat.png");
        EXPECT_EQ(libraryOf({}), xdg.string());
        fs::create_directories(root / "chosen");
        EXPECT_EQ(libraryOf({"--photos", (root / "chosen").string()}), (root / "chosen").string());
    }
    EXPECT_THROW(libraryOf({"--photos", (root / "missing").string()}), std::invalid_argument);
    NativeRuntime::install(nullptr);
    Folders::reset();
    fs::remove_all(root);
}

TEST(NativeRuntimeTest, TheDesktopsLibraryMakesOnlyThePhotoContexts) {
    DesktopRuntime desktop(fs::temp_directory_path());
    EXPECT_FALSE(desktop.isPhone());
    EXPECT_TRUE(desktop.hasPhotoLibrary());
    for (const char* type : {"ImageAssistant", "ImageSelection", "ImageUploader"}) {
        EXPECT_TRUE(desktop.offersOnDesktop(type)) << type;
        auto context = desktop.createContext("x", type);
        ASSERT_TRUE(context) << type;
        context->dispose();
    }
    for (const char* type : {"CorvaneContext", "FTPClient", "TransferServerLocator", "Mixpanel"}) {
        EXPECT_FALSE(desktop.offersOnDesktop(type)) << type;
        EXPECT_THROW(desktop.createContext("x", type), NativeContextError) << type;
    }
    EXPECT_FALSE(NoNativeRuntime().offersOnDesktop("ImageAssistant"));
}
