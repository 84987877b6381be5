#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/model/transient/sources/EventAlbumSource.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::module::albumSource {
class SourceManager;
}

namespace mobile::module::selectMedia {

class ISelectMediaDestination;

// The rules of the picture-source list of the selection screen: which
// sources are listed (active ones; only the chosen one when the destination
// forbids a change; the event albums right after the account where events
// are allowed), and what a tap does (the source authorised, refreshed when
// stale, announced as the choice on success; the previous choice kept on a
// failure), with the chosen-source analytics and their follow-ups.
class AlbumSourceChoice {
public:
    using AlbumSourcePtr = model::transient::sources::AlbumSourcePtr;

    // The analytics of a chosen source: made and sent at the tap, with
    // follow-ups for an authorisation that did not pass at once.
    class Reports {
    public:
        virtual ~Reports() = default;
        virtual void chosen(const std::string& sourceId, int mode) = 0;
        virtual void authRequired() = 0;
        virtual void authResult(bool success) = 0;
    };

    AlbumSourceChoice(std::shared_ptr<albumSource::SourceManager> manager, bool eventsAllowed,
                      std::shared_ptr<Reports> reports = nullptr);

    // Builds the list, once, for the destination and mode given by the screen.
    void init(ISelectMediaDestination& destination, int mode);
    const std::vector<AlbumSourcePtr>& listed() const { return listed_; }
    const std::shared_ptr<model::transient::sources::EventAlbumSource>& eventsSource() const { return eventsSource_; }
    const AlbumSourcePtr& source() const { return source_; }
    // The row marked as chosen.
    const AlbumSourcePtr& marked() const { return marked_; }

    // The screen became active: the manager's choice is validated (no analytics).
    void enable();
    void tap(const AlbumSourcePtr& source);

    platform::Signal<const AlbumSourcePtr&>& selectionChanged() { return selectionChanged_; }

private:
    void validate();

    std::shared_ptr<albumSource::SourceManager> manager_;
    bool eventsAllowed_;
    std::shared_ptr<Reports> reports_;
    bool allowSourceChange_ = true;
    int mode_ = 0;
    std::vector<AlbumSourcePtr> listed_;
    std::shared_ptr<model::transient::sources::EventAlbumSource> eventsSource_;
    AlbumSourcePtr source_;
    AlbumSourcePtr marked_;
    bool reportPending_ = false;
    bool authRunning_ = false;
    platform::Signal<const AlbumSourcePtr&> selectionChanged_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::selectMedia
