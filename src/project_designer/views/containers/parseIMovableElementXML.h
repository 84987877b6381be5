#pragma once

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/model/IElementVO.h"

namespace project_designer::views::containers {

// The element value stored in a "holder" or "full_image" element, chosen by
// its "data"/"type": "images" an image holder, "embellishments" an
// embellishment, "background" or "background-colour" a movable background.
// Anything else, or an element without "data", gives nothing.
model::IMovableElementVOPtr parseIMovableElementXML(const utils::XMLSource& xml);

}  // namespace project_designer::views::containers
