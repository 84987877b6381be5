#pragma once

#include <memory>
#include <vector>

#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/retailers/RetailerViews.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::model::domain {
class Language;
}

namespace mobile::module::retailers {

// The retailer-code screen, the first a generic build shows (no navigation
// frame). Its flow (SelectRetailerProcess) gets continueWithData(retailer)
// for a validated code and continueWithData() from the search button (the
// retailer list); the language and transfer buttons present
// ChangeLanguageProcess and BrisolaAirTransferProcess over it.
//
// - A code blank after trimming shows "genericNeedRetailerCodeBeforeSubmit"
//   under the field and sends nothing; otherwise the wait panel
//   "genericValidating" shows and "validateRetailer" goes out with the text
//   as typed. A code that could not be checked and a rejected one are told
//   apart by their alerts; the screen and the typed code stay.
// - While the generic languages are unknown the language button is hidden
//   and, while enabled, they are downloaded; a failed download is retried
//   after 10, 15, 20, 25, 10, ... seconds (the delay grows by 5 s and goes
//   back to 10 s on reaching 30 s), the wait running only while the screen
//   is active and dropped when it is disabled.
// - The language button shows the stored language (or the default one for
//   none), else the language named "English"; languages that arrive switch
//   the texts to it, except to the "English" fallback.
class RetailerByCodeController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(RetailerByCodeController, NavViewController)
    explicit RetailerByCodeController(platform::Injector& injector);
    ~RetailerByCodeController() override;

    static constexpr double FIRST_RETRY_DELAY_MS = 10000;
    // The delay of the retry timer, 0 before the first failure.
    double retryDelay() const { return retry_ ? retry_->delay() : 0; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void onDispose() override;

private:
    void connectButtons();
    void submit();
    void downloadLanguages();
    void languagesArrived();
    void languagesFailed();
    void updateLanguageButton(bool changeLocalization);
    std::shared_ptr<model::domain::Language> languageToShow(bool& changeLocalization) const;

    std::shared_ptr<RetailerByCodeScreen> screen_;
    std::unique_ptr<platform::Timer> retry_;
    bool retryPending_ = false;
    std::shared_ptr<model::domain::Language> shownLanguage_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::ScopedConnection retryTick_;
    platform::Subscription languagesUpdated_, languagesFailed_;
    platform::Subscription flagDownload_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::retailers
