#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::remote {
class ConnectionMonitor;
class Server;
}
namespace mobile::util {
class AssetResolver;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::debug {

// The overlay's view (layout "DebugLogOverlay", phone and tablet): the
// application's information, the coloured log and six plain-word buttons.
class DebugLogOverlay : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    std::shared_ptr<::ui::view::TextView> versionText;
    std::shared_ptr<::ui::view::TextView> logContent;
    mobile::ui::controls::ButtonPtr refreshButton;
    mobile::ui::controls::ButtonPtr copyButton;
    mobile::ui::controls::ButtonPtr closeButton;
    mobile::ui::controls::ButtonPtr sendViaButton;
    mobile::ui::controls::ButtonPtr saveButton;
    mobile::ui::controls::ButtonPtr copyDBButton;
};

// The hidden debug overlay, a dialogue without a title that the back key
// closes. While it is open the hidden square takes no taps.
// - The information: the version with its build and date, "Domain: " and the
//   backend host, "userGroupId: " and the user group with " Platform:" and
//   the platform's name.
// - The log: the last 250 lines in their levels' colours, scrolled to the
//   newest; "Refresh" reads it again.
// - "HTTP"/"HTTPS" names the scheme a tap switches the backend to (the
//   connection monitor's flag, in memory only).
// - "Save" writes the information and the plain log to "BRLog_<time>.txt",
//   "Copy DB" a consistent copy of the local database (without readable
//   passwords) to "BRDB_<time>.db", both in the documents folder (<time>:
//   the local date and time as fourteen digits; a second save in the same
//   second replaces the first), each reporting itself as a log line.
// - "SendVia" opens the log mail ("mailto:", the build's debugLogRecipients).
class DebugLogOverlayController : public mobile::ui::controller::OverlayViewController {
public:
    static constexpr const char* TAG = "DebugLogOverlayController";
    static constexpr const char* SAVE_TAG = "ConsolePanel";

    explicit DebugLogOverlayController(platform::Injector& injector);

    // The application information (three lines).
    std::string information() const;
    const std::shared_ptr<DebugLogOverlay>& overlay() const { return overlay_; }

    // How the mail address is opened (the platform's opener by default).
    static void setMailOpener(std::function<bool(const std::string&)> opener);

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void onDispose() override;

private:
    void refreshLog();
    void labelScheme();
    void switchScheme();
    void saveLog();
    void copyDatabase();
    void sendLog();
    std::filesystem::path documentsFile(const std::string& prefix, const std::string& extension) const;

    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::remote::Server> server_;
    std::shared_ptr<service::remote::ConnectionMonitor> connection_;
    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<DebugLogOverlay> overlay_;
    std::vector<platform::ScopedConnection> clicks_;
};

// Registers the overlay's view with the inflater's classes (once per run).
void defineDebugViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::debug
