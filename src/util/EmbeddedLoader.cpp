/*
 * Turns an embedded resource into text, from memory or from the application folder, and parses XML
 * from that same text.
 */
#include "util/EmbeddedLoader.h"

#include <pugixml.hpp>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"

namespace util {

using common::util::io::FileUtil;

std::string EmbeddedLoader::loadString(const EmbeddedResource& resource) {
    if (!resource.isFile()) return std::string(resource.bytes());
    auto path = FileUtil::urlToNativePath("app:/" + resource.path());
    std::optional<std::string> text = path ? FileUtil::readUTFBytes(*path, std::nullopt) : std::nullopt;
    // Reached both when the path has no native form and when the read yields nothing.
    if (!text) {
        common::util::logging::Log::w("Missing embedded resource " + resource.path(), "EmbeddedLoader");
        return "";
    }
    return *text;
}

std::shared_ptr<pugi::xml_document> EmbeddedLoader::loadXML(const EmbeddedResource& resource) {
    std::string text = loadString(resource);
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer() copies the text, so the document stays valid after the local string is gone.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    if (!result || !doc->document_element()) return nullptr;
    return doc;
}

}  // namespace util
