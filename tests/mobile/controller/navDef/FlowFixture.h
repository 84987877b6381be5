#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/controller/navDef/StandInDesignSelection.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/analytics/RecordedMixpanel.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "platform/core/EventDispatcher.h"
#include "ui/view/TextView.h"

namespace mobile::controller::navDef::test {

using Lines = std::vector<std::string>;
using module::navigation::NavData;
using module::ui::test::PHONE;
using module::ui::test::TABLET;

// The alert service as the flows use it, with every message, question and
// wait panel recorded in order ("ask imageSelectWarning", "wait loading",
// "clearWait") on the way to the real one.
class RecordingOverlay : public module::ui::OverlayMaster {
public:
    using OverlayMaster::OverlayMaster;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> show(const std::string& messageKey,
                                                               std::optional<std::string> titleKey,
                                                               std::optional<std::string> closeKey, std::function<void()> onClose,
                                                               const Params& params, const Params& titleParams) override {
        said.push_back("show " + messageKey);
        Quiet quiet(*this);
        return OverlayMaster::show(messageKey, titleKey, closeKey, std::move(onClose), params, titleParams);
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ask(const std::string& questionKey,
                                                              std::optional<std::string> titleKey, Response onResponse,
                                                              std::vector<mobile::ui::dialogues::PromptOptionPtr> options,
                                                              const Params& params, const Params& titleParams) override {
        said.push_back("ask " + questionKey);
        Quiet quiet(*this);
        return OverlayMaster::ask(questionKey, titleKey, std::move(onResponse), std::move(options), params, titleParams);
    }
    void wait(const std::string& messageKey, std::optional<std::string> titleKey) override {
        said.push_back("wait " + messageKey);
        OverlayMaster::wait(messageKey, titleKey);
    }
    void clearWait() override {
        if (!quiet_) said.push_back("clearWait");
        OverlayMaster::clearWait();
    }
    Lines said;

private:
    // An alert takes the wait panel away by itself; only the callers' own clearWait is recorded.
    struct Quiet {
        explicit Quiet(RecordingOverlay& o) : overlay(o), was(o.quiet_) { o.quiet_ = true; }
        ~Quiet() { overlay.quiet_ = was; }
        RecordingOverlay& overlay;
        bool was;
    };
    bool quiet_ = false;
};

// A list source that answers at once with what the test gives it.
class ListSource : public model::dataSources::IRemoteDataSource {
public:
    explicit ListSource(mobile::ui::DataList data) : data(std::move(data)) {}
    std::optional<std::string> loadingLocale() const override { return std::nullopt; }
    bool load(const mobile::ui::LoadCallback& onComplete) override {
        ++loads;
        (*onComplete)(data, std::nullopt);
        return false;
    }
    void cancel(const mobile::ui::LoadCallback&) override {}
    void synchronize() override {}
    mobile::ui::DataList data;
    int loads = 0;
};

// The cart screen as the flows' tests press it: one edit button per item in
// the cart, and checkout while it holds one (the real screen and its gate
// are the cart module's tests' and the walk's; the uploads menu likewise).
class FlowCartScreen : public module::ui::StandInScreenController {
public:
    BRISOLA_NAV_CLASS(FlowCartScreen, StandInScreenController)
    using StandInScreenController::StandInScreenController;

protected:
    std::vector<module::ui::StandInAnswer> answers() override {
        std::vector<module::ui::StandInAnswer> list;
        auto items = cart ? cart->completedCartItems() : model::ShoppingCart::Items{};
        for (const auto& item : items) {
            auto product = item->getFirstProduct();
            module::navigation::NavData data = item;
            list.push_back(module::ui::StandInAnswer::continueWith(
                "Edit " + (product ? product->getTitle() : item->uniqueId()), [data](platform::Injector&) { return data; }));
        }
        if (!items.empty()) list.push_back(module::ui::StandInAnswer::continueWith("Check out"));
        list.push_back(module::ui::StandInAnswer::goBack());
        return list;
    }
};

// The flows over the running composition (the real core modules and the
// stand-ins of the later subsystems) on the virtual clock, with the alert
// service and the analytics facade recorded and the bus's requests heard.
//
//   start(PHONE);
//   manager->setCurrentProcess("CartProcess", false, true); settle();
//   pressOnScreen("Check out");
//   EXPECT_EQ(alerts->said, (Lines{"wait autoLoginMessage", ...}));
class FlowFixture : public module::ui::test::AppScreens {
protected:
    void start(const module::ui::test::Device& device, const std::string& mode = "mode_standard") {
        extensions.mixpanelSupported = true;
        AppScreens::start(device, mode);
        // The flows' own steps around the design choice, the prints editor and the
        // style form: they answer as stand-ins here (their behaviour is the
        // catalogue's tests' and the walk's).
        for (const char* editor : {"PrintsSelectionController", "FairyStyleController"})
            module::ui::mapStandInScreen(*injector, editor,
                                         {{module::ui::StandInAnswer::continueWith("Add to cart"),
                                           module::ui::StandInAnswer::goBack()}});
        flow_test::mapStandInDesignSelection(*injector);
        module::ui::mapStandIn<FlowCartScreen>(*injector, "CartController");
        // And the uploads menu, by its three actions.
        auto action = [](const char* name) { return [name](platform::Injector&) { return module::navigation::NavData(name); }; };
        module::ui::mapStandInScreen(*injector, "UploadsController",
                                     {{module::ui::StandInAnswer::continueWith("Upload to my account", action("uploadToAccount")),
                                       module::ui::StandInAnswer::continueWith("Online uploads", action("onlineUploads")),
                                       module::ui::StandInAnswer::continueWith("Order uploads", action("orderUploads")),
                                       module::ui::StandInAnswer::goBack()}});
        // And the upload screens behind it (theirs are the upload module's tests' and the walk's).
        auto demoAlbum = [](platform::Injector&) {
            auto album = std::make_shared<model::domain::Album>(4711);
            album->name = "Demo album";
            return module::navigation::NavData(album);
        };
        const std::pair<const char*, module::ui::StandInSpec> uploadScreens[] = {
            {"KioskOrderUploadController",
             {{module::ui::StandInAnswer::continueWith("Send to the kiosk"), module::ui::StandInAnswer::goBack("Cancel")}}},
            {"UploadDestinationController",
             {{module::ui::StandInAnswer::continueWith("Demo album", demoAlbum), module::ui::StandInAnswer::goBack()}}},
            {"OnlineUploadsController", {{module::ui::StandInAnswer::goBack()}}},
            {"OrderUploadsController",
             {{module::ui::StandInAnswer::continueWith("Uploads complete"), module::ui::StandInAnswer::goBack("Close")}}},
        };
        for (const auto& [name, spec] : uploadScreens) module::ui::mapStandInScreen(*injector, name, spec);
        // The upload being prepared, which the account module maps.
        injector->mapSingleton<model::transient::TransientUploadData>();
        properties->setAnalyticsEnabled(true);
        analytics_test::RecordedMixpanel::consent();
        alerts = std::make_shared<RecordingOverlay>(*get<mobile::ui::view::ViewInflater>(), *injector);
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        injector->mapValue<module::ui::OverlayMaster>(alerts);
        overlay = alerts;
        analytics->events.clear();
        heard.clear();
        hearing.clear();
    }
    void TearDown() override {
        hearing.clear();
        alerts.reset();
        AppScreens::TearDown();
    }

    // Records each event of these types on the bus as its type.
    void hear(std::initializer_list<const char*> types) {
        for (const char* type : types)
            // Ahead of the commands that answer them, so that nested requests are heard in order.
            hearing.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }, 100));
    }

    // The active flow's own top screen (inside an alert, a section's parent).
    std::shared_ptr<module::navigation::NavViewController> flowTop() {
        auto process = manager->activeProcess();
        return process ? process->topController() : nullptr;
    }
    std::string flowTopName() {
        auto top = flowTop();
        return top ? top->className() : std::string("none");
    }
    // Presses the button reading `caption` on the active flow's top screen.
    void pressOnScreen(const std::string& caption) {
        auto top = flowTop();
        ASSERT_TRUE(top && top->hasView()) << "no screen on top";
        press(top->view(), caption);
    }
    // Presses the button reading `caption` in the shown alert.
    void answerAlert(const std::string& caption) {
        ASSERT_TRUE(alerts->currentAlert()) << "no alert shows";
        press(alerts->currentAlert()->content(), caption);
    }
    bool waitPanelShows() const { return alerts->waitPanel() != nullptr; }
    // Answers requests of this type instead of the stand-in that would.
    void intercept(const char* type, std::function<void(platform::Event&)> answer) {
        hearing.push_back(bus->subscribe(
            type,
            [answer](platform::Event& e) {
                e.stopImmediatePropagation();
                answer(e);
            },
            1000));
    }
    template <class E, class... A>
    void send(A&&... args) {
        bus->dispatchEvent(std::make_shared<E>(std::forward<A>(args)...));
        settle();
    }

    std::shared_ptr<RecordingOverlay> alerts;
    // The analytics events sent through the Mixpanel facade since start().
    std::shared_ptr<analytics_test::RecordedMixpanel> analytics = std::make_shared<analytics_test::RecordedMixpanel>();
    Lines heard;
    std::vector<platform::Subscription> hearing;
};

}  // namespace mobile::controller::navDef::test
