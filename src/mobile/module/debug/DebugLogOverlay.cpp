/*
 * Fills a freshly inflated overlay view and carries out what its buttons ask for. loadView() sets
 * the texts and connects the clicks, and onDispose() undoes both and gives the hidden square its
 * taps back. The log is read anew from Log::lines() for every display, save and mail, so none of
 * them works on a stored copy. Saving and copying the database report through the log and then
 * refresh it, which is how their result reaches the screen. The services are optional: each use
 * tests for a missing one and falls back to an empty or default value.
 */
#include "mobile/module/debug/DebugLogOverlay.h"

#include <limits>

#include "common/util/date/Date.h"
#include "common/util/date/DateUtil.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/module/debug/DatabaseCopy.h"
#include "mobile/module/debug/DebugLogButton.h"
#include "mobile/module/debug/DebugLogText.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/Server.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "platform/web/UrlOpener.h"

namespace mobile::module::debug {

using common::util::logging::Log;
using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

namespace {
// A static inside the function is built on the first call, so an opener can be set at any point of
// start-up. While it is empty, sendLog() uses the platform's opener.
std::function<bool(const std::string&)>& mailOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// "https://host:port/path" -> "host:port".
std::string hostOf(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = url.find('/', start);
    // Without a "/" after the host the count is npos, which takes the rest of the string.
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A button or its label view may be null when the layout does not supply it; the text is then
// dropped without an error.
void label(const mobile::ui::controls::ButtonPtr& button, const std::string& text) {
    if (button && button->labelView) button->labelView->setText(text);
}
}  // namespace

// Passing an empty function brings back the platform's opener, because sendLog() tests the stored
// one before calling it.
void DebugLogOverlayController::setMailOpener(std::function<bool(const std::string&)> opener) {
    mailOpener() = std::move(opener);
}

DebugLogOverlayController::DebugLogOverlayController(platform::Injector& injector)
    : OverlayViewController(injector),
      properties_(injector.tryGet<service::local::ApplicationProperties>()),
      server_(injector.tryGet<service::remote::Server>()),
      connection_(injector.tryGet<service::remote::ConnectionMonitor>()),
      resolver_(injector.tryGet<util::AssetResolver>()) {}

// The labels stay even when a service is missing: the version, host and platform are then empty
// and the user group reads "0". The same text heads the saved file and the mail body.
std::string DebugLogOverlayController::information() const {
    const std::string version = properties_ ? properties_->getSoftwareVersionInclCompilationDate() : std::string();
    const std::string host = server_ ? hostOf(server_->remotingUrl()) : std::string();
    const std::string group = properties_ ? std::to_string(properties_->userGroupId()) : std::string("0");
    const std::string platform = properties_ ? std::string(properties_->platform().name()) : std::string();
    return version + "\nDomain: " + host + "\nuserGroupId: " + group + " Platform:" + platform;
}

::ui::view::ViewPtr DebugLogOverlayController::loadView() {
    // Paired with setDisabled(false) in onDispose(); between the two, a double tap cannot open a
    // second overlay on top of this one.
    DebugLogButton::logButton().setDisabled(true);
    overlay_ = inflater->inflate<DebugLogOverlay>();
    // Only the view itself is required. Its children may be null, which is why the code below
    // tests each one before use.
    if (!overlay_) throw std::logic_error("The debug overlay's layout DebugLogOverlay cannot be inflated");
    if (overlay_->versionText) overlay_->versionText->setText(information());
    refreshLog();
    label(overlay_->refreshButton, "Refresh");
    label(overlay_->closeButton, "Close");
    label(overlay_->sendViaButton, "SendVia");
    label(overlay_->saveButton, "Save");
    label(overlay_->copyDBButton, "Copy DB");
    labelScheme();
    // The actions capture this, so their connections must not outlive the controller. They are
    // kept in clicks_, which onDispose() empties.
    auto on = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    on(overlay_->refreshButton, [this] { refreshLog(); });
    // copyButton is the scheme switch, not a copy action; its label comes from labelScheme()
    // instead of a fixed word.
    on(overlay_->copyButton, [this] { switchScheme(); });
    on(overlay_->closeButton, [this] { dismiss(); });
    on(overlay_->sendViaButton, [this] { sendLog(); });
    on(overlay_->saveButton, [this] { saveLog(); });
    on(overlay_->copyDBButton, [this] { copyDatabase(); });
    return overlay_;
}

void DebugLogOverlayController::refreshLog() {
    // Saving and copying also end here, so the call has to be harmless when the overlay or its log
    // field is absent.
    if (!overlay_ || !overlay_->logContent) return;
    overlay_->logContent->setHtmlText(DebugLogText::html(Log::lines()));
    // The newest line in view: the largest position, applied once rendered.
    overlay_->logContent->scrollTo(std::numeric_limits<int>::max());
}

// The label names the scheme a tap leads to, not the current one: on HTTPS it reads "HTTP".
// Without a connection monitor it reads "HTTPS".
void DebugLogOverlayController::labelScheme() {
    if (overlay_) label(overlay_->copyButton, connection_ && connection_->isHttps() ? "HTTP" : "HTTPS");
}

// The flag is changed before the label is written, since labelScheme() reads it back from the
// monitor.
void DebugLogOverlayController::switchScheme() {
    if (connection_) connection_->setHttpsStatus(!connection_->isHttps());
    labelScheme();
}

// Only forms the path and creates nothing on disk, so both callers create the parent folder before
// they write.
std::filesystem::path DebugLogOverlayController::documentsFile(const std::string& prefix,
                                                               const std::string& extension) const {
    const auto stamp = common::util::date::DateUtil::dateToString(common::util::date::Date::now(), false);
    return platform::Folders::documents() / (prefix + stamp + extension);
}

void DebugLogOverlayController::saveLog() {
    const auto file = documentsFile("BRLog_", ".txt");
    // The text is taken before the outcome is logged, so the file does not contain its own "Log
    // saved" line.
    const std::string text = information() + "\n\n" + DebugLogText::plain(Log::lines());
    std::error_code ignored;
    // With an error code the call does not throw; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (common::util::io::FileUtil::writeUTFBytes(file, text)) {
        Log::d("Log saved, location: " + file.string(), SAVE_TAG);
    } else {
        // A failed write may leave part of a file behind, which must not pass for a saved log.
        // Removing a file that was never created is no error here.
        std::filesystem::remove(file, ignored);
        Log::d("Unable to save log", SAVE_TAG);
    }
    refreshLog();
}

void DebugLogOverlayController::copyDatabase() {
    const auto file = documentsFile("BRDB_", ".db");
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Without a resolver the source path is empty and still goes to the copy, whose returned
    // message decides what is logged.
    const auto database = resolver_ ? resolver_->localDatabaseFile() : std::filesystem::path();
    // A returned value is the error message and means failure; an empty optional means the copy
    // was made.
    if (auto error = DatabaseCopy::copy(database, file)) Log::w("Unable to copy DB. message=" + *error, TAG);
    else Log::d("DB copied, location:" + file.string(), TAG);
    refreshLog();
}

void DebugLogOverlayController::sendLog() {
    // Without configured recipients the address starts "mailto:?subject=", leaving the recipient
    // to be filled in.
    const std::string recipients = properties_ ? properties_->debugLogRecipients().value_or("") : std::string();
    const auto address = DebugLogText::mailAddress(recipients, information(), DebugLogText::plain(Log::lines()));
    if (mailOpener()) mailOpener()(address);
    else platform::UrlOpener::open(address);
}

// The clicks are disconnected before the view is released, so no button action runs on a
// controller that is being taken down. The base class is called last, after this class has let go
// of its own state.
void DebugLogOverlayController::onDispose() {
    clicks_.clear();
    overlay_.reset();
    DebugLogButton::logButton().setDisabled(false);
    OverlayViewController::onDispose();
}

// A new child of DebugLogOverlay needs a property here as well as its label and click in
// loadView(). Since loadView() skips null children silently, a forgotten property raises no error
// there.
void defineDebugViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<DebugLogOverlay>("DebugLogOverlay", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<DebugLogOverlay>(l, s);
                                 })
        .property("versionText", childProperty(&DebugLogOverlay::versionText))
        .property("logContent", childProperty(&DebugLogOverlay::logContent))
        .property("refreshButton", childProperty(&DebugLogOverlay::refreshButton))
        .property("copyButton", childProperty(&DebugLogOverlay::copyButton))
        .property("closeButton", childProperty(&DebugLogOverlay::closeButton))
        .property("sendViaButton", childProperty(&DebugLogOverlay::sendViaButton))
        .property("saveButton", childProperty(&DebugLogOverlay::saveButton))
        .property("copyDBButton", childProperty(&DebugLogOverlay::copyDBButton));
}

}  // namespace mobile::module::debug
