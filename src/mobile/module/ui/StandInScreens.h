#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/NavScreenController.h"

namespace platform {
class Injector;
}

namespace mobile::module::ui {

// The placeholder of a screen whose subsystem is not built yet: a full
// screen (or a frameless one) titled with the class name it was made
// under, with one button per answer its flow expects; each button
// continues with its data, or goes back. Registered under the screen's
// name, so the real screen replaces it by a later mapping of that name.
struct StandInAnswer {
    std::string label;
    // The data handed to continueWithData; none: the button goes back.
    std::function<navigation::NavData(platform::Injector&)> data;
    bool back = false;

    static StandInAnswer continueWith(std::string label,
                                      std::function<navigation::NavData(platform::Injector&)> data = nullptr) {
        return {std::move(label), data ? std::move(data) : [](platform::Injector&) { return navigation::NavData(); },
                false};
    }
    static StandInAnswer goBack(std::string label = "navigateBack") { return {std::move(label), nullptr, true}; }
};

struct StandInSpec {
    std::vector<StandInAnswer> answers;
    bool frameless = false;
};

// The buttons and title of a stand-in, built into `column`.
::ui::view::ViewPtr buildStandInContent(mobile::ui::view::ViewInflater& inflater, const std::string& title,
                                        const StandInSpec& spec, navigation::NavViewController& screen,
                                        std::vector<platform::ScopedConnection>& clicks);

class StandInScreenController : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(StandInScreenController, NavScreenController)
    StandInScreenController(platform::Injector& injector, StandInSpec spec)
        : NavScreenController(injector), spec_(std::move(spec)) {}

protected:
    std::optional<std::string> title() const override { return className(); }
    ::ui::view::ViewPtr createContentView() override;

private:
    StandInSpec spec_;
    std::vector<platform::ScopedConnection> clicks_;
};

class StandInFramelessController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(StandInFramelessController, NavViewController)
    StandInFramelessController(platform::Injector& injector, StandInSpec spec)
        : NavViewController(injector), spec_(std::move(spec)) {}

protected:
    ::ui::view::ViewPtr loadView() override;

private:
    StandInSpec spec_;
    std::vector<platform::ScopedConnection> clicks_;
};

// Registers a stand-in under the screen's name.
void mapStandInScreen(platform::Injector& injector, const std::string& name, StandInSpec spec);

}  // namespace mobile::module::ui
