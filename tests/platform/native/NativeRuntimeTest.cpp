#include <gtest/gtest.h>

#include "NativeTestSupport.h"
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
    NativeCommandLine photosOnly;
    std::vector<std::string> a = {"--photos", "/tmp"};
    size_t i = 0;
    photosOnly.consume(a, i);
    EXPECT_THROW(photosOnly.validate(), std::invalid_argument);
    NativeCommandLine missing;
    std::vector<std::string> b = {"--device", "android", "--photos", "/no/such/folder"};
    for (size_t k = 0; k < b.size(); ++k) missing.consume(b, k);
    EXPECT_THROW(missing.install(), std::invalid_argument);
    EXPECT_EQ(NativeRuntime::installed(), nullptr);
}
