/*
 * Turns the languages XML of a service answer into Language objects and hands them to Stock,
 * together with the base address for their pictures. An answer without usable XML still replaces
 * the list, with an empty one.
 */
#include "mobile/module/retailers/SetLanguagesCommand.h"

#include <pugixml.hpp>

#include "common/util/logging/Log.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Language.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/stock/converters/StockObjectConverters.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using common::util::logging::Log;
using model::domain::Language;

namespace {
constexpr const char* kSetLanguagesCommandTag = "SetLanguagesCommand";

// A missing response and a result that is not text need no error path of their own: execute()
// treats them like XML that does not parse.
std::string xmlTextOf(const service::events::GenericServiceEvent& event) {
    if (!event.response || !event.response->result().isText()) return "";
    return event.response->result().asText();
}
}  // namespace

void SetLanguagesCommand::execute() {
    auto stock = injector().get<model::Stock>();
    const std::string text = xmlTextOf(eventAs<service::events::GenericServiceEvent>());
    pugi::xml_document document;
    pugi::xml_node root;
    // The root stays a null node unless the parse succeeds, so the one test below covers both
    // broken text and a document without a root.
    if (document.load_string(text.c_str())) root = document.document_element();
    if (!root) {
        stock->setLanguages(std::make_shared<const std::vector<std::shared_ptr<Language>>>());
        Log::e("Unable to parse languages XML", kSetLanguagesCommandTag);
        return;
    }
    auto languages = std::make_shared<std::vector<std::shared_ptr<Language>>>();
    service::stock::converters::ObjectToLanguage toLanguage;
    for (const auto& element : root.children()) {
        // Comments and text between the elements are children too and are skipped before the
        // converter sees them.
        if (element.type() != pugi::node_element) continue;
        if (auto language = std::dynamic_pointer_cast<Language>(toLanguage.convert(element)))
            languages->push_back(std::move(language));
    }
    const std::string imageDir = root.attribute("imageDir").as_string("");
    // The address is set before the languages, because setting those announces the update and a
    // listener may resolve flag pictures straight away.
    if (auto assets = injector().tryGet<util::AssetResolver>()) assets->setImageUrlHead(imageDir);
    stock->setLanguages(std::move(languages));
    Log::v("Image url head: " + imageDir, kSetLanguagesCommandTag);
}

}  // namespace mobile::module::retailers
