/*
 * Takes a picture source from the manager's selection or from a tap and puts it through
 * authorisation before listeners hear of it. Both enable() and tap() set source_ and then call
 * validate(), which asks the manager and, once granted, moves marked_ and emits the signal.
 * source_ is therefore the source being tried, ahead of marked_ while an answer to a tap is
 * outstanding. The flags reportPending_ and authRunning_ decide whether the reports hear of that
 * answer.
 */
#include "mobile/module/selectMedia/AlbumSourceChoice.h"

#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/analytics/events/MPMediaEvents.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"

namespace mobile::module::selectMedia {

using model::transient::sources::SourceIDs;

namespace {

// The application's reports: the chosen-source event kept for its follow-ups.
class MixpanelReports final : public AlbumSourceChoice::Reports {
public:
    void chosen(const std::string& sourceId, int mode) override {
        event_ = std::make_unique<analytics::events::MPImageSourceSelected>(sourceId, mode);
        event_->track();
    }
    void authRequired() override {
        if (event_) event_->trackAuthRequired();
    }
    void authResult(bool success) override {
        if (event_) event_->trackAuthResult(success);
    }

private:
    std::unique_ptr<analytics::events::MPImageSourceSelected> event_;
};

}  // namespace

AlbumSourceChoice::AlbumSourceChoice(std::shared_ptr<albumSource::SourceManager> manager, bool eventsAllowed,
                                     std::shared_ptr<Reports> reports)
    : manager_(std::move(manager)),
      eventsAllowed_(eventsAllowed),
      reports_(reports ? std::move(reports) : std::make_shared<MixpanelReports>()) {}

void AlbumSourceChoice::init(ISelectMediaDestination& destination, int mode) {
    allowSourceChange_ = destination.allowSourceChange();
    mode_ = mode;
    listed_.clear();
    for (const auto& s : manager_->albumSources()) {
        if (!s->active() || (!allowSourceChange_ && s != manager_->selectedSource())) continue;
        listed_.push_back(s);
        // Active sources A, ONLINE and B give the list A, ONLINE, events, B. The events source is
        // built from the account's source even where events are not allowed; it is then just left
        // out of the list.
        if (s->id() != SourceIDs::ONLINE) continue;
        eventsSource_ = std::make_shared<model::transient::sources::EventAlbumSource>(s);
        if (eventsAllowed_) listed_.push_back(eventsSource_);
    }
}

void AlbumSourceChoice::enable() {
    if (!manager_->selectedSource()) return;
    source_ = manager_->selectedSource();
    marked_ = source_;
    validate();
}

void AlbumSourceChoice::tap(const AlbumSourcePtr& tapped) {
    // The comparison is with source_, not marked_, so a second tap on a source still waiting for
    // its authorisation asks nothing again.
    if (!tapped || tapped == source_) return;
    source_ = tapped;
    reportPending_ = false;
    if (allowSourceChange_) {
        reports_->chosen(tapped->id(), mode_);
        reportPending_ = true;
    }
    validate();
}

void AlbumSourceChoice::validate() {
    authRunning_ = false;
    const AlbumSourcePtr asked = source_;
    auto tracker = life_.tracker();
    // Shared with the callback, which may run inside requestAuth() or long after validate() has
    // returned.
    auto answered = std::make_shared<bool>(false);
    manager_->requestAuth(asked->id(), [this, tracker, asked, answered](bool success) {
        // Tested before any member is touched, since a late answer may find this object gone.
        if (tracker.expired()) return;
        *answered = true;
        // An answer given at once finds authRunning_ still false, so no result is reported for it.
        if (authRunning_ && reportPending_) reports_->authResult(success);
        authRunning_ = false;
        reportPending_ = false;
        if (!success) {
            // marked_ has not moved yet, so only source_ has to go back.
            source_ = manager_->selectedSource();
            return;
        }
        if (asked->refreshRequired()) manager_->refreshSource(asked);
        marked_ = asked;
        selectionChanged_.emit(asked);
    });
    // The answer did not come at once: the source needs an authorisation.
    if (!*answered && reportPending_) {
        authRunning_ = true;
        reports_->authRequired();
    }
}

}  // namespace mobile::module::selectMedia
