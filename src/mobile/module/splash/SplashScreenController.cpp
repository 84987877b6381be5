/*
 * Drives the splash view from application events. enableController() fills the view and
 * subscribes; every subscribed event then passes through onEvent(), which sends it to the status
 * line, the start of the download or the count of loaded kinds. Log lines take their own path
 * through onLog() and have priority on the status line. The subscriptions live in listened_ and
 * logEvents_, and disableController() ends them, because the handlers use screen_ without testing
 * it.
 */
#include "mobile/module/splash/SplashScreenController.h"

#include "common/util/logging/Log.h"
#include "common/util/logging/LogEvent.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/model/ModelConstants.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/splash/SplashScreen.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/assets/AssetLibrary.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Ease.h"
#include "util/system/Platform.h"

namespace mobile::module::splash {

using common::util::logging::Log;
using common::util::logging::LogEvent;
using model::events::StockEvent;

namespace {

constexpr const char* LOCAL_DATABASE_READY = "localDatabaseReady";
constexpr const char* SOFTWARE_INFO_RESOLVED = service::events::SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED;
constexpr const char* ALL_STOCK_DATA_LOADING = service::stock::RemoteDataEvent::ALL_STOCK_DATA_LOADING;

// The stock kinds whose announcements move the bar once a download runs.
constexpr const char* STOCK_KINDS[] = {StockEvent::STOCK_ASSETS_UPDATED,       StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
                                       StockEvent::STOCK_LANGUAGES_UPDATED,    StockEvent::STOCK_LOCALIZATION_UPDATED,
                                       StockEvent::STOCK_MAINCATS_UPDATED,     StockEvent::STOCK_COUNTRIES_UPDATED,
                                       StockEvent::STOCK_STATES_UPDATED};

}  // namespace

// The image master is optional: without one, checkLogo() finds no source and the logo stays as it
// is.
SplashScreenController::SplashScreenController(platform::Injector& injector)
    : NavViewController(injector), master_(injector.tryGet<mobile::ui::ImageMaster>()) {}

// The slide's getter and setter capture this, so the tween must be killed before the object goes
// away.
SplashScreenController::~SplashScreenController() { stopProgressAnimation(); }

void SplashScreenController::updateLogo(const std::optional<std::string>& localUrl) {
    service::local::SplashLogoCache::updateLogo(localUrl);
}

::ui::view::ViewPtr SplashScreenController::loadView() {
    screen_ = inflater->inflate<SplashScreen>();
    if (!screen_) throw std::logic_error("The splash screen's layout SplashScreen cannot be inflated");
    return screen_;
}

void SplashScreenController::enableController() {
    // Called for its effect: loadView() sets screen_, which the lines below use unchecked.
    view();
    showLogo();
    if (screen_->progressBar) screen_->progressBar->setVisible(false);
    if (screen_->platformView && appProperties)
        screen_->platformView->setText("v. " + appProperties->softwareVersion().toString() + " (" +
                                       std::string(appProperties->platform().name()) + ")");
    for (const char* type : {LOCAL_DATABASE_READY, SOFTWARE_INFO_RESOLVED, ALL_STOCK_DATA_LOADING}) listen(type);
    Log::setDispatchingLogEvents(true);
    logEvents_ = Log::dispatcher().subscribe(LogEvent::LOG, [this](platform::Event& e) {
        if (auto* line = dynamic_cast<LogEvent*>(&e)) onLog(*line);
    });
}

void SplashScreenController::showLogo() {
    auto& logo = screen_->splashLogo;
    if (!logo) return;
    if (appProperties && appProperties->doesAppNeedRetailer()) {
        logo->setImage(mobile::ui::assets::AssetLibrary::defaultBrisolaLogo());
        return;
    }
    if (appProperties && appProperties->isDataMode()) return;
    if (auto cached = service::local::SplashLogoCache::cachedLogoFile()) {
        // Remembered so that disableController() does not write the cache entry again for a logo
        // that came from it.
        cachedLogo_ = true;
        logo->load(cached->string());
    } else {
        // Nothing is cached yet, so checkLogo() gets its chance when the assets are announced.
        listen(StockEvent::STOCK_ASSETS_UPDATED);
    }
}

void SplashScreenController::listen(const char* type) {
    // A type can be requested twice, as the assets are by showLogo() and then by
    // downloadStarted(); the first subscription stays and each announcement is handled once.
    if (listened_.count(type)) return;
    listened_.emplace(type, eventDispatcher().subscribe(type, [this](platform::Event& e) { onEvent(e); }));
}

void SplashScreenController::stopListening(const char* type) { listened_.erase(type); }

void SplashScreenController::onEvent(platform::Event& event) {
    const std::string& type = event.type();
    if (type == SOFTWARE_INFO_RESOLVED) return showStatus("Software info resolved");
    if (type == LOCAL_DATABASE_READY) return showStatus("Local database ready");
    if (type == ALL_STOCK_DATA_LOADING) return downloadStarted();
    // A logo found ends the listening to assets: this announcement still counts, later ones do not.
    if (type == StockEvent::STOCK_ASSETS_UPDATED) checkLogo();
    kindLoaded();
}

void SplashScreenController::downloadStarted() {
    loadedKinds_ = 0;
    for (const char* type : STOCK_KINDS) {
        listen(type);
        ++expectedKinds_;
    }
    if (screen_->progressBar) screen_->progressBar->setVisible(true);
    // A second download start can find the first slide still running; it has to end before its
    // target is replaced.
    stopProgressAnimation();
    // The getter supplies the starting point, so the slide continues from the bar's present value.
    // From an empty bar it moves 0.07 a second and stands at 0.28 after 4 s.
    progressTarget_ = platform::PropertyTarget::single([this] { return progress(); },
                                                       [this](double value) { setProgress(value); });
    progressTween_ = platform::Tween::to(progressTarget_, ANIMATION_SECONDS,
                                         {{"value", ANIMATED_PROGRESS}, {"ease", platform::Easing(platform::Ease::linear)}});
    showStatus("Loading stock data");
}

void SplashScreenController::kindLoaded() {
    // Before a download starts, the assets announcement awaited for the logo also arrives here. It
    // must not move the bar, and the division below needs a count above zero.
    if (expectedKinds_ == 0) return;
    // A slide left running would keep writing its own values over the step set below.
    stopProgressAnimation();
    ++loadedKinds_;
    // In a first download the third of seven kinds gives 0.7 + 0.25 x 3 / 7, about 0.807.
    // Multiplying first keeps the sum in floating point; loadedKinds_ / expectedKinds_ alone would
    // be an integer division, giving 0 until the last kind.
    setProgress(ANIMATED_PROGRESS + KINDS_PROGRESS * loadedKinds_ / expectedKinds_);
}

void SplashScreenController::checkLogo() {
    auto source = master_ ? master_->getAssetSource(model::RetailerAssetNames::LOGO_SPLASH) : nullptr;
    // The subscription stays in place, so the next assets announcement tries again.
    if (!source) return;
    if (screen_->splashLogo) screen_->splashLogo->loadSource(source);
    stopListening(StockEvent::STOCK_ASSETS_UPDATED);
}

void SplashScreenController::showStatus(const std::string& text) {
    // errorShowing_ is not set back to false anywhere in this class, so after the first log line
    // the status texts stay off for the controller's remaining life.
    if (errorShowing_ || !screen_->statusView) return;
    screen_->statusView->setText(text);
}

void SplashScreenController::onLog(const LogEvent& event) {
    errorShowing_ = true;
    if (screen_->statusView) screen_->statusView->setText(std::string(event.level().name()) + ": " + event.line());
}

void SplashScreenController::disableController() {
    // The conditional yields a copy of the pointer, which the const reference keeps alive to the
    // end of the method; it is null when no view was loaded.
    const auto& logo = screen_ ? screen_->splashLogo : nullptr;
    // Only a newly loaded logo that has a local file is stored, ready for showLogo() to find at a
    // later start.
    if (!cachedLogo_ && logo && !logo->localUrl().empty()) updateLogo(logo->localUrl());
    Log::setDispatchingLogEvents(false);
    logEvents_.cancel();
    listened_.clear();
    stopProgressAnimation();
}

void SplashScreenController::onDispose() {
    // The tween goes first, since its callbacks work on the view released next.
    stopProgressAnimation();
    screen_.reset();
}

// Can be called with no slide running, and repeatedly: disabling, disposal and the destructor all
// do so. Dropping the target also frees the callbacks that hold this.
void SplashScreenController::stopProgressAnimation() {
    if (progressTween_) progressTween_->kill();
    progressTween_.reset();
    progressTarget_.reset();
}

// Reads 0 without a view or a bar, so a slide can still start when the layout has no progress bar.
double SplashScreenController::progress() const {
    return screen_ && screen_->progressBar ? screen_->progressBar->progress() : 0;
}

void SplashScreenController::setProgress(double value) {
    if (screen_ && screen_->progressBar) screen_->progressBar->setProgress(value);
}

}  // namespace mobile::module::splash
