// Design documents: the XML of calendars, cards and photo book pages read
// into the design model and written out again. The first byte picks the
// kind of document.
#include <memory>
#include <stdexcept>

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
    // A document of the wrong shape is refused with a runtime_error, a page
    // size no page can have with invalid_argument (the readers' contract);
    // anything else escaping is a fault.
    try {
        switch (data[0] % 3) {
            case 0: {
                CalendarDataVO calendar;
                calendar.restoreFromXML(root, (data[0] & 0x80) != 0);
                if (!calendar.pages().empty()) calendar.getDataXML(out);  // no pages: nothing to write
                break;
            }
            case 1: {
                CardDataVO card;
                card.restoreFromXML(root);
                if (!card.pages().empty()) card.getDataXML(out);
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
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
