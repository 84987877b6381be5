// Writing and reading back the design XML of a 100-page photo book, each page
// with six image holders, a text and a picture background.
#include <pugixml.hpp>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "PairedRuns.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLDoc;
using project_designer::utils::XMLElement;
using project_designer::utils::XMLUtil;

//  - BM_WriteBookXml, BM_ReadBookXml: the design's own times.
//  - BM_ReadRatio: reading (the one-pass parse and fromXML) / pugixml's
//    load_buffer of the same text; BM_ParseRatio: the parse alone / the
//    same floor; BM_WriteRatio: writing (toXML and text) / pugixml
//    printing the same document to a string. Interleaved repetitions.
//  - BM_ReadThroughTreeRatio: the same read from pugixml's tree, as the
//    cart items keep their documents.
//  - BM_PugiTreeRatio: a reader handed a pugixml tree (as the cart items
//    keep theirs) copies it into a parsed document; that copy / printing
//    the tree and parsing the text again, the other way it could go.
namespace {

constexpr int PAGES = 100;

// Both sides of a ratio allocate and free a few megabytes per call. With
// glibc's sliding thresholds one side's frees hand pages back to the system
// and the other side pays the page faults of taking them again, which
// swings the ratio either way by several times. A fixed threshold keeps
// freed memory in the heap for both.
const bool HEAP_KEPT = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return true;
}();

BookPageVOPtr makePage(int index, bool withContent) {
    auto page = std::make_shared<BookPageVO>(200, 200);
    page->setIndex(index);
    page->setDisplayX(-3);
    page->setDisplayY(-3);
    page->setDislpayDimensions(206, 206);
    page->setPrintDimensions(206, 206);
    if (!withContent) return page;
    ElementList elements;
    elements.push_back(std::make_shared<BackgroundHolderVO>("https://host/backgrounds/" + std::to_string(index) + ".jpg", false));
    for (int h = 0; h < 6; ++h) {
        auto holder = std::make_shared<HolderVO>();
        holder->setId(h + 1);
        holder->setDepth(h);
        holder->setX(10.5 + (h % 3) * 63.25);
        holder->setY(10.25 + (h / 3) * 93.5);
        holder->setWidth(60.125);
        holder->setHeight(90.0 / 7);
        holder->setImageID(1000 + index * 6 + h);
        holder->setImageWidth(4032);
        holder->setImageHeight(3024);
        holder->layoutInternalHolder();
        elements.push_back(holder);
    }
    auto text = std::make_shared<SVGTextVO>(true);
    text->setId(7);
    text->setDepth(6);
    text->setWidth(150);
    text->setHeight(20);
    text->setMatrix(platform::Matrix(1, 0, 0, 1, 25.5, 180.75));
    text->label = "Caption";
    text->defaultText = "Your text here";
    text->text = "Summer holiday, page " + std::to_string(index);
    elements.push_back(text);
    page->updateHolders(elements);
    return page;
}

BookDataVO makeBook() {
    BookDataVO book(200, 200);
    for (int i = 0; i < PAGES; ++i) book.pages.push_back(makePage(i, true));
    return book;
}

// Saving as the application does: one writer kept for every save.
std::string_view writeBook(const BookDataVO& book) {
    static project_designer::utils::XMLTextStream writer;
    book.getDataXML(writer.begin());
    return writer.finish();
}

void BM_WriteBookXml(benchmark::State& state) {
    const BookDataVO book = makeBook();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string_view xml = writeBook(book);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteBookXml)->Unit(benchmark::kMillisecond);

size_t readBook(const std::string& xml) {
    auto doc = XMLDoc::parse(xml);
    BookDataVO book(200, 200);
    int index = 0;
    for (XMLElement node : doc->root().child("pages").children()) {
        if (node.name() != "page") continue;
        BookPageVOPtr page = makePage(index++, false);
        page->fromXML(node);
        book.pages.push_back(page);
    }
    return book.pages.back()->holders().size();
}

// The floor for reading: pugixml's own parse of the same text.
void loadWithPugixml(const std::string& xml) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(xml.data(), xml.size()));
}

// The way the cart items read today: pugixml's tree, handed to the readers
// as one module node (copied in once).
size_t readBookThroughTree(const std::string& xml) {
    auto tree = XMLUtil::parse(xml);
    BookDataVO book(200, 200);
    const project_designer::utils::XMLSource module(tree->document_element());
    int index = 0;
    for (XMLElement node : module.element().child("pages").children()) {
        if (node.name() != "page") continue;
        BookPageVOPtr page = makePage(index++, false);
        page->fromXML(node);
        book.pages.push_back(page);
    }
    return book.pages.back()->holders().size();
}

void BM_ReadBookXml(benchmark::State& state) {
    const std::string xml(writeBook(makeBook()));  // a copy: the writer's text changes
    for (auto _ : state) benchmark::DoNotOptimize(readBook(xml));
}
BENCHMARK(BM_ReadBookXml)->Unit(benchmark::kMillisecond);

// The floor for writing: pugixml printing into a kept string, as the
// writer above does.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_ReadRatio(benchmark::State& state) {
    const std::string xml(writeBook(makeBook()));  // a copy: the writer's text changes
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired(
            [&] { return bench::nsPerCall([&] { loadWithPugixml(xml); }); },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(readBook(xml)); }); });
    bench::report(state, result, "design XML read / pugixml load_buffer", "<= 2");
}
BENCHMARK(BM_ReadRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reader's own share: the one-pass parse alone against pugixml's.
void BM_ParseRatio(benchmark::State& state) {
    const std::string xml(writeBook(makeBook()));
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired(
            [&] { return bench::nsPerCall([&] { loadWithPugixml(xml); }); },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(XMLDoc::parse(xml)); }); });
    bench::report(state, result, "one-pass parse / pugixml load_buffer", "(part of the read)");
}
BENCHMARK(BM_ParseRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadThroughTreeRatio(benchmark::State& state) {
    const std::string xml(writeBook(makeBook()));
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([&] { return bench::nsPerCall([&] { loadWithPugixml(xml); }); },
                                  [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(readBookThroughTree(xml)); }); });
    bench::report(state, result, "design XML read through a pugixml tree / pugixml load_buffer", "(the cart items' way)");
}
BENCHMARK(BM_ReadThroughTreeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PugiTreeRatio(benchmark::State& state) {
    pugi::xml_document tree;
    makeBook().getDataXML(tree);
    std::string text;
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired(
            [&] {
                return bench::nsPerCall([&] {
                    text.clear();
                    XMLUtil::print(tree, text);
                    benchmark::DoNotOptimize(XMLDoc::parse(text));
                });
            },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(XMLDoc::viewOf(tree)); }); });
    bench::report(state, result, "pugixml tree copied / printed and parsed again", "< 1");
}
BENCHMARK(BM_PugiTreeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteRatio(benchmark::State& state) {
    const BookDataVO book = makeBook();
    pugi::xml_document printed;
    book.getDataXML(printed);
    StringWriter out;
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired(
            [&] {
                return bench::nsPerCall([&] {
                    out.text.clear();
                    printed.first_child().print(out, "", pugi::format_raw, pugi::encoding_utf8);
                    benchmark::DoNotOptimize(out.text);
                });
            },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(writeBook(book)); }); });
    bench::report(state, result, "design XML write / pugixml print to a string", "<= 1.5");
}
BENCHMARK(BM_WriteRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
