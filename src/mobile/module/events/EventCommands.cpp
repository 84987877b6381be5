/*
 * Turns a typed event code into a backend request, and the backend's answer into albums of the
 * online source. DoEventsMappingCommand has to run first, as it ties the events to the commands.
 * After that requestEvent sets off AddEventCommand, and the answer comes back as a separate event
 * that runs AddEventAlbumsCommand. The proxy shows the wait and the outcome, but the commands also
 * run without one.
 */
#include "mobile/module/events/EventCommands.h"

#include "common/util/string/StringUtil.h"
#include "mobile/module/albumSource/AccountAlbums.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/events/EventsEditorController.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::events {

using service::events::AccountServiceResponseEvent;

bool requestEvent(platform::EventDispatcher& bus, std::string_view typed) {
    const std::string code = common::util::string::StringUtil::trim(typed);
    if (code.empty()) return false;
    bus.dispatch<EventsModuleEvent>(EventsModuleEvent::ADD_EVENT_REQUESTED, code);
    return true;
}

void AddEventCommand::execute() {
    // The wait goes up before the request, so an answer that comes during the call follows it.
    if (auto proxy = injector().tryGet<ui::dialogues::CommunicationProxy>()) proxy->wait("validatingEventCode");
    if (auto service = injector().tryGet<service::remote::AccountService>())
        service->addEvent(eventAs<EventsModuleEvent>().code);
}

void AddEventAlbumsCommand::execute() {
    auto& answer = eventAs<AccountServiceResponseEvent>();
    auto proxy = injector().tryGet<ui::dialogues::CommunicationProxy>();
    const auto alert = [&](const char* message, const char* title) {
        if (proxy) proxy->show(message, std::string(title));
    };
    if (answer.isErrorResponse()) {
        auto error = answer.error();
        // An error response without an error object counts as a general failure.
        const bool known = error && error->code() == service::remote::ResponseError::EVENT_ALREADY_EXISTS()->code();
        if (known) alert("eventAlreadyAddedMessage", "eventAlreadyAddedTitle");
        else alert("addEventErrorMessage", "addEventErrorTitle");
        dispatch<EventsModuleEvent>(EventsModuleEvent::ADD_EVENT_FAILED);
        return;
    }
    auto albums = albumSource::convertAccountAlbums(answer.result(), injector());
    // An event without albums still counts as completed, and the online source is left as it is.
    if (albums.empty()) {
        alert("emptyEventMessage", "addEventCompleteTitle");
        dispatch<EventsModuleEvent>(EventsModuleEvent::ADD_EVENT_COMPLETE);
        return;
    }
    if (auto online = injector().get<albumSource::SourceManager>()->onlineSource()) {
        // The new albums go first: [A, B] added to a source holding [C, D] gives [A, B, C, D].
        // Nothing here drops an album that is already held.
        auto list = albums;
        for (const auto& held : online->albums()) list.push_back(held);
        online->setAlbumsListSource(std::move(list), true);
    }
    alert("addEventCompleteMessage", "addEventCompleteTitle");
    // Sent after the list is replaced, because an open EventsEditorController refills from the
    // online source on this event.
    dispatch<EventsModuleEvent>(EventsModuleEvent::ADD_EVENT_COMPLETE);
}

void DoEventsMappingCommand::execute() {
    commandMap().mapEvent<AddEventCommand, EventsModuleEvent>(EventsModuleEvent::ADD_EVENT_REQUESTED);
    commandMap().mapEvent<AddEventAlbumsCommand, AccountServiceResponseEvent>(AccountServiceResponseEvent::ADD_EVENT_RESPONSE);
    injector().mapClass<EventsEditorController>();  // a new editor for every album list
}

}  // namespace mobile::module::events
