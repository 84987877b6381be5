#pragma once

#include "project_designer/utils/XMLDoc.h"

#include "project_designer/utils/XMLNode.h"
#include <memory>
#include <string>


namespace project_designer::views::containers {

class TemplateVO;
using TemplateVOPtr = std::shared_ptr<const TemplateVO>;

// The design template a page came from.
class TemplateVO {
public:
    static constexpr const char* NODE_TAG_TEMPLATE = "design_template";
    static constexpr const char* NODE_TAG_TEMPLATE_ID = "design_template_id";
    static constexpr const char* NODE_TAG_TEMPLATE_NAME = "design_template_name";
    static constexpr const char* NODE_TAG_TEMPLATE_SUPPLIER = "design_template_supplier";

    TemplateVO(std::string id, std::string name, std::string supplier)
        : id_(std::move(id)), name_(std::move(name)), supplier_(std::move(supplier)) {}

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& supplier() const { return supplier_; }

    // Appends a "design_template" element to parent: id, name and supplier in
    // CDATA, or an empty element when there is no template.
    static utils::XMLNode toXML(utils::XMLNode parent, const TemplateVO* templateVO);
    static utils::XMLNode toXML(utils::XMLNode parent, const TemplateVOPtr& templateVO) {
        return toXML(parent, templateVO.get());
    }
    // Reads a "design_template" element; none when the id is missing or empty.
    static TemplateVOPtr fromXML(const utils::XMLSource& xml);

private:
    std::string id_;
    std::string name_;
    std::string supplier_;
};

}  // namespace project_designer::views::containers
