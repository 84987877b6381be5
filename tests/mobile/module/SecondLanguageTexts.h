#pragma once

// The demo's second language against the English defaults: which of the
// texts on a stage are a key shown as it stands, or the English default of
// a key the demo's French dictionary does not translate.

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace mobile::module::language_test {

using Dictionary = std::map<std::string, std::string>;

inline Dictionary byKey(const nlohmann::json& pairs) {
    Dictionary texts;
    for (const auto& pair : pairs) texts[pair[0].get<std::string>()] = pair[1].get<std::string>();
    return texts;
}
// app/locale/default.json.
inline Dictionary englishDefaults() {
    std::ifstream file(std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json");
    return byKey(nlohmann::json::parse(file)["values"]);
}
// The French texts the demo backend serves for language 2.
inline Dictionary demoFrench() {
    std::ifstream file(std::string(BRISOLA_SOURCE_DIR) + "/demo/data/stock.json");
    return byKey(nlohmann::json::parse(file)["methods"]["getTranslation"]["data"]["2"]["data"]["values"]);
}

// The texts shown under `o`, visible ones only.
inline void textsUnder(const platform::DisplayObject& o, std::vector<std::string>& out) {
    if (!o.visible()) return;
    if (auto* field = dynamic_cast<const platform::TextField*>(&o))
        if (!field->text().empty()) out.push_back(field->text());
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) textsUnder(*c->getChildAt(i), out);
}

// Of `shown`, each raw key and each English default of a key without French.
inline std::vector<std::string> untranslated(const std::vector<std::string>& shown) {
    static const Dictionary english = englishDefaults();
    static const Dictionary french = demoFrench();
    std::multimap<std::string, std::string> keysOf;
    for (const auto& [key, value] : english) keysOf.emplace(value, key);
    static const std::regex rawKey("[a-z]+[A-Z][A-Za-z0-9]*");
    std::vector<std::string> missing;
    for (const auto& t : shown) {
        if (std::regex_match(t, rawKey)) missing.push_back("a key shown as it stands: " + t);
        auto [from, to] = keysOf.equal_range(t);
        bool translated = from == to;
        for (auto it = from; it != to; ++it) translated = translated || french.count(it->second) > 0;
        if (!translated) missing.push_back(from->second + " \"" + t + "\"");
    }
    return missing;
}

}  // namespace mobile::module::language_test
