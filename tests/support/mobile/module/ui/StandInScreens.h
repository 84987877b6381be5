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

// A stand-in screen for the flows' tests: a full screen (or a frameless
// one) titled with the class name it was made under, with one button per
// answer its flow expects; each button continues with its data, or goes
// back. Registered under the screen's name, so it replaces the real screen
// by a later mapping of that name (or the real one replaces it).
struct StandInAnswer {
    std::string label;
    // The data handed to continueWithData; none: the button goes back.
    std::function<navigation::NavData(platform::Injector&)> data;
    bool back = false;
    // When set, the button does this instead of answering the flow (what a
    // screen does by itself, such as a registration that ends elsewhere).
    std::function<void(platform::Injector&)> action;
    // A line of text instead of a button.
    bool textOnly = false;

    static StandInAnswer continueWith(std::string label,
                                      std::function<navigation::NavData(platform::Injector&)> data = nullptr) {
        StandInAnswer answer;
        answer.label = std::move(label);
        answer.data = data ? std::move(data) : [](platform::Injector&) { return navigation::NavData(); };
        return answer;
    }
    // A button that continues with this data.
    static StandInAnswer giving(std::string label, navigation::NavData data) {
        return continueWith(std::move(label), [data](platform::Injector&) { return data; });
    }
    static StandInAnswer goBack(std::string label = "navigateBack") {
        StandInAnswer answer;
        answer.label = std::move(label);
        answer.back = true;
        return answer;
    }
    static StandInAnswer act(std::string label, std::function<void(platform::Injector&)> action) {
        StandInAnswer answer;
        answer.label = std::move(label);
        answer.action = std::move(action);
        return answer;
    }
    static StandInAnswer text(std::string line) {
        StandInAnswer answer;
        answer.label = std::move(line);
        answer.textOnly = true;
        return answer;
    }
};

struct StandInSpec {
    std::vector<StandInAnswer> answers;
    bool frameless = false;
};

// The buttons and title of a stand-in, built into `column`.
::ui::view::ViewPtr buildStandInContent(mobile::ui::view::ViewInflater& inflater, const std::string& title,
                                        const StandInSpec& spec, navigation::NavViewController& screen,
                                        std::vector<platform::ScopedConnection>& clicks);

// A full stand-in. Subclasses that take what a flow hands them (through
// the screen's interface) give their buttons in answers(), called when the
// view is built. Shown nested (inside a section or an alert) it lies on a
// plain background, so that a screen pushed inside a section covers the one
// below.
class StandInScreenController : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(StandInScreenController, NavScreenController)
    StandInScreenController(platform::Injector& injector, StandInSpec spec = {})
        : NavScreenController(injector), spec_(std::move(spec)) {}

protected:
    std::optional<std::string> title() const override { return className(); }
    ::ui::view::ViewPtr createContentView() override;
    virtual std::vector<StandInAnswer> answers() { return spec_.answers; }
    // Builds the buttons again from answers() (data that came later).
    void refreshAnswers();

private:
    StandInSpec spec_;
    std::vector<platform::ScopedConnection> clicks_;
    std::shared_ptr<::ui::view::ViewContainer> holder_;
};

// Registers a stand-in class under the screen's name (a new one per screen).
template <class C>
void mapStandIn(platform::Injector& injector, const std::string& name) {
    injector.mapFactory<navigation::NavViewController>(
        [](platform::Injector& in) -> std::shared_ptr<navigation::NavViewController> { return std::make_shared<C>(in); },
        name);
}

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
