#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace mobile::module::cart {

// What the restore and the re-validation read of a stored project XML, as
// paths from its root `project` element. A missing value reads as 0.
class StoredProject {
public:
    explicit StoredProject(const std::string& projectXml);

    bool isParsed() const { return parsed_; }
    // description/items/item/local_image_id, in stored order.
    std::vector<int64_t> photoIds() const;
    // description/template/moduleType/value/prodId.
    int32_t productId() const;
    // Every prodId below description/template, the first one first (a print item).
    std::vector<int32_t> printProductIds() const;
    // The cover ("F") or the style ("L") chosen; 0 for any other family.
    int32_t optionId(const std::string& maincatCode) const;
    // description_1, description_2 and their locale keys under the product's value.
    std::string value(const char* name) const;
    // The design: the first `items` below the product's value for "L", the
    // first `module` anywhere for every other family; a copy, none when absent.
    std::shared_ptr<pugi::xml_document> design(const std::string& maincatCode) const;

private:
    pugi::xml_node productValue() const;
    pugi::xml_document doc_;
    bool parsed_ = false;
};

}  // namespace mobile::module::cart
