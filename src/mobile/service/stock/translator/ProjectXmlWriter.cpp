/*
 * Turns a cart item into the XML text of its project, in a stored form or an order form chosen by
 * one flag. write lets build fill a pugixml document and then serialises it. build checks the
 * module XML, gathers what the helpers share in one Writing value, and fills the description in
 * order: template, photo list, module. The order form then adds paper types and completes photo
 * references and print types on the module already placed in the output, so those steps come last.
 * Validation failures leave as OrderValidationError before any text is returned.
 */
#include "mobile/service/stock/translator/ProjectXmlWriter.h"

#include <pugixml.hpp>

#include <sstream>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/service/stock/translator/ProjectXmlParts.h"

namespace mobile::service::stock::translator {

namespace d = mobile::model::domain;
namespace tr = mobile::model::transient;
using namespace project_xml;

namespace {

// Null both when the item has no additional object and when that object is of another type, so
// callers test the result. The pointer is borrowed from the item.
const d::FairyStyle* styleOf(const model::transient::CartItem& item) {
    return dynamic_cast<const d::FairyStyle*>(item.additionalObj.get());
}

// The last quantity entry of the product; 1002 without one.
model::transient::ProductQuantity quantityOf(const std::vector<model::transient::ProductQuantity>& quantities, int32_t productRemoteId) {
    // Walking backwards lets the later of two entries win: for product 7 with quantities 1 and
    // then 3, the entry with 3 is returned.
    for (auto it = quantities.rbegin(); it != quantities.rend(); ++it)
        if (it->productRemoteId == productRemoteId) return *it;
    throw OrderValidationError(OrderValidationError::MISSING_PRODUCT_QUANTITY);
}

}  // namespace

std::pair<std::string, std::string> ProjectXmlWriter::orderNames(const std::string& maincat) {
    static const std::vector<std::tuple<const char*, const char*, const char*>> names = {
        {"C", "Canvases", "CanvasOrder"},    {"D", "Digital Prints", "DigitalPrintsOrder"},
        {"G", "Gifts", "GiftOrder"},         {"Y", "Posters", "PosterOrder"},
        {"F", "Photo Book", "PhotoBookOrder"}, {"L", "Fairy", "FairyOrder"},
        {"Q", "Cards", "CardOrder"},         {"S", "Calendar", "CalendarOrder"},
    };
    // Codes are compared whole and in their exact case: "F" gives "Photo Book" and
    // "PhotoBookOrder", while "f" falls through to the empty pair.
    for (const auto& [code, name, cls] : names)
        if (maincat == code) return {name, cls};
    return {"", ""};
}

std::string ProjectXmlWriter::write(const model::transient::CartItem& item, bool isOrderXML) const {
    pugi::xml_document doc;
    build(doc, item, isOrderXML);
    std::ostringstream out;
    // pugixml writes a declaration of its own for a document that has none, unless
    // format_no_declaration is set.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Appends to the given document without clearing it, so it has to come in empty if "project" is to
// be its one root.
void ProjectXmlWriter::build(pugi::xml_document& out, const model::transient::CartItem& item, bool isOrderXML) const {
    // Both a missing document and one without a root element stop here; the dereference and the
    // root lookup below rely on it.
    if (!item.moduleDataXML() || !item.moduleDataXML()->document_element())
        throw OrderValidationError(OrderValidationError::MODULE_DATA_INCORRECT);
    // Without a main category the code is "", which matches none of the category branches below.
    const std::string maincat = item.getMaincat() ? item.getMaincat()->code : "";
    // The order form works on a copy, so that its changes never reach the design.
    pugi::xml_document module;
    // reset with a document clones its whole tree. The Writing value below holds a node of this
    // local document, which must therefore stay alive until build returns.
    module.reset(*item.moduleDataXML());

    Writing w{settings_, item, isOrderXML, maincat, module.document_element()};
    // The used photos are the item's lazily rebuilt cache of what the design
    // refers to: reading them changes no state the caller sees.
    if (isOrderXML) {
        const auto& used = const_cast<model::transient::CartItem&>(item).getUsedImages();
        w.photos = *used.source();
    } else {
        // The stored form lists the project's photos, whether the design uses them or not; the
        // order form above takes the used ones.
        w.photos = *item.projectImages.source();
    }

    pugi::xml_node project = out.append_child("project");
    project.append_attribute("maincat") = maincat.c_str();
    pugi::xml_node description = project.append_child("description");
    if (isOrderXML) {
        const auto [name, cls] = orderNames(maincat);
        project.append_attribute("id") = item.uniqueId().c_str();
        project.append_attribute("name") = name.c_str();
        project.append_attribute("class_name") = cls.c_str();
        // These adjustments come before the template, the photo list and the module copy are
        // written, because append_copy clones: a later change to w.module would not show in the
        // output.
        if (maincat == "F") removeLayFlatPages(w);
        if (maincat == "L") rebuildStyleFields(w);
    }
    pugi::xml_node templ = description.append_child("template");
    appendTemplate(w, templ);
    if (isOrderXML && maincat == "S") appendCalendarValues(w, templ);
    appendPhotoList(w, description.append_child("items"));
    pugi::xml_node placed;
    if (maincat == "L") {
        // For "L" the module goes into the template's last child, inside its "value" element if it
        // has one. This relies on appendTemplate adding "moduleType" after "styleType".
        pugi::xml_node moduleType = templ.last_child();
        pugi::xml_node value = moduleType.child("value");
        placed = (value ? value : moduleType).append_copy(w.module);
        // The description still gets a "module" element, left empty because the content sits in
        // the template.
        description.append_child("module");
    } else {
        placed = description.append_copy(w.module);
    }
    if (!isOrderXML) return;
    appendPaperTypesXML(description, item.getProductsLksWithAddOn());
    // Both steps get the placed copy, not w.module, since the output no longer shares nodes with
    // the working document.
    completePhotoReferences(w, placed);
    setPrintTypes(templ, placed);
}

void project_xml::appendTemplate(Writing& w, pugi::xml_node templ) {
    const auto products = w.item.getProductsLksWithAddOn();
    if (products.empty()) return;
    const auto* style = styleOf(w.item);
    if (w.maincat == "L" && style) appendStyleValue(w, templ.append_child("fairyStyle"), *style, products);
    if (w.maincat == "F")
        if (const auto* cover = dynamic_cast<const d::Cover*>(w.item.additionalObj.get()))
            appendCoverValue(w, templ.append_child("coverType"), *cover);
    const auto quantities = w.item.getQuantities();
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& entry = products[i];
        // Looked up before the zero check and for both forms, so a product without an entry throws
        // even in the stored form. An entry of zero is no error: the order form leaves the product
        // out, the stored form keeps it.
        const auto quantity = quantityOf(quantities, entry.prodPriceBreakLks->getRemoteId());
        if (w.order && quantity.quantity == 0) continue;
        if (w.maincat == "D") {
            // The number is the position in the product list, not a running count: with three
            // products and a zero quantity for the second, the order form holds "type0" and
            // "type2".
            appendProduct(w, templ.append_child(("type" + std::to_string(i)).c_str()), entry, quantity, style);
            continue;
        }
        if (w.order && w.maincat == "L") appendProduct(w, templ.append_child("styleType"), entry, quantity, style);
        appendProduct(w, templ.append_child("moduleType"), entry, quantity, style);
    }
}

void ProjectXmlWriter::appendPaperTypesXML(pugi::xml_node parent,
                                           const std::vector<tr::ProductPriceBreaksLksWithAddOn>& products) {
    // Created ahead of the loop, so both elements appear even when no product has a paper type.
    pugi::xml_node paperTypes = parent.append_child("description_xml").append_child("paperTypes");
    for (const auto& entry : products) {
        if (!entry.paperType) continue;
        const d::PaperType& p = *entry.paperType;
        pugi::xml_node t = paperTypes.append_child("paper_type");
        add(t, "alias_no", "");
        add(t, "barcode", p.barcode);
        add(t, "charge_by", p.chargeBy);
        add(t, "cost_price", real(p.costPrice));
        add(t, "description_1", p.description1);
        add(t, "description_2", p.description2);
        add(t, "external_paper_type_alias", integer(p.externalPaperTypeAlias));
        add(t, "image_extension", "");
        add(t, "image_id", "");
        add(t, "image_updated", "");
        add(t, "brisola_id_description_1", p.brisolaIdDescription1);
        add(t, "brisola_id_description_2", p.brisolaIdDescription2);
        add(t, "outstore_user_group_id", integer(p.outstoreUserGroupId));
        add(t, "paper_type_id", integer(p.getRemoteId()));
        add(t, "paper_type_product_id", integer(p.paperTypeProductRemoteId));
        add(t, "price", real(p.price));
        add(t, "product_id", integer(entry.prodPriceBreakLks->getRemoteId()));
        add(t, "sequence_no", integer(p.sequenceNo));
        add(t, "tax_rate", real(p.taxRate));
    }
}

}  // namespace mobile::service::stock::translator
