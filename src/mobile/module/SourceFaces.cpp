#include "mobile/module/SourceFaces.h"

#include <memory>

#include "mobile/model/events/AlbumFormEvent.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/retailers/RetailersCollaborators.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module {

namespace {

// The retailer module's registrations, as album sources of the manager.
class RetailerSources final : public retailers::SourceManager {
public:
    explicit RetailerSources(platform::Injector& injector) : manager_(injector.get<albumSource::SourceManager>()) {}
    void addAlbumSource(const retailers::AlbumSource& source) override {
        manager_->addAlbumSource(std::make_shared<model::transient::sources::AlbumSource>(
            source.id, source.nameLocale, source.active, source.isDevice, source.allowSelectAll,
            model::transient::sources::AlbumSourceIcon{source.icon.embeddedIcon, source.icon.embeddedIconIsImage}));
    }

private:
    std::shared_ptr<albumSource::SourceManager> manager_;
};

// The name typed in the new-album dialogue (the albums module's) is the
// one the account module gives the album the backend creates.
class KeepNewAlbumNameCommand : public platform::Command {
public:
    void execute() override {
        if (auto data = injector().tryGet<account::TransientAccountData>())
            data->newAlbumName = eventAs<model::events::AlbumFormEvent>().albumName;
    }
};

}  // namespace

void mapSourceFaces(platform::Injector& injector, platform::CommandMap& commands) {
    injector.mapSingletonOf<retailers::SourceManager, RetailerSources>();
    commands.mapEvent<KeepNewAlbumNameCommand, model::events::AlbumFormEvent>(
        model::events::AlbumFormEvent::NEW_ALBUM_FORM_SUBMISSION);
}

}  // namespace mobile::module
