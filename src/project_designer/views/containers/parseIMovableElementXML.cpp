/*
 * Turns one stored XML element into a movable element value. The node name and the type are
 * checked first, then an empty object of the matching class is made and restores itself from the
 * XML. A failed check returns null before any object exists, so callers must test the result.
 */
#include "project_designer/views/containers/parseIMovableElementXML.h"

#include <string_view>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace project_designer::views::containers {

using model::ElementType;
using utils::XMLUtil;

model::IMovableElementVOPtr parseIMovableElementXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    if (!xml) return nullptr;
    std::string_view name = xml.name();
    // Drops a namespace prefix, so "a:holder" is compared as "holder"; a name without a colon
    // stays whole.
    if (const auto colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name != HolderVO::NODE_HOLDER && name != HolderVO::NODE_FULL_IMAGE) return nullptr;
    const utils::XMLElement data = xml.child("data");
    if (!data) return nullptr;

    const std::string type = XMLUtil::readTextNode(data, "type");
    model::IMovableElementVOPtr element;
    if (type == ElementType::IMAGE) {
        element = std::make_shared<HolderVO>();
    } else if (type == ElementType::EMBELLISHMENT) {
        element = std::make_shared<EmbellishmentVO>();
    } else if (type == ElementType::BACKGROUND || type == ElementType::BACKGROUND_COLOR) {
        element = std::make_shared<BackgroundMovableVO>();
    } else {
        return nullptr;
    }
    // The new object gets the whole element, not just the "data" child that was used to choose its
    // class.
    element->restoreFromXML(xml);
    return element;
}

}  // namespace project_designer::views::containers
