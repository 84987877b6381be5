/*
 * Sends the calls that need no retailer over two paths and turns their answers into bus events.
 * The retailer list and the code check go through callRest, which addresses the connection
 * directly; languages, translations and skins go through the inherited callMethod. Calls with
 * separate success and failure events use announce, while languages and translations share one
 * handler that picks the event from the response's fault. Languages also get a look inside the
 * reply, since an error can arrive there without a fault.
 */
#include "mobile/service/remote/GenericServiceImpl.h"

#include <memory>
#include <pugixml.hpp>

#include "common/util/types/Lax.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/RESTfulEndpoint.h"

namespace mobile::service::remote {

using events::GenericServiceEvent;
using platform::Value;

namespace {

// The text of the root's <error> child, "" when the text is no XML or has none.
std::string errorText(const Value& result) {
    // Each miss ends in the empty text: a missing root or child yields a null pugixml node, whose
    // text reads as "". So the caller needs only one emptiness check.
    if (!result.isText()) return "";
    pugi::xml_document doc;
    if (!doc.load_string(result.asText().c_str())) return "";
    return doc.document_element().child("error").text().get();
}

}  // namespace

// Bus and properties are kept as references, so both must outlive the service.
GenericServiceImpl::GenericServiceImpl(platform::EventDispatcher& bus, Connection& connection,
                                       const ServiceProperties& properties)
    : AbstractServiceImpl(connection, properties), bus_(bus), props_(properties) {}

// The handler keeps the pointer, not a copy of the text, so `type` must be a constant that
// outlives the call. The response is copied because the handler only borrows it, while the event
// shares ownership.
ResponseHandler GenericServiceImpl::announce(const char* type) {
    return [this, type](const Response& response) {
        bus_.dispatch<GenericServiceEvent>(type, std::make_shared<const Response>(response));
    };
}

Value GenericServiceImpl::suppliers() const {
    const auto ids = props_.supplierIds();
    // No ids and an empty list both give null, so the request goes out without the "suppliers"
    // variable rather than with an empty one.
    if (!ids || ids->empty()) return nullptr;
    return Value::object({{"suppliers", *ids}});
}

RequestTokenPtr GenericServiceImpl::callRest(const std::string& route, const char* success, const char* failure) {
    // This bypasses callMethod, so the handlers are tied to the service's life here; without
    // whileServing a late answer could reach a destroyed object through `this`.
    return connection_.callRESTfulService(route, whileServing(announce(success)), whileServing(announce(failure)),
                                          suppliers(), "GET", this);
}

RequestTokenPtr GenericServiceImpl::getRetailers() {
    static const RESTfulEndpoint retailers("/{applicationPlatformName}/generic_retailers");
    return callRest(retailers.route({props_.platformForServer()}), GenericServiceEvent::GET_RETAILERS_RESPONSE,
                    GenericServiceEvent::GET_RETAILERS_FAILURE);
}

RequestTokenPtr GenericServiceImpl::validateCode(const std::string& code) {
    static const RESTfulEndpoint storeCode("/{applicationPlatformName}/store_code/{mobileStoreCode}");
    return callRest(storeCode.route({props_.platformForServer(), code}), GenericServiceEvent::VALIDATE_RETAILER_RESPONSE,
                    GenericServiceEvent::VALIDATE_RETAILER_FAILURE);
}

RequestTokenPtr GenericServiceImpl::getLanguages() {
    // lifetime: callMethod binds both answers to this service's life
    auto onReply = [this](const Response& response) { onLanguages(response); };
    return callMethod("getGenericLanguagesXml", Value::array(), onReply, onReply, -1, PlatformInfo(), this);
}

void GenericServiceImpl::onLanguages(const Response& response) {
    if (!response.fault()) {
        // The call itself succeeded, but the reply may still carry an error. A root such as
        // <r><error>No access</error></r> becomes the failure "Error : No access".
        const std::string error = errorText(response.result());
        if (!error.empty()) {
            auto fault = std::make_shared<const ResponseFault>(ResponseError::UNKNOWN_ERROR(), "Error : " + error);
            bus_.dispatch<GenericServiceEvent>(
                GenericServiceEvent::GET_LANGUAGES_FAILURE,
                std::make_shared<const Response>(response.requestEndpoint(), response.requestToken(),
                                                 response.requestArguments(), Value(), fault));
            // Leaving here keeps it to one event per reply; going on would also announce the same
            // answer as a success.
            return;
        }
    }
    bus_.dispatch<GenericServiceEvent>(response.fault() ? GenericServiceEvent::GET_LANGUAGES_FAILURE
                                                        : GenericServiceEvent::GET_LANGUAGES_RESPONSE,
                                       std::make_shared<const Response>(response));
}

RequestTokenPtr GenericServiceImpl::getTranslations(int languageId) {
    // lifetime: callMethod binds both answers to this service's life
    auto onReply = [this](const Response& response) {
        // The event also names the language, read from the answer's own request arguments: a
        // request for 5 is announced with "5". Listeners can thus match a late answer to its
        // language. Index 0 relies on the id being the first argument sent below.
        bus_.dispatch<GenericServiceEvent>(response.fault() ? GenericServiceEvent::GET_LOCALIZATION_FAILURE
                                                            : GenericServiceEvent::GET_LOCALIZATION_RESPONSE,
                                           std::make_shared<const Response>(response),
                                           common::util::types::Lax::toString(response.requestArguments()[0]));
    };
    return callMethod("getGenericTranslations", Value::array({languageId}), onReply, onReply,
                      connection_.timeoutLong(), PlatformInfo(), this);
}

RequestTokenPtr GenericServiceImpl::getSkins(int userGroup) {
    return callMethod("getSkins", Value::array({userGroup}), announce(GenericServiceEvent::GET_SKINS_RESPONSE),
                      announce(GenericServiceEvent::GET_SKINS_FAILURE), -1, PlatformInfo(), this);
}

}  // namespace mobile::service::remote
