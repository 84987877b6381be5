/*
 * Runs the screen where the user types a retailer code, and keeps its language button up to date.
 * Clicks become events or navigation steps, and the outcome of a code check comes back over the
 * event bus to continue the flow or show an alert. If the stock has no languages, enabling the
 * screen starts a download that is repeated through a timer after each failure. View activity
 * pauses and resumes that timer, disabling drops the pending retry, and disposal cuts the
 * remaining callbacks.
 */
#include "mobile/module/retailers/RetailerByCodeController.h"

#include <stdexcept>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/retailers/StockPictures.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/assets/AssetLibrary.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/Validator.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using model::events::RetailerSelectEvent;
using model::events::StockEvent;
using service::events::GenericServiceEvent;

RetailerByCodeController::RetailerByCodeController(platform::Injector& injector) : NavViewController(injector) {}

RetailerByCodeController::~RetailerByCodeController() = default;

::ui::view::ViewPtr RetailerByCodeController::loadView() {
    defineRetailerViews();
    screen_ = inflater->inflate<RetailerByCodeScreen>();
    if (!screen_) throw std::logic_error("The layout RetailerByCodeScreen does not make a RetailerByCodeScreen");
    if (screen_->logoView) {
        const auto logo = mobile::ui::assets::AssetLibrary::embeddedFile(mobile::ui::assets::AssetLibrary::DEFAULT_BRISOLA_LOGO);
        if (logo) screen_->logoView->load(logo->string());
    }
    if (screen_->languageButton) {
        // The button starts hidden without languages; updateLanguageButton() brings it back once
        // there is one to show.
        if (!stock || !stock->languages()) screen_->languageButton->setVisible(false);
        else updateLanguageButton(false);
    }
    if (screen_->codeInput) {
        screen_->codeInput->setLabel("genericRetailerCode");
        screen_->codeInput->init("code", std::make_shared<mobile::ui::input::BasicValidator>(
                                             "genericNeedRetailerCodeBeforeSubmit"));
    }
    return screen_;
}

void RetailerByCodeController::enableController() {
    connectButtons();
    auto& map = eventMap();
    map.mapListener(bus_, RetailerSelectEvent::RETAILER_CODE_VALIDATED, [this](platform::Event& e) {
        auto retailer = static_cast<RetailerSelectEvent&>(e).retailer();
        // The flow moves on only with a retailer, since continueWithData() without one is what the
        // search button uses to open the list.
        if (auto process = navProcess(); process && retailer) process->continueWithData(retailer);
    });
    map.mapListener(bus_, RetailerSelectEvent::RETAILER_CODE_VALIDATION_ERROR, [this](platform::Event&) {
        if (commProxy) commProxy->show("genericErrorValidatingCode", std::string("genericError"));
    });
    map.mapListener(bus_, RetailerSelectEvent::RETAILER_CODE_VALIDATION_INVALID_CODE, [this](platform::Event&) {
        if (commProxy) commProxy->show("genericInvalidCodeMessage", std::string("genericInvalidCode"));
    });
    // The localization has just been updated, so the button is refreshed with false and asks for
    // no further change.
    map.mapListener(bus_, StockEvent::STOCK_LOCALIZATION_UPDATED,
                    [this](platform::Event&) { updateLanguageButton(false); });
    if (!stock || !stock->languages()) downloadLanguages();
    else updateLanguageButton(false);
}

void RetailerByCodeController::connectButtons() {
    // Old connections go first, so enabling the screen again does not make one click run its
    // action twice.
    clicks_.clear();
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(screen_->codeEnterButton, [this] { submit(); });
    onClick(screen_->searchButton, [this] {
        if (auto process = navProcess()) process->continueWithData();
    });
    onClick(screen_->transferButton, [this] {
        if (navManager) navManager->presentProcess("BrisolaAirTransferProcess");
    });
    onClick(screen_->languageButton, [this] {
        if (navManager) navManager->presentProcess("ChangeLanguageProcess");
    });
}

void RetailerByCodeController::submit() {
    auto& field = screen_->codeInput;
    // Validation shows its own message under the field, so a rejected text ends here before the
    // wait panel appears.
    if (!field || !field->validate()) return;
    // The panel is shown before the event goes out, so an alert raised during the dispatch comes
    // after it and not before.
    if (commProxy) commProxy->wait("genericValidating");
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::VALIDATE_RETAILER, nullptr, field->text());
}

// --- the generic languages -------------------------------------------------------

void RetailerByCodeController::downloadLanguages() {
    // The tracker ties both subscriptions to lifetime_, which onDispose() expires.
    auto tracker = lifetime_.tracker();
    // Success is taken from the stock and not from the service's response, because
    // updateLanguageButton() reads the languages from there. Both subscriptions are in place
    // before the request is sent.
    languagesUpdated_ = bus_->subscribe(StockEvent::STOCK_LANGUAGES_UPDATED,
                                        [this](platform::Event&) { languagesArrived(); }, 0, tracker);
    languagesFailed_ = bus_->subscribe(GenericServiceEvent::GET_LANGUAGES_FAILURE,
                                       [this](platform::Event&) { languagesFailed(); }, 0, tracker);
    if (auto service = injector().tryGet<service::remote::GenericService>()) service->getLanguages();
}

void RetailerByCodeController::languagesArrived() {
    // Success and failure each drop both subscriptions, so one download has one outcome and a
    // retry subscribes anew.
    languagesUpdated_ = {};
    languagesFailed_ = {};
    updateLanguageButton(true);
}

void RetailerByCodeController::languagesFailed() {
    languagesUpdated_ = {};
    languagesFailed_ = {};
    if (!retry_) {
        // The first failure creates the timer with a delay of 10000 ms; later failures reuse it
        // and only change the delay.
        retry_ = std::make_unique<platform::Timer>(FIRST_RETRY_DELAY_MS, 1);
        retryTick_ = platform::ScopedConnection(retry_->tick.connect([this] {
            // The timer is made for a single tick, so it is reset before the next failure starts
            // it again. The pending flag is cleared before the download, because a failure
            // reported during that call sets it once more.
            retry_->reset();
            retryPending_ = false;
            downloadLanguages();
        }));
    } else {
        // From 10000 the delay goes to 15000, 20000 and 25000; the next sum, 30000, meets the
        // limit and puts it back to 10000.
        double delay = retry_->delay() + 5000;
        retry_->setDelay(delay >= 30000 ? FIRST_RETRY_DELAY_MS : delay);
    }
    // The flag is set even while the view is inactive; viewBecameActive() then starts the wait.
    retryPending_ = true;
    if (isViewActive()) retry_->start();
}

// --- the language button -----------------------------------------------------------

std::shared_ptr<model::domain::Language> RetailerByCodeController::languageToShow(bool& changeLocalization) const {
    auto language = stock->getLanguageById(appProperties ? appProperties->languageId() : -1);
    if (language) return language;
    changeLocalization = false;
    for (const auto& candidate : *stock->languages())
        if (candidate && candidate->nativeText == "English") return candidate;
    return nullptr;
}

void RetailerByCodeController::updateLanguageButton(bool changeLocalization) {
    if (!screen_ || !screen_->languageButton || !stock || !stock->languages() || stock->languages()->empty()) return;
    auto language = languageToShow(changeLocalization);
    if (!language) return;
    auto& button = screen_->languageButton;
    // Showing the button affects the layout of the code field, which is therefore invalidated, but
    // only when the button was hidden.
    if (!button->visible()) {
        button->setVisible(true);
        if (screen_->codeInput) screen_->codeInput->invalidateLayout();
    }
    // The comparison is by object, not by id. A language already shown stops here, so it neither
    // loads its flag again nor requests a localization change, even when changeLocalization is
    // true.
    if (language == shownLanguage_) return;
    shownLanguage_ = language;
    button->data = language;
    // The subscription is kept in a member so that onDispose() can drop it; a new language
    // replaces the earlier one.
    if (button->imageView) flagDownload_ = showStockPicture(injector(), *button->imageView, *language);
    if (changeLocalization)
        dispatch<service::stock::UpdateServiceRequestEvent>(
            service::stock::UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED,
            std::to_string(language->getRemoteId()));
}

// --- states --------------------------------------------------------------------------

void RetailerByCodeController::viewBecameActive() {
    if (screen_ && screen_->codeInput) screen_->codeInput->setInteractionEnabled(true);
    if (retry_ && retryPending_) retry_->start();
}

void RetailerByCodeController::viewBecameInactive() {
    if (screen_ && screen_->codeInput) screen_->codeInput->setInteractionEnabled(false);
    // Only the timer stops; retryPending_ stays set, so the retry starts again when the view
    // becomes active.
    if (retry_) retry_->stop();
}

// The pending retry and the running download's subscriptions are dropped, and enableController()
// downloads again if languages are still lacking. The timer object stays, so a later failure takes
// the branch that grows the delay.
void RetailerByCodeController::disableController() {
    if (retry_) retry_->reset();
    retryPending_ = false;
    languagesUpdated_ = {};
    languagesFailed_ = {};
    clicks_.clear();
}

void RetailerByCodeController::onDispose() {
    // Expiring the lifetime comes first, so the tracked listeners are cut off before the members
    // they use are torn down. The tick is disconnected before its timer is destroyed.
    lifetime_.expire();
    retryTick_.disconnect();
    retry_.reset();
    clicks_.clear();
    flagDownload_ = {};
}

}  // namespace mobile::module::retailers
