#pragma once

// The account module's screens as they run in the composition, on a pinned
// phone or tablet, with the application's own English texts: each opened by
// a flow of the test's own, which records what the screen hands it.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ReviewPicture.h"
#include "mobile/module/account/screens/AccountScreens.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "platform/io/Folders.h"
#include "mobile/ui/review/UserTyping.h"
#include "ui/controls/TextInput.h"
#include "ui/view/TextView.h"

namespace account_screens_test {

using mobile::module::navigation::NavData;
using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;

// Whether a text view under `view` reads `text`.
inline bool textReading(const ::ui::view::ViewPtr& view, const std::string& text) {
    if (auto shown = std::dynamic_pointer_cast<::ui::view::TextView>(view); shown && shown->text() == text) return true;
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (textReading(container->getViewAt(i), text)) return true;
    return false;
}

// A flow that opens one screen (pushed, or in an alert) and keeps what the
// screen hands on and how often it asks to go back.
class OneScreenProcess : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(OneScreenProcess, NavProcess)
    using NavProcess::NavProcess;
    static inline std::string screen;
    static inline bool inAlert = false;
    // Screens pushed (the same one), so that the top one can go back.
    static inline int depth = 1;
    static inline std::function<void(mobile::module::navigation::NavViewController&)> onCreated;
    std::vector<NavData> handed;
    // The screen made last (also one shown in an alert).
    mobile::module::navigation::NavViewController* created = nullptr;
    int backs = 0;

    void start() override {
        if (inAlert) presentAlert(screen);
        else
            for (int i = 0; i < depth; ++i) push(screen, false);
    }
    void continueWithData(const NavData& data) override { handed.push_back(data); }
    void navigateBack() override { ++backs; }

protected:
    void onNavControllerCreated(mobile::module::navigation::NavViewController& controller, bool) override {
        created = &controller;
        if (onCreated) onCreated(controller);
    }
};

class AccountScreens : public mobile::module::ui::test::AppScreens {
protected:
    void TearDown() override {
        OneScreenProcess::onCreated = nullptr;
        OneScreenProcess::inAlert = false;
        OneScreenProcess::depth = 1;
        AppScreens::TearDown();
    }
    // The composition on `device` with the application's texts.
    void open(const Device& device, const std::string& screen, bool inAlert = false,
              const std::string& mode = "mode_standard") {
        start(device, mode);
        mobile::module::account::mapAccountScreens(*injector);
        beforeOpen();
        mobile::module::navigation::mapProcess<OneScreenProcess>(*injector);
        OneScreenProcess::screen = screen;
        OneScreenProcess::inAlert = inAlert;
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
        manager->setCurrentProcess("OneScreenProcess", false, true);
        settle();
    }
    virtual void beforeOpen() {}
    std::shared_ptr<OneScreenProcess> flow() { return active<OneScreenProcess>(); }
    template <class S>
    std::shared_ptr<S> screenAs() {
        return std::dynamic_pointer_cast<S>(manager->topController());
    }
    // build/review/account/<name>-<device>.png
    platform::BitmapDataPtr review(const std::string& name, const Device& device) {
        settle();
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "account";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
        return picture;
    }
    // Types into a text input as the user does (ui::test::typeKeystrokes).
    void type(const std::shared_ptr<::ui::controls::TextInput>& input, const std::string& text) {
        ASSERT_TRUE(input);
        ::ui::test::focusForTyping(*input);
        frames(1);
        ::ui::test::typeKeystrokes(*input, text);
        frames(1);
    }
};

}  // namespace account_screens_test
