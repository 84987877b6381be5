// Random texts into the parsers of outside input: each must either succeed
// or report std::invalid_argument, never crash or throw anything else.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "mobile/ui/parsing/DialectParser.h"
#include "mobile/ui/parsing/LayoutParser.h"
#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/parsing/StyleParser.h"

namespace mobile::ui::parsing {
namespace {

// Both ranges are closed, so a text may be empty or exactly maxLength long. The alphabet must hold
// at least one character, since size() - 1 would wrap round on an empty one.
std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

template <class F>
void survives(F&& parse, const std::string& input) {
    // A different exception is recorded without ending the test, so the loop goes on and the
    // message keeps the text that caused it. What does not derive from std::exception passes
    // through.
    try {
        parse();
    } catch (const std::invalid_argument&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected " << typeid(e).name() << " \"" << e.what() << "\" for: " << input;
    }
}

TEST(BadInput, DialectTexts) {
    // The fixed seed gives the same texts on each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(7);
    const std::string_view alphabet = "AB_x:;{}$().#/* \n|\"0123456789mm>,-";
    for (int i = 0; i < 3000; ++i) {
        std::string css = randomText(random, alphabet, 60);
        // A fresh table keeps blocks of earlier texts from merging into this one.
        DialectTable table;
        survives([&] { DialectParser::parseCSS(css, table); }, css);
    }
    // Deep chains resolve without deep recursion.
    std::string chain = "A{v0:#fff;";
    // Each property refers to the one before it: v1 is $(A.v0), v2 is $(A.v1), so v4999 reaches
    // #fff through 4999 steps.
    for (int i = 1; i < 5000; ++i) chain += "v" + std::to_string(i) + ":$(A.v" + std::to_string(i - 1) + ");";
    chain += "}";
    DialectTable table;
    DialectParser::parseCSS(chain, table);
    EXPECT_EQ(*table["A"].find("v4999"), "#fff");
}

TEST(BadInput, Values) {
    std::mt19937 random(11);
    // The letters can spell "auto", "none" and "mm", so keywords and units turn up beside broken
    // numbers.
    const std::string_view alphabet = "0123456789.-+eE mm>,xauton";
    for (int i = 0; i < 5000; ++i) {
        std::string value = randomText(random, alphabet, 24);
        survives([&] { Parser::valueToPixels(value); }, value);
        survives([&] { Parser::valueToNumber(value); }, value);
        survives([&] { Parser::valueToPoint(value); }, value);
        survives([&] { LayoutParser::parseSideList(value, true); }, value);
    }
}

TEST(BadInput, StyleSheets) {
    std::mt19937 random(13);
    const std::string base =
        R"(<Styles><Style name="A" color="#123456" border="1,2"/><TextStyle name="A b:s" size="2mm,1"/>)"
        R"(<Style name="A.C" cornerTopLeft="3"/><ArrowStyle name="D" thickness="1"/></Styles>)";
    const std::string_view noise = "<>/=\"' .:$(){}#ABCabnamecolor";
    std::uniform_int_distribution<std::size_t> where(0, base.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string sheet = base;
        // Characters are replaced, not inserted, and the places may coincide, so a sheet differs
        // from the base in at most three characters and keeps its length.
        for (int k = 0; k < 3; ++k) sheet[where(random)] = noise[random() % noise.size()];
        style::StyleTable styles;
        DialectTable dialect;
        survives([&] { StyleParser::parseXML(sheet, nullptr, styles, dialect); }, sheet);
    }
}

}  // namespace
}  // namespace mobile::ui::parsing
