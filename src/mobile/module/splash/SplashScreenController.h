#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mobile/module/navigation/NavViewController.h"
#include "platform/core/EventDispatcher.h"
#include "platform/tween/PropertyTarget.h"
#include "platform/tween/Tween.h"

namespace common::util::logging {
class LogEvent;
}
namespace mobile::ui {
class ImageMaster;
}

namespace mobile::module::splash {

class SplashScreen;

// The splash screen, in front of the application while start-up runs (a
// screen without navigation bar, pushed by the splash flow and replaced when
// start-up makes the first flow current).
//
// Logo: the product's default logo while a generic build has no retailer;
// otherwise (not in the data-build run) the cached logo file when the cache
// names one that exists, else the retailer's "LOGO_SPLASH" asset once
// "stockAssetsUpdated" brings it. The file of a logo that did not come from
// the cache is cached when the screen is disabled.
//
// Status line: "Software info resolved", "Local database ready", "Loading
// stock data" as those phases pass. On a debugging runtime (a development
// build) a logged WARN or ERROR line takes it ("WARN: text"); later warnings
// replace that one, status texts no longer show. A customer's runtime keeps
// those lines in the log only: they are written for developers (server
// calls, addresses, faults), and the status words stay. While enabled the
// logger publishes those lines.
//
// Progress (only once a full stock download starts, "allStockDataLoading"):
// the bar shows and slides linearly from where it is to 0.7 over 10 s; each
// of the seven stock kinds announced after that stops the slide and sets
// 0.7 + 0.25 x loaded / expected, expected growing by seven per download
// start, so the bar ends at 0.95.
class SplashScreenController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(SplashScreenController, NavViewController)
    static constexpr const char* TAG = "SplashScreenController";
    static constexpr double ANIMATED_PROGRESS = 0.7;
    static constexpr double ANIMATION_SECONDS = 10;
    static constexpr double KINDS_PROGRESS = 0.25;
    static constexpr int KINDS_PER_DOWNLOAD = 7;

    explicit SplashScreenController(platform::Injector& injector);
    ~SplashScreenController() override;

    // Writes the logo cache's entry (none clears it) and flushes it at once.
    static void updateLogo(const std::optional<std::string>& localUrl);

    bool isLogoFromCache() const { return cachedLogo_; }
    bool isErrorShowing() const { return errorShowing_; }
    int loadedKinds() const { return loadedKinds_; }
    int expectedKinds() const { return expectedKinds_; }
    bool isAnimatingProgress() const { return progressTween_ && !progressTween_->completed() && !progressTween_->killed(); }
    const std::shared_ptr<SplashScreen>& screen() const { return screen_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void showLogo();
    void listen(const char* type);
    void stopListening(const char* type);
    void onEvent(platform::Event& event);
    void downloadStarted();
    void kindLoaded();
    void checkLogo();
    void showStatus(const std::string& text);
    void onLog(const common::util::logging::LogEvent& event);
    void stopProgressAnimation();
    void setProgress(double value);
    double progress() const;

    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<SplashScreen> screen_;
    bool cachedLogo_ = false;
    bool errorShowing_ = false;
    int loadedKinds_ = 0;
    int expectedKinds_ = 0;
    std::map<std::string, platform::Subscription> listened_;
    platform::Subscription logEvents_;
    std::shared_ptr<platform::PropertyTarget> progressTarget_;
    platform::TweenPtr progressTween_;
};

}  // namespace mobile::module::splash
