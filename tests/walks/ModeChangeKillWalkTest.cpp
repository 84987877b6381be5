// A kill in the middle of a change of the way of working, walked in the
// program's window on the phone layout against the demo backend: the start
// after it either finishes the change (the store asked for again, its stock
// downloaded) or goes back to the way of working before it, never to a home
// without the store or its texts.
#include <fstream>
#include <thread>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class ModeChangeKillWalk : public ProgramWalk {
protected:
    // Whether the program has stored that the way of working is changing.
    bool changeStored() {
        std::ifstream in(home() / "storage" / "brisola_mobile_dynamic.properties");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("app_mode_change_flags=", 0) == 0) return line != "app_mode_change_flags=0";
        return false;
    }
};

// The store tapped, the program is killed as soon as it has stored that the
// mode changes, while the store's stock is still being stored (a catalogue of
// 50,000 products keeps that going for a while).
TEST_F(ModeChangeKillWalk, AKillJustAfterTheStoreIsChosenNeverLeavesAHomeWithoutTheStoreOrItsTexts) {
    startBackend({"--app-modes", "mobile,in-store", "--scale-products", "50000"});
    launch(Launch::phone());
    printInStoreAt("Brisola Demo Photo Sydney");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!changeStored()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the change of mode was never stored";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    killNow();

    // The next start: the store asked for again, or a home of a way of
    // working with its texts and, in the store, with the store.
    launch(Launch::phone());
    const auto isStoreChoice = [](const std::string& name) {
        return name == "BYODStoreSummaryController" || name == "BYODLocationStoreSelectionController" ||
               name == "AppModeSelectionController";
    };
    auto next = waitFor([&](const Screen& s) {
        return s.settled() && !s.alert && (s.name == "HomeScreenController" || isStoreChoice(s.name));
    }, "saw a home or the store's choice after the kill");
    RecordProperty("after_kill", next.name);
    if (next.name == "HomeScreenController") {
        EXPECT_TRUE(next.find("Photo prints")) << "a home without its texts:\n" << next.texts();
    } else {
        if (next.name == "AppModeSelectionController") {
            click("Print in store");
            waitForScreen("BYODStoreSummaryController");
        }
        if (screen().name == "BYODStoreSummaryController") {
            click("Find a store");
            waitForScreen("BYODLocationStoreSelectionController");
        }
        click("Brisola Demo Photo Sydney");
        waitForScreen("HomeScreenController");
    }
    auto home = waitFor([](const Screen& s) { return s.settled() && s.find("Photo prints"); },
                        "saw the home with its texts");
    const bool inStore = home.find("Print in store").has_value();

    // And the start after that is a start as ever: the way of working's
    // choice (both are offered) or the home, with its texts.
    quit();
    launch(Launch::phone());
    auto third = waitFor([](const Screen& s) {
        return s.settled() && !s.alert && (s.name == "HomeScreenController" || s.name == "AppModeSelectionController");
    }, "saw the third start's home or the choice of the way of working");
    if (third.name == "HomeScreenController") {
        EXPECT_TRUE(waitFor([](const Screen& s) { return s.settled() && s.find("Photo prints"); },
                            "saw the home with its texts").find("Print in store").has_value() == inStore);
    }
}

}  // namespace
}  // namespace walks
