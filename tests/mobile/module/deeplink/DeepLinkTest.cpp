// The deep-link session: opened once the first flow runs and again at every
// invocation, with what the extension reports only ever logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/module/deeplink/DeepLinkCommands.h"
#include "mobile/module/deeplink/DeepLinkServiceImpl.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"

using common::util::logging::Log;
using mobile::controller::startup::events::AppEvent;

namespace {

// Asking for a session only records the request. The outcome is emitted by the test itself, which
// therefore decides when, and whether, a session opens or fails.
struct Extension : platform::DeepLinkExtension {
    std::vector<bool> sessions;  // the debugging switch of each session asked for
    void initSession(const SessionOptions& options) override { sessions.push_back(options.debug); }
};

class DeepLinks : public ::testing::Test {
protected:
    // The level is lowered first because the expected lines are DEBUG ones, and the history is
    // static, so an earlier test's lines have to go. The bus is mapped before the command runs, so
    // that it is there for what the command sets up.
    void SetUp() override {
        Log::setMinimumLevel(Log::VERBOSE);
        Log::clearHistory();
        injector.mapValue(bus);
        commands.execute<mobile::module::deeplink::DoDeepLinkMappingCommand>();
    }
    void invoked() { bus->dispatchEvent(std::make_shared<AppEvent>(AppEvent::APP_INVOKED)); }
    void initialise() { injector.get<mobile::controller::navDef::DeepLinkService>()->initialise(); }
    // The log's texts of these tags, "tag LEVEL text".
    static std::vector<std::string> lines() {
        // Takes the text between the first "] " and the last " : " of a record. A message shaped
        // like "[x:DeepLinkService DEBUG] initSession() : rest" comes out as "DeepLinkService
        // DEBUG initSession()". Without a " : " the text is kept to its end.
        std::vector<std::string> out;
        for (const auto& record : Log::lines()) {
            for (const char* tag : {"DeepLinkService", "DeepLinkActivateCommand"}) {
                // The colon before and the space after make the whole tag match, not a longer name
                // that contains it.
                auto at = record.message.find(std::string(":") + tag + " ");
                if (at == std::string::npos) continue;
                auto text = record.message.substr(record.message.find("] ") + 2);
                out.push_back(std::string(tag) + " " + record.level.toString() + " " + text.substr(0, text.rfind(" : ")));
            }
        }
        return out;
    }

    std::shared_ptr<Extension> extension = std::make_shared<Extension>();
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Built from the bus and the injector, so it has to be declared after both.
    platform::CommandMap commands{*bus, injector};
};

TEST_F(DeepLinks, AnInvocationBeforeInitialiseOpensASessionThatNobodyListensTo) {
    platform::ScopedOutsideExtensions installed{{true, extension, nullptr, nullptr, nullptr}};
    invoked();
    EXPECT_EQ(extension->sessions, std::vector<bool>{true});
    extension->sessionOpened().emit("opened", "early");
    // The two lines stem from the invocation. The text "early" is missing because the service
    // connects to the extension's signals no sooner than initialise().
    EXPECT_EQ(lines(), (std::vector<std::string>{"DeepLinkActivateCommand DEBUG execute()",
                                                 "DeepLinkService DEBUG initSession()"}));

    initialise();
    EXPECT_EQ(extension->sessions, (std::vector<bool>{true, true})) << "opened again, now listened to";
    extension->sessionOpened().emit("opened", "{\"+clicked_branch_link\":false}");
    extension->sessionFailed().emit("failed", "timeout");
    invoked();
    // One session from the first invocation, one from initialise() and one from the second
    // invocation.
    EXPECT_EQ(extension->sessions.size(), 3u);
    // The history was not cleared in between, so the list still begins with the two lines of the
    // early invocation.
    EXPECT_EQ(lines(), (std::vector<std::string>{"DeepLinkActivateCommand DEBUG execute()",
                                                 "DeepLinkService DEBUG initSession()",
                                                 "DeepLinkService DEBUG initSession()",
                                                 "DeepLinkService DEBUG opened::{\"+clicked_branch_link\":false}",
                                                 "DeepLinkService DEBUG failed::timeout",
                                                 "DeepLinkActivateCommand DEBUG execute()",
                                                 "DeepLinkService DEBUG initSession()"}));
}

// What the extension reports comes from outside: it cannot forge a log line.
TEST_F(DeepLinks, ANotificationsTextsReachOnlyItsLogLineWithControlCharactersEscaped) {
    platform::ScopedOutsideExtensions installed{{true, extension, nullptr, nullptr, nullptr}};
    initialise();
    // Drops the line that initialise() wrote, so that the count below covers the notification
    // alone.
    Log::clearHistory();
    extension->sessionOpened().emit("opened\n[corvane:NavManager INFO] x", "a\tb\x7f\r\n");
    // The line feed becomes \x0a, the tab \x09, the delete character \x7f, and the final pair
    // \x0d\x0a. The bracket inside the text survives lines(), which cuts at the first "] ", the
    // one of the record's own header.
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "DeepLinkService DEBUG opened\\x0a[corvane:NavManager INFO] x::a\\x09b\\x7f\\x0d\\x0a"});
    // Counts the raw history, because lines() would filter out a record under the NavManager tag.
    EXPECT_EQ(Log::lines().size(), 1u) << "one line and nothing else";
}

TEST_F(DeepLinks, WithoutTheExtensionInitialiseLeavesNoTraceAndInvocationsOnlyTheirDebugLines) {
    platform::ScopedOutsideExtensions desktop{{}};
    EXPECT_NO_THROW(initialise());
    // Has to come before the invocation, which writes its two lines even without an extension.
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_NO_THROW(invoked());
    EXPECT_EQ(lines(), (std::vector<std::string>{"DeepLinkActivateCommand DEBUG execute()",
                                                 "DeepLinkService DEBUG initSession()"}));
}

}  // namespace
