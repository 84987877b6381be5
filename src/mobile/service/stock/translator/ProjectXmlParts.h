#pragma once

// The parts of the project and order XML, shared by the files of
// ProjectXmlWriter only.

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/service/stock/translator/ProjectXmlWriter.h"

namespace mobile::service::stock::translator::project_xml {

// One writing of one cart item.
struct Writing {
    const ProjectXmlSettings& settings;
    const model::transient::CartItem& item;
    bool order;
    std::string maincat;
    pugi::xml_node module;  // the root of the module being written
    std::vector<model::domain::AlbumImagePtr> photos = {};
};

pugi::xml_node add(pugi::xml_node parent, const char* name, const std::string& text);
std::string integer(int64_t n);
// The shortest text that reads back as the same number.
std::string real(double n);
std::string flag(bool b);
// The text of the first child of that name replaced, or a new last child.
void setChild(pugi::xml_node parent, const char* name, const std::string& text);

void appendTemplate(Writing& w, pugi::xml_node templ);
void appendStyleValue(Writing& w, pugi::xml_node fairyStyle, const model::domain::FairyStyle& style,
                      const std::vector<model::transient::ProductPriceBreaksLksWithAddOn>& products);
void appendCoverValue(Writing& w, pugi::xml_node coverType, const model::domain::Cover& cover);
void appendProduct(Writing& w, pugi::xml_node element, const model::transient::ProductPriceBreaksLksWithAddOn& entry,
                   const model::transient::ProductQuantity& quantity, const model::domain::FairyStyle* style);

// The calendar document's names and grid values (order form of calendars).
void appendCalendarValues(Writing& w, pugi::xml_node templ);

void appendPhotoList(Writing& w, pugi::xml_node items);
void removeLayFlatPages(Writing& w);
void rebuildStyleFields(Writing& w);
void completePhotoReferences(Writing& w, pugi::xml_node module);
void setPrintTypes(pugi::xml_node templ, pugi::xml_node module);

}  // namespace mobile::service::stock::translator::project_xml
