/*
 * Turns queue events into calls on the upload service and remembers a manual pause across them.
 * The pause is kept as a customer preference, one for "online" and one for the rest: pausing and
 * resuming write it, and starting reads it. Retrying resets the queue and then goes through the
 * resume command by way of its event. The last two commands react to the service's own events, one
 * after a failure and one when an upload is over.
 */
#include "mobile/module/upload/UploadQueueCommands.h"

#include <string>

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "platform/framework/Injector.h"

namespace mobile::module::upload {

using controller::navDef::events::CustomerPreferenceEvent;
using controller::navDef::events::UploadQueueRequestEvent;
using model::domain::CustomerPreference;
using service::media::ImageUploadEvent;
using service::media::ImageUploadService;
using service::media::UploadQueueName;

namespace {

// Any name other than ONLINE selects the order preference. Callers dereference the result without
// a test, so they rely on getting an object back.
std::shared_ptr<CustomerPreference> pausedPreference(platform::Injector& injector, const std::string& queue) {
    return injector.get<model::Account>()->getCustomerPreference(queue == UploadQueueName::ONLINE
                                                                     ? CustomerPreference::ONLINE_UPLOAD_MANUALLY_PAUSED
                                                                     : CustomerPreference::ORDER_UPLOAD_MANUALLY_PAUSED);
}

}  // namespace

void StartUploadQueueCommand::execute() {
    const auto& request = eventAs<UploadQueueRequestEvent>();
    // The preference is text, and only the exact value "true" counts as paused; an empty value or
    // "false" lets the queue start.
    const bool paused = pausedPreference(injector(), request.queueName)->preferenceValue == "true";
    // The images are handed over even while paused. Only the last argument changes, so adding
    // photos does not undo a pause the customer chose.
    injector().get<ImageUploadService>()->queueImageUploads(request.queueName, request.images, !paused);
}

void PauseUploadQueueCommand::execute() {
    const auto& queue = eventAs<UploadQueueRequestEvent>().queueName;
    injector().get<ImageUploadService>()->pauseUploading(queue);
    auto preference = pausedPreference(injector(), queue);
    // The service has been told already; this return only spares a second save when the pause is
    // stored.
    if (preference->preferenceValue == "true") return;
    preference->preferenceValue = "true";
    dispatch<CustomerPreferenceEvent>(CustomerPreferenceEvent::CUSTOMER_PREFERENCE_SAVE_REQUESTED, preference);
}

void ResumeUploadQueueCommand::execute() {
    const auto& queue = eventAs<UploadQueueRequestEvent>().queueName;
    injector().get<ImageUploadService>()->resumeUploading(queue);
    auto preference = pausedPreference(injector(), queue);
    // A preference holding neither "true" nor "false" passes this test, so the first resume stores
    // an explicit "false".
    if (preference->preferenceValue == "false") return;
    preference->preferenceValue = "false";
    dispatch<CustomerPreferenceEvent>(CustomerPreferenceEvent::CUSTOMER_PREFERENCE_SAVE_REQUESTED, preference);
}

void RetryUploadQueueCommand::execute() {
    const auto& queue = eventAs<UploadQueueRequestEvent>().queueName;
    injector().get<ImageUploadService>()->resetQueue(queue);
    // Sent as an event instead of calling resumeUploading() directly, so that
    // ResumeUploadQueueCommand also clears a stored pause. Otherwise the next start request would
    // still read "true" and hold the queue back.
    dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST, queue);
}

void ScheduleQueueResetCommand::execute() {
    const auto& failed = eventAs<ImageUploadEvent>();
    // A failure that names no queue is ignored, as there is nothing to reset.
    if (failed.queue) injector().get<ImageUploadService>()->scheduleQueueReset(*failed.queue, RESET_DELAY_SECONDS);
}

void FinaliseUploadCommand::execute() {
    const auto& done = eventAs<ImageUploadEvent>();
    // The optional is compared as a whole, so an event without a queue is turned away like one of
    // another queue. The tests after it guard the dereferences below.
    if (done.queue != std::optional<std::string>(UploadQueueName::ONLINE) || !done.upload || !done.upload->image()) return;
    injector().get<service::local::LocalPersistence>()->destroyPendingUploadsOfAlbumImage(*done.upload->image());
}

}  // namespace mobile::module::upload
