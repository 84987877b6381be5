/*
 * Wires the upload module together: events to commands, screen names to controllers, and the
 * queues in the upload service. Nothing is uploaded from here; the mapped commands do their work
 * when their events arrive. The application mode, read once, decides whether the stored uploads
 * are reloaded and whether the "online" queue exists, and the two go together.
 */
#include "mobile/module/upload/DoUploadMappingCommand.h"

#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/module/upload/AccountUploadCommands.h"
#include "mobile/module/upload/UploadQueueCommands.h"
#include "mobile/module/upload/view/KioskOrderUploadController.h"
#include "mobile/module/upload/view/UploadDestinationController.h"
#include "mobile/module/upload/view/UploadStatusController.h"
#include "mobile/module/upload/view/UploadsScreen.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::upload {

using controller::navDef::events::UploadQueueRequestEvent;
using service::local::ApplicationValues;
using service::media::ImageUploadEvent;
using service::media::UploadQueueName;

// The view classes go into a registry shared by the whole process, so the static flag lets them be
// defined once only. The screen mappings belong to the injector passed in and are made again on
// each call, which lets a second injector get its screens too.
void mapUploadScreens(platform::Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the menu's rows are the UI module's option rows
        defineUploadsViews(mobile::ui::view::ClassRegistry::shared());
        defineUploadStatusViews(mobile::ui::view::ClassRegistry::shared());
        defineUploadDestinationViews(mobile::ui::view::ClassRegistry::shared());
    }
    // Named explicitly because the class name, UploadsControllerImpl, is not the name the screen
    // is opened by.
    navigation::mapScreen<UploadsControllerImpl>(injector, "UploadsController");
    navigation::mapScreen<OnlineUploadsController>(injector);
    navigation::mapScreen<OrderUploadsController>(injector);
    navigation::mapScreen<KioskOrderUploadController>(injector);
    navigation::mapScreen<UploadDestinationController>(injector);
}

void DoUploadMappingCommand::execute() {
    auto& c = commandMap();
    // The four queue requests share one event class and differ only in their type. The retry
    // command sends a resume request itself, so it depends on the resume mapping.
    c.mapEvent<StartUploadQueueCommand, UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST);
    c.mapEvent<PauseUploadQueueCommand, UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_PAUSE_REQUEST);
    c.mapEvent<ResumeUploadQueueCommand, UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST);
    c.mapEvent<RetryUploadQueueCommand, UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RETRY_REQUEST);
    c.mapEvent<ScheduleQueueResetCommand, ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE);
    // Completion and cancellation share a command, because either way the stored record has served
    // its purpose. The command itself sorts out the events of other queues.
    c.mapEvent<FinaliseUploadCommand, ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE);
    c.mapEvent<FinaliseUploadCommand, ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_CANCELLED);
    const std::string mode = injector().get<service::local::ApplicationProperties>()->mode();
    using controller::navDef::events::AccountActionEvent;
    using service::local::LocalPersistenceEvent;
    c.mapEvent<SetupAccountUploadsCommand, AccountActionEvent>(AccountActionEvent::ACCOUNT_UPLOADS_REQUEST);
    // These two form a chain: saved albums start the load command, whose closing event starts the
    // queueing command. Mapping only one of them would leave the reload without effect.
    if (mode == ApplicationValues::MODE_STANDARD) {
        c.mapEvent<LoadPendingUploadsCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ALBUMS_SAVED);
        c.mapEvent<QueuePendingUploadsCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PENDING_UPLOADS_RETRIEVED);
    }
    mapUploadScreens(injector());
    // The queues come after the mappings, so an event raised from a queue finds its command in
    // place.
    auto uploads = injector().get<service::media::ImageUploadService>();
    // Only the third flag depends on the mode: it is true for MODE_BYOD_KIOSK and false otherwise.
    uploads->createUploadQueue(UploadQueueName::ORDER, true, false, mode == ApplicationValues::MODE_BYOD_KIOSK, true);
    // Created under the same condition as the reload mappings above, whose uploads are sent to
    // this queue; change the two together.
    if (mode == ApplicationValues::MODE_STANDARD) uploads->createUploadQueue(UploadQueueName::ONLINE, false, true, false, false);
}

}  // namespace mobile::module::upload
