/*
 * Starts the creation of an album from the submitted form and sets up the mappings this needs.
 * DoAlbumsMappingCommand has to run first, because it ties the form event to CreateAlbumCommand.
 */
#include "mobile/module/albums/AlbumCommands.h"

#include "mobile/model/events/AlbumFormEvent.h"
#include "mobile/model/transient/TransientAccountData.h"
#include "mobile/module/albums/NewAlbumOverlayController.h"
#include "mobile/service/remote/AccountService.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albums {

using model::events::AlbumFormEvent;

void CreateAlbumCommand::execute() {
    const std::string& name = eventAs<AlbumFormEvent>().albumName;
    // Stored before the service is called, so an answer handler finds the name already there. Both
    // lookups are optional: without a service nothing is requested.
    if (auto data = injector().tryGet<model::transient::TransientAccountData>()) data->newAlbumName = name;
    if (auto service = injector().tryGet<service::remote::AccountService>()) service->createAlbum(name);
}

void DoAlbumsMappingCommand::execute() {
    commandMap().mapEvent<CreateAlbumCommand, AlbumFormEvent>(AlbumFormEvent::NEW_ALBUM_FORM_SUBMISSION);
    // An existing mapping is kept, and with it a name already stored there.
    if (!injector().hasMapping<model::transient::TransientAccountData>())
        injector().mapSingleton<model::transient::TransientAccountData>();
    // By name for the upload destination screen, which opens it without building on this module.
    injector().mapClass<mobile::ui::controller::OverlayViewController, NewAlbumOverlayController>(
        "NewAlbumOverlayController");
}

}  // namespace mobile::module::albums
