#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/Signal.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::controls {
class Button;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::settings {

// The application-update section's view: the panel telling that the
// application is up to date, and the button leading to the newer version.
class ApplicationUpdateContent : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::ViewContainer> noUpdatesPanel;
    std::shared_ptr<mobile::ui::controls::Button> updateButton;
};

// The application-update section (title "applicationUpdatesScreen" on a
// phone). Whether the backend serves a later version is read once, when the
// view is made: without one only the no-updates panel shows; with one only
// the button, labelled with that version where it is known. A tap asks for
// the upgrade ("softwareUpdateRequested": the store page opens and the
// application asks to shut down); on iOS the alert "launchingTheAppStore"
// follows.
class ApplicationUpdateController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(ApplicationUpdateController, NavScreenController)
    explicit ApplicationUpdateController(platform::Injector& injector);

    std::optional<std::string> titleLocale() const override { return std::string("applicationUpdatesScreen"); }
    const std::shared_ptr<ApplicationUpdateContent>& updateContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;

private:
    void upgrade();

    std::shared_ptr<ApplicationUpdateContent> content_;
    platform::ScopedConnection tap_;
};

void defineApplicationUpdateViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
