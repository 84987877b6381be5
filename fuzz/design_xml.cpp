// Design documents: the XML of calendars, cards and photo book pages read
// into the design model and written out again. The first byte picks the
// kind of document.
#include <memory>

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "support/FuzzSupport.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLUtil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    if (size < 1) return 0;
    auto doc = XMLUtil::parse(fuzz::text(data + 1, size - 1));
    if (!doc) return 0;
    pugi::xml_node root = doc->document_element();
    pugi::xml_document out;
    switch (data[0] % 3) {
        case 0: {
            CalendarDataVO calendar;
            calendar.restoreFromXML(root, (data[0] & 0x80) != 0);
            calendar.getDataXML(out);
            break;
        }
        case 1: {
            CardDataVO card;
            card.restoreFromXML(root);
            card.getDataXML(out);
            break;
        }
        default: {
            for (pugi::xml_node node : root.children("page")) {
                auto page = std::make_shared<BookPageVO>(200, 200);
                page->fromXML(node);
                page->toXML(out);
            }
            break;
        }
    }
    return 0;
}
