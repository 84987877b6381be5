// Design templates: the SVG text of a template, read and fitted to a page.
#include <cmath>

#include "mobile/module/svg/SVGParser.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    auto record = std::make_shared<mobile::model::transient::DesignTemplate>();
    record->width = 200;
    record->height = 100;
    record->offsetX = -5;
    record->offsetY = -5;
    record->extendedWidth = 210;
    record->extendedHeight = 110;
    auto page = std::make_shared<project_designer::views::containers::PageVO>(400, 200);
    page->setDisplayX(-10);
    page->setDisplayY(-10);
    page->setDislpayDimensions(420, 220);
    const std::string text(fuzz::text(data, size));
    mobile::module::svg::SVGParser parser;
    // Both uses: accepting a template without a page, applying it to one.
    // A refusal is a result of none with lastError; nothing may throw.
    (void)parser.parse(record, text);
    (void)parser.parse(record, text, page.get());
    return 0;
}
