#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "platform/core/Lifetime.h"

namespace ui::animation {
class UIAnimation;
}

namespace mobile::module::ui {

// A full screen with a menu of sections whose choice goes to the flow as
// continueWithData(section key). Where the content has a section container
// (the tablet layouts) the flow shows the chosen section's screen inside it
// (setSectionContent) and can push and pop further screens inside the
// section, each sliding 0.35 s from or to the right under the engine's
// transition lock; without one (the phones) the flow pushes each section's
// screen as a screen of its own. Section screens are nested children: they
// follow this screen's enabled and active states and go with it.
//
//   void onNavControllerCreated(NavViewController& c, bool) override {
//       if (auto* sections = dynamic_cast<MultiSectionController*>(&c))
//           sections->init("accountDetails", "CustomerDetailsController");
//   }
//   ... continueWithData(key): sections->hasSectionSupport() ? setSectionContent(...) : push(...)
//
// Rules:
// - init comes before the view is built (else "Content already created,
//   can't init"); a screen re-created by back navigation starts again on its
//   initial section with an empty section stack.
// - Programming errors of flows throw std::logic_error and change nothing:
//   "No support for adding section content controller." (no section
//   container), "No section selected, can't set content.", "No section
//   selected, push content.".
// - topController() is the screen on top inside this one: the newest screen
//   pushed in the section, else the section's screen, else this screen.
// - A screen disposed during a section slide ends the slide and releases its
//   transition lock.
class MultiSectionController : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(MultiSectionController, NavScreenController)
    using OnCreated = std::function<void(navigation::NavViewController&)>;
    static constexpr double SLIDE_DURATION = 0.35;

    explicit MultiSectionController(platform::Injector& injector) : NavScreenController(injector, true) {}
    ~MultiSectionController() override;

    void init(std::string selectedSection, navigation::ControllerClass controllerClass);
    bool hasSectionSupport() const { return content_ && content_->sectionContainer; }
    std::shared_ptr<navigation::NavViewController> topController();
    const std::optional<std::string>& currentSectionKey() const { return currentKey_; }
    const std::shared_ptr<MultiSectionContent>& content() const { return content_; }
    bool isSliding() const { return static_cast<bool>(slide_); }

    void setSectionContent(const navigation::ControllerClass& controllerClass, const OnCreated& onCreated = nullptr);
    void push(const navigation::ControllerClass& controllerClass, const OnCreated& onCreated = nullptr);
    bool pop();
    // Puts the menu's selection back on the current section, telling nobody.
    void cancelSectionSelection();
    void childRequestedNavigateBack(navigation::NavViewController& child) override;

protected:
    virtual std::shared_ptr<MultiSectionContent> createMultiSectionContent() = 0;
    ::ui::view::ViewPtr createContentView() final;
    void onDispose() override;

private:
    using NavViewControllerPtr = std::shared_ptr<navigation::NavViewController>;

    NavViewControllerPtr createSectionScreen(const navigation::ControllerClass& controllerClass,
                                             const OnCreated& onCreated);
    void takeDown(const NavViewControllerPtr& screen);
    void showBackButtonIfFlowCanGoBack();
    void showBackButton(bool visible);
    void startSlide(const NavViewControllerPtr& screen, bool in);
    void endSlide();
    void stopSlide();

    std::string initialKey_;
    std::optional<navigation::ControllerClass> initialClass_;
    std::optional<std::string> currentKey_;
    NavViewControllerPtr sectionController_;
    std::vector<NavViewControllerPtr> sectionStack_;
    NavViewControllerPtr sectionTop_;
    std::shared_ptr<MultiSectionContent> content_;
    std::shared_ptr<::ui::animation::UIAnimation> slide_;
    platform::ScopedConnection menuChanges_;
    platform::ScopedConnection firstRender_;
    bool locked_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
