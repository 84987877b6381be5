// A four-spread design template of 2,000 elements (image holders, clip-art,
// texts with spans, a style sheet) read and fitted to a page by SVGParser,
// against libxml2 alone reading the same text into its tree: at most 2
// times, and the parse itself well inside a 33 ms frame.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <string>

#include "PairedRuns.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/module/svg/SVGParser.h"
#include "project_designer/views/containers/PageVO.h"

namespace {

using project_designer::views::containers::PageVO;

// Builds the SVG text in memory. The background image counts as one element of its spread, so each
// spread's loop adds one fewer: for 2000, 500 per spread is 1 background plus 499 others. A count
// that does not divide by four is rounded down.
std::string templateText(int elements) {
    std::string text =
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='600' height='400' "
        "viewBox='0 0 600 400'><style>.t{font-family:Serif;font-size:12px;fill:#333}.h{fill:#fff}</style>";
    const int perSpread = elements / 4;
    for (int spread = 1; spread <= 4; ++spread) {
        text += "<g id='spread" + std::to_string(spread) + "'>";
        text += "<image id='background" + std::to_string(spread) + "' width='600' height='400' xlink:href='bg.jpg'/>";
        for (int i = 0; i < perSpread - 1; ++i) {
            // Lays the elements out in rows of 50, 11 units apart across and 9 down. Element 498
            // has column 48 and row 9, so x is 528 and y is 81, still inside the 600 by 400 view
            // box.
            const std::string x = std::to_string(i % 50 * 11), y = std::to_string(i / 50 * 9);
            switch (i % 4) {
                case 0: text += "<rect class='h' x='" + x + "' y='" + y + "' width='10' height='8'/>"; break;
                case 1:
                    text += "<image x='" + x + "' y='" + y + "' width='10' height='8' transform='rotate(5 " + x + " " + y +
                            ")' xlink:href='clip.png'/>";
                    break;
                case 2: text += "<text class='t' x='" + x + "' y='" + y + "'>Line <tspan>" + std::to_string(i) + "</tspan></text>"; break;
                default:
                    text += "<text id='editable-text" + std::to_string(i) + "' class='t' x='" + x + "' y='" + y +
                            "' width='30' height='8'>Your text</text>";
            }
        }
        text += "</g>";
    }
    return text + "</svg>";
}

void SvgTemplateParse(benchmark::State& state) {
    const std::string text = templateText(2000);
    auto design = std::make_shared<mobile::model::transient::DesignTemplate>();
    // Same size as the template's view box. The page below is 1200 by 800, twice that on both
    // sides, so the proportions agree.
    design->width = design->extendedWidth = 600;
    design->height = design->extendedHeight = 400;
    PageVO page(1200, 800);
    page.setDisplayX(0);
    page.setDisplayY(0);
    page.setDislpayDimensions(1200, 800);
    mobile::module::svg::SVGParser parser;
    // One untimed parse first, because the timed calls do not check their result. They reuse this
    // same parser, design and page.
    if (!parser.parse(design, text, &page)) {
        state.SkipWithError(parser.lastError() ? parser.lastError()->message.c_str() : "the template does not parse");
        return;
    }
    for (auto _ : state) {
        auto result = bench::runPaired(
            [&] {
                return bench::nsPerCall([&] {
                    // The tree is freed inside the timed call, so the libxml2 side pays for
                    // building and releasing it each time. XML_PARSE_NONET keeps the parser off
                    // the network.
                    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
                    xmlFreeDoc(doc);
                });
            },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(parser.parse(design, text, &page)); }); });
        bench::report(state, result, "svg_template_parse: SVGParser (fitted) / libxml2 read", "at most 2");
        // The median is in nanoseconds, so 5,000,000 prints as 5.00 ms. The frame time is only
        // printed beside it, and nothing here fails when it is exceeded.
        std::printf("svg_template_parse: one parse %.2f ms (median); frame 33 ms\n", result.subject.median / 1e6);
    }
}

}  // namespace

// One iteration is enough, since runPaired does the repeating inside it.
BENCHMARK(SvgTemplateParse)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
