/*
 * Reads a saved project's XML through fixed element paths and turns the texts into numbers, lists
 * and strings. The constructor parses once into doc_, and each reader walks that tree again
 * without changing it. Missing elements travel as null nodes down to the end of a path, so an
 * absent branch gives 0, an empty string or an empty list rather than an error.
 */
#include "mobile/module/cart/StoredProject.h"

#include <cstdlib>

namespace mobile::module::cart {

namespace {

// The digits are read in base 10 up to the first other character, so text without leading digits
// gives 0, the same as a missing node.
int64_t integerOf(const pugi::xml_node& node) {
    if (!node) return 0;
    return std::strtoll(node.child_value(), nullptr, 10);
}

// Searches depth first through all levels below the node, so the first match in document order
// wins.
pugi::xml_node firstNamed(const pugi::xml_node& under, const char* name) {
    return under.find_node([name](const pugi::xml_node& n) { return std::string(n.name()) == name; });
}

}  // namespace

StoredProject::StoredProject(const std::string& projectXml) {
    parsed_ = static_cast<bool>(doc_.load_string(projectXml.c_str())) && doc_.child("project");
}

pugi::xml_node StoredProject::productValue() const {
    return doc_.child("project").child("description").child("template").child("moduleType").child("value");
}

std::vector<int64_t> StoredProject::photoIds() const {
    std::vector<int64_t> ids;
    for (auto item : doc_.child("project").child("description").child("items").children("item"))
        ids.push_back(integerOf(item.child("local_image_id")));
    return ids;
}

int32_t StoredProject::productId() const { return static_cast<int32_t>(integerOf(productValue().child("prodId"))); }

std::vector<int32_t> StoredProject::printProductIds() const {
    std::vector<int32_t> ids;
    auto root = doc_.child("project").child("description").child("template");
    // The leading dot keeps the XPath search below the template element; ids found twice stay
    // twice.
    for (auto node : root.select_nodes(".//prodId")) ids.push_back(static_cast<int32_t>(integerOf(node.node())));
    return ids;
}

int32_t StoredProject::optionId(const std::string& maincatCode) const {
    if (maincatCode == "F") {
        auto value = doc_.child("project").child("description").child("template").child("coverType").child("value");
        return static_cast<int32_t>(integerOf(value.child("coverProdId")));
    }
    if (maincatCode == "L") return static_cast<int32_t>(integerOf(productValue().child("styleId")));
    return 0;
}

std::string StoredProject::value(const char* name) const { return productValue().child(name).child_value(); }

std::shared_ptr<pugi::xml_document> StoredProject::design(const std::string& maincatCode) const {
    pugi::xml_node element = maincatCode == "L" ? productValue().child("items") : firstNamed(doc_, "module");
    if (!element) return nullptr;
    // The element is copied into a document of its own, so the result stays usable after this
    // object and its doc_ are gone.
    auto copy = std::make_shared<pugi::xml_document>();
    copy->append_copy(element);
    return copy;
}

}  // namespace mobile::module::cart
