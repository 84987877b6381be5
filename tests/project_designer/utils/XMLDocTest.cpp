/*
 * Checks that XMLDoc reads design XML with the same result as pugixml. Tables of texts drive three
 * parameterized suites: texts the one-pass reader must read itself, texts both readers must refuse
 * with the same reason, and texts that must be handed on to pugixml. Later tests compare lookups
 * through XMLChildren and XMLUtil on a parsed document, then go through stored corpus files and a
 * page written by the model. Trees are compared as the text design_xml::describe gives, and
 * compareTrees and compareModels answer an empty string when the readers agree.
 */
#include "project_designer/utils/XMLDoc.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "project_designer/support/DesignXmlComparison.h"
#include "project_designer/utils/XMLChildren.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/filters/FilterVO.h"

using project_designer::utils::XMLChildren;
using project_designer::utils::XMLDoc;
using project_designer::utils::XMLElement;

namespace {

// In described, an element takes one line: its depth, its name, its attributes in square brackets
// in written order, then its own text in braces. Text pieces around children are joined before the
// children are listed, so <a>x<b>y</b>z<c/>w</a> gives {xzw} for a, then b and c at depth 1.
struct ReadCase {
    const char* name;
    // A std::string with its own length, since one case holds a NUL in the middle; a plain C
    // string would end there and the rest would never be read.
    std::string text;
    std::string described;  // design_xml::describe of the root
};

// Texts the one-pass reader reads itself, with what it must read from them.
const std::vector<ReadCase> READ_CASES = {
    {"self_closed", "<a/>", "0<a> {}\n"},
    {"open_and_close", "<a></a >", "0<a> {}\n"},
    {"blank_before_end_of_name", "<a >\n\t</a>", "0<a> {}\n"},
    {"both_quote_kinds", "<a x=\"it's\" y='say \"hi\"' z = \"3\" />", "0<a> [x=it's] [y=say \"hi\"] [z=3] {}\n"},
    {"blanks_in_values_become_spaces", "<a x=\"a\tb\nc\r\nd\re  f\"/>", "0<a> [x=a b c d e  f] {}\n"},
    {"entities_in_values", "<a x=\"&lt;&amp;&gt;&quot;&apos;&#65;&#x42;\"/>", "0<a> [x=<&>\"'AB] {}\n"},
    {"an_attribute_twice_keeps_both", "<a x=\"1\" x=\"2\"/>", "0<a> [x=1] [x=2] {}\n"},
    {"entities_in_text", "<a>&lt;b&gt; &amp;&amp;</a>", "0<a> {<b> &&}\n"},
    {"unknown_entities_kept_as_written", "<a>&foo; &am &#x; &#; &#12a; &#X41; &</a>",
     "0<a> {&foo; &am &#x; &#; &#12a; &#X41; &}\n"},
    {"character_references_of_every_length", "<a>&#233;&#x20AC;&#x1F600;&#x7f;</a>", "0<a> {\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F}\n"},
    {"cdata_split_across_sections", "<a><![CDATA[x]]]]><![CDATA[>y]]></a>", "0<a> {x]]>y}\n"},
    {"cdata_keeps_markup", "<a>1<![CDATA[<b>&amp;</b>]]>2</a>", "0<a> {1<b>&amp;</b>2}\n"},
    {"empty_cdata", "<a><![CDATA[]]></a>", "0<a> {}\n"},
    {"text_around_a_child_joins", "<a>x<b>y</b>z<c/>w</a>", "0<a> {xzw}\n1<b> {y}\n1<c> {}\n"},
    {"comments_and_instructions_skipped", "<a>x<!-- <b/> -->y<?p q?>z<!---->!</a>", "0<a> {xyz!}\n"},
    {"blanks_kept_beside_text", "<a>  x \n</a>", "0<a> {  x \n}\n"},
    {"blanks_only_between_tags_dropped", "<a> <b> </b>\n<![CDATA[ ]]></a>", "0<a> { }\n1<b> {}\n"},
    {"line_ends_become_newlines", "<a>1\r\n2\r3<![CDATA[4\r\n5\r]]></a>", "0<a> {1\n2\n34\n5\n}\n"},
    {"bom_declaration_and_misc_around_root",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><a/>\n<?p?><!-- d -->\n", "0<a> {}\n"},
    {"name_characters", "<x:a-b.c_1 \xC3\xA9='1'><_/></x:a-b.c_1>", "0<x:a-b.c_1> [\xC3\xA9=1] {}\n1<_> {}\n"},
    {"markup_characters_inside_values", "<a x=\"<b>\" y='>'>]]&gt;</a>", "0<a> [x=<b>] [y=>] {]]>}\n"},
};

class OnePassRead : public testing::TestWithParam<ReadCase> {};

// Three separate claims are checked: the one-pass reader did the work, the tree is the one spelled
// out in the table, and pugixml gives the same tree. Without the first, a reader that handed the
// text on to pugixml would pass the other two.
TEST_P(OnePassRead, ReadsAsPugixmlReads) {
    const ReadCase& c = GetParam();
    std::string error;
    const auto doc = XMLDoc::parse(c.text, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_FALSE(doc->readByPugixml());
    EXPECT_EQ(design_xml::describe(doc->root()), c.described);
    EXPECT_EQ(design_xml::compareTrees(c.text), "");
}

// The name field becomes part of the test's name, so names within a table must be unique and use
// letters, digits and underscores only. The same holds for the two other suites below.
INSTANTIATE_TEST_SUITE_P(XMLDoc, OnePassRead, testing::ValuesIn(READ_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// No expected message is stored here: the test asks pugixml for it at run time, so the table does
// not depend on the library's wording.
struct RefusedCase {
    const char* name;
    std::string text;
};

// Not well formed: refused, with pugixml's reason.
const std::vector<RefusedCase> REFUSED_CASES = {
    {"empty", ""},
    {"blanks_only", " \n "},
    {"text_only", "text"},
    {"unclosed", "<a>"},
    {"unclosed_child", "<a><b></a>"},
    {"other_end_tag", "<a></b>"},
    {"end_tag_longer", "<a></ab>"},
    {"end_tag_shorter", "<ab></a>"},
    {"end_tag_alone", "</a>"},
    {"unquoted_value", "<a x=1/>"},
    {"attribute_without_value", "<a x></a>"},
    {"no_blank_between_attributes", "<a x=\"1\"y=\"2\"/>"},
    {"unclosed_value", "<a x=\"1></a>"},
    {"blank_inside_empty_tag", "<a/ >"},
    {"name_starting_with_a_digit", "<1a/>"},
    {"blank_after_lt", "< a/>"},
    {"bad_comment", "<a><!-x--></a>"},
    {"unclosed_comment", "<a><!-- x</a>"},
    {"unclosed_cdata", "<a><![CDATA[x</a>"},
    {"cdata_misspelt", "<a><![CDATX[x]]></a>"},
    {"unclosed_instruction", "<a><?p x</a>"},
    {"instruction_without_target", "<a><? x?></a>"},
    {"stray_lt_at_the_end", "<a/><"},
    {"text_runs_to_the_end", "<a>text"},
};

class Refused : public testing::TestWithParam<RefusedCase> {};

// First proves that pugixml itself refuses the text, so a case that is well formed after all stops
// here. Only then is XMLDoc asked, which must give no document and exactly pugixml's description
// as its error.
TEST_P(Refused, AsPugixmlRefuses) {
    const RefusedCase& c = GetParam();
    pugi::xml_document tree;
    // The encoding is named so that pugixml does not guess it from the first bytes, which matters
    // for very short or odd texts. The length is passed too, so the end of the text does not
    // depend on a terminator.
    const pugi::xml_parse_result parsed =
        tree.load_buffer(c.text.data(), c.text.size(), pugi::parse_default, pugi::encoding_utf8);
    ASSERT_FALSE(parsed);
    std::string error;
    EXPECT_FALSE(XMLDoc::parse(c.text, &error));
    EXPECT_EQ(error, parsed.description());
}

INSTANTIATE_TEST_SUITE_P(XMLDoc, Refused, testing::ValuesIn(REFUSED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Forms design documents never hold go through pugixml and read as it reads them.
const std::vector<ReadCase> LEFT_TO_PUGIXML = {
    {"doctype", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "0<a> {&e;}\n"},
    {"text_outside_the_root", "text<a/>more", "0<a> {}\n"},
    {"two_roots", "<a/><b/>", "0<a> {}\n"},
    {"reference_to_nul_cuts_the_piece", "<a>x&#0;y<b/>z</a>", "0<a> {xz}\n1<b> {}\n"},
    {"nul_after_the_root", std::string("<a/>\0<junk", 10), "0<a> {}\n"},
    {"cdata_outside_the_root", "<![CDATA[x]]><a/>", "0<a> {}\n"},
};

class LeftToPugixml : public testing::TestWithParam<ReadCase> {};

// The counterpart of the one-pass suite: here readByPugixml must be true. If the one-pass reader
// learns one of these forms, this check fails and the case belongs in READ_CASES instead. The
// expected trees show pugixml's own habits, such as <a/><b/> giving a alone as the root.
TEST_P(LeftToPugixml, ReadsAsPugixmlReads) {
    const ReadCase& c = GetParam();
    const auto doc = XMLDoc::parse(c.text);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->readByPugixml());
    EXPECT_EQ(design_xml::describe(doc->root()), c.described);
    EXPECT_EQ(design_xml::compareTrees(c.text), "");
}

INSTANTIATE_TEST_SUITE_P(XMLDoc, LeftToPugixml, testing::ValuesIn(LEFT_TO_PUGIXML),
                         [](const auto& info) { return std::string(info.param.name); });

// With 100000 open elements, a reader that called itself once per level could run out of stack.
// Comparing, describing and copying the tree further down go to the same depth, so they are held
// to the same rule.
TEST(XMLDoc, DeepNestingReadsWithoutRecursion) {
    constexpr int DEPTH = 100000;
    std::string text;
    for (int i = 0; i < DEPTH; ++i) text += "<e>";
    text += "x";
    for (int i = 0; i < DEPTH; ++i) text += "</e>";
    const auto doc = XMLDoc::parse(text);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->readByPugixml());
    int depth = 0;
    XMLElement e = doc->root();
    // e stays one step behind next, so when firstChild gives an empty handle e is still the
    // innermost element. depth counts the elements visited: a single <e>x</e> would give 1,
    // because the text x is not a child element.
    for (XMLElement next = e; next; next = next.firstChild(), ++depth) e = next;
    EXPECT_EQ(depth, DEPTH);
    EXPECT_EQ(e.text(), "x");
    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_string(text.c_str()));
    // Takes the other way into an XMLDoc, from a tree pugixml has already built, and expects the
    // same description as from the text.
    EXPECT_EQ(design_xml::describe(XMLDoc::fromNode(tree)->root()), design_xml::describe(doc->root()));
}

// A handle that points at nothing can still be asked anything below, and its child lookups give
// such a handle again. Code can therefore chain lookups and test just the last result.
TEST(XMLDoc, EmptyHandleAnswersNothing) {
    const XMLElement none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.text(), "");
    EXPECT_FALSE(none.child("a"));
    EXPECT_FALSE(none.firstChild());
    EXPECT_FALSE(none.hasAttribute("a"));
    EXPECT_EQ(none.attributeCount(), 0u);
}

// The returned text is empty in both cases, so only the found flag, or hasAttribute, tells an
// empty attribute from an absent one. The flag is written on failure as well: it goes from true
// back to false for "f".
TEST(XMLDoc, AbsentAndEmptyAttributesDiffer) {
    const auto doc = XMLDoc::parse("<a e=\"\"/>");
    bool found = false;
    EXPECT_EQ(doc->root().attribute("e", &found), "");
    EXPECT_TRUE(found);
    EXPECT_EQ(doc->root().attribute("f", &found), "");
    EXPECT_FALSE(found);
    // The view is two characters long, e and a NUL. Names must be compared by their full length; a
    // comparison that stopped at the NUL would wrongly find e.
    EXPECT_FALSE(doc->root().hasAttribute(std::string_view("e\0", 2)));
}

// The starting node decides what the source stands for. An element becomes the root at depth 0,
// without its sibling <a/>, and its text t and CDATA u join to tu. A document node gives a
// nameless element with r as its child, and a null node gives an empty handle.
TEST(XMLDoc, SourceFromAPugixmlNodeCopiesItsSubtree) {
    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_string("<r><a x=\"1\">t<b/><![CDATA[u]]></a><a/></r>"));
    const project_designer::utils::XMLSource fromElement(tree.document_element().child("a"));
    EXPECT_EQ(design_xml::describe(fromElement.element()), "0<a> [x=1] {tu}\n1<b> {}\n");
    const project_designer::utils::XMLSource fromDocument(static_cast<pugi::xml_node>(tree));
    EXPECT_EQ(fromDocument.element().name(), "");
    EXPECT_EQ(fromDocument.element().firstChild().name(), "r");
    // The braces matter: with round brackets C++ would take this line as the declaration of a
    // function.
    const project_designer::utils::XMLSource fromNothing{pugi::xml_node()};
    EXPECT_FALSE(fromNothing.element());
}

// The cursor of the parsed-document field index must give the first child
// of each name in any order of asking, names twice included.
TEST(XMLChildrenOfAParsedDocument, AnyOrderOfLookupsFindsTheFirstOfEachName) {
    // Names picked to confuse a lookup: axb and ayb share length, first and last letter, inside_x
    // and inside_y differ only at the end, and b and ab come twice, at 3 and 7 and at 2 and 8. The
    // 30 further names make the element long.
    std::vector<std::string> names = {"axb", "ayb", "ab", "b", "inside_x", "inside_y", "a", "b", "ab", "x"};
    for (int i = 0; i < 30; ++i) names.push_back("c" + std::to_string(i));
    std::string text = "<r>";
    // Each child's text is its own position, so the number read back tells which of two children
    // with one name was found.
    for (size_t i = 0; i < names.size(); ++i) text += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
    text += "</r>";
    const auto doc = XMLDoc::parse(text);
    ASSERT_TRUE(doc);
    std::vector<std::string> asked = names;
    asked.push_back("missing");
    asked.push_back("c3");
    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::shuffle(asked.begin(), asked.end(), random);
        // Made anew in each round: lookups move the index's cursor, and a fresh index lets the
        // shuffled order alone decide where it has been.
        const XMLChildren fields(doc->root());
        for (const std::string& name : asked) {
            EXPECT_EQ(fields.get(name), doc->root().child(name)) << name << " in round " << round;
        }
    }
    // One index is now asked back and forth: b at 3, then x at 9, then b again, which must not
    // give the second b at 7 or nothing at all.
    const XMLChildren fields(doc->root());
    EXPECT_EQ(fields.number("b"), 3);  // the first "b", also after a later name was asked
    EXPECT_EQ(fields.number("x"), 9);
    EXPECT_EQ(fields.number("b"), 3);
    EXPECT_EQ(fields.number("ab"), 2);
    EXPECT_EQ(fields.integer("missing"), 0);
    EXPECT_EQ(fields.text("missing", "none"), "none");
}

// Binary mode keeps carriage returns and NULs as they are in the file, which the readers are
// compared on. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level only and leaves out subfolders. The order of a directory listing is unspecified,
// so sorting makes runs and failure messages comparable. A folder that does not exist throws.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// In design_xml the first byte of a file picks how the rest is read, while files in
// design_xml_reader are XML from the first byte on. Both lists must be non-empty, or the loops
// would pass without comparing anything.
TEST(DesignXmlReaders, AgreeOverTheFuzzCorpus) {
    const std::filesystem::path corpus = BRISOLA_FUZZ_CORPUS;
    const auto designs = filesIn(corpus / "design_xml");
    ASSERT_FALSE(designs.empty());
    for (const auto& file : designs) {
        const std::string bytes = readFile(file);
        if (bytes.empty()) continue;
        // Plain char may be signed, which would change the remainder. Byte 0x85 must count as 133:
        // 133 % 3 is 1 and the top bit is set, so the text is compared as compareModels(1, true,
        // text).
        const auto kind = static_cast<unsigned char>(bytes[0]);
        // A view into bytes, without the leading byte; it is valid only while bytes lives, that is
        // within this round of the loop.
        const std::string_view text = std::string_view(bytes).substr(1);
        EXPECT_EQ(design_xml::compareModels(kind % 3, (kind & 0x80) != 0, text), "") << file;
        EXPECT_EQ(design_xml::compareTrees(text), "") << file;
    }
    const auto readers = filesIn(corpus / "design_xml_reader");
    ASSERT_FALSE(readers.empty());
    for (const auto& file : readers) EXPECT_EQ(design_xml::compareTrees(readFile(file)), "") << file;
}

// A page holding every kind of element, as the model writes it.
std::string writtenPage() {
    using namespace project_designer::views::containers;
    auto page = std::make_shared<BookPageVO>(200, 200);
    page->setDislpayDimensions(206, 206);
    auto holder = std::make_shared<HolderVO>();
    holder->setId(1);
    holder->setX(10.5);
    // 12.857142857142858 needs all its digits to survive writing and reading, so a loss of
    // precision shows up in the round trip.
    holder->setWidth(90.0 / 7);
    holder->setHeight(40);
    holder->setImageID(1234);
    holder->filterList()->push_back(filters::FilterVO::xmlToFilter(
        project_designer::utils::XMLDoc::parse("<filter type=\"brightness\"><value name=\"brightness\">12</value></filter>")
            ->root()));
    auto full = std::make_shared<HolderVO>(true);
    full->setId(2);
    auto embellishment = std::make_shared<EmbellishmentVO>("https://host/e.png");
    embellishment->setId(3);
    auto text = std::make_shared<SVGTextVO>(true);
    text->setId(4);
    // Holds the CDATA end mark, which forces the writer to split the text over two sections, and
    // markup characters that must come back as plain text.
    text->text = "a ]]> b & <c>";
    text->label = "Caption";
    page->updateHolders({std::make_shared<BackgroundHolderVO>("https://host/b.jpg", false), holder, full,
                         embellishment, text});
    pugi::xml_document out;
    page->toXML(out);
    return "<pages>" + project_designer::utils::XMLUtil::toString(out.document_element()) + "</pages>";
}

// The two searches make sure the page really holds a holder with attributes and a split CDATA
// section before anything is compared. Then the model's own output must take the one-pass path,
// give equal models and trees, and be written again without a changed byte.
TEST(DesignXmlReaders, AgreeOverWrittenDocuments) {
    const std::string page = writtenPage();
    ASSERT_NE(page.find("<holder "), std::string::npos);
    ASSERT_NE(page.find("]]]]><![CDATA[>"), std::string::npos);
    EXPECT_FALSE(XMLDoc::parse(page)->readByPugixml());
    EXPECT_EQ(design_xml::compareModels(2, false, page), "");
    EXPECT_EQ(design_xml::compareTrees(page), "");
    // Read back it writes itself again.
    EXPECT_EQ(design_xml::readAndWrite(2, false, XMLDoc::parse(page)->root()),
              page.substr(7, page.size() - 7 - 8));
}

}  // namespace

namespace {

using project_designer::utils::XMLUtil;

// Every read helper answers on a parsed document as on pugixml's tree of
// the same text: absent, empty, unreadable, joined and repeated fields.
TEST(XMLUtilOnAParsedDocument, AnswersAsOnPugixmlsTree) {
    const std::string text =
        "<r n=\"1.5\" i=\"-7.9\" e=\"\" w=\" x \"><a> 2 </a><a>3</a><t>x<![CDATA[y]]>z</t><b>junk</b>"
        "<l><x/><y/><x>1</x></l><empty/></r>";
    const auto doc = XMLDoc::parse(text);
    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_string(text.c_str()));
    const XMLElement mine = doc->root();
    const pugi::xml_node theirs = tree.document_element();
    // Each name is tried both as a child and as an attribute, so a and n, say, are found one way
    // and absent the other. The defaults -3 and "none" occur nowhere in the text and show that
    // absence was noticed.
    for (const char* name : {"a", "t", "b", "l", "empty", "missing", "n", "i", "e", "w"}) {
        EXPECT_EQ(XMLUtil::readNumber(mine, name, -3), XMLUtil::readNumber(theirs, name, -3)) << name;
        EXPECT_EQ(XMLUtil::readInt(mine, name), XMLUtil::readInt(theirs, name)) << name;
        EXPECT_EQ(XMLUtil::readTextNode(mine, name, "none"), XMLUtil::readTextNode(theirs, name, "none")) << name;
        EXPECT_EQ(XMLUtil::hasChild(mine, name), XMLUtil::hasChild(theirs, name)) << name;
        EXPECT_EQ(XMLUtil::readProperty(mine, name, "none"), XMLUtil::readProperty(theirs, name, "none")) << name;
        EXPECT_EQ(XMLUtil::readNumberAttribute(mine, name, -3), XMLUtil::readNumberAttribute(theirs, name, -3)) << name;
        EXPECT_EQ(XMLUtil::readIntAttribute(mine, name), XMLUtil::readIntAttribute(theirs, name)) << name;
        EXPECT_EQ(XMLUtil::hasAttribute(mine, name), XMLUtil::hasAttribute(theirs, name)) << name;
    }
    EXPECT_EQ(XMLUtil::readTextNode(mine, "t"), "xyz");
    // l holds x, y and x. Asking for z matches no child, yet there must still be a list because l
    // itself is present; only an absent parent, as in the last check, gives none.
    for (const char* element : {"", "x", "y", "z"}) {
        const auto a = XMLUtil::getList(mine, "l", element);
        const auto b = XMLUtil::getList(theirs, "l", element);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->size(), b->size()) << element;
        for (size_t i = 0; i < a->size(); ++i) EXPECT_EQ((*a)[i].text(), XMLUtil::textOf((*b)[i]));
    }
    EXPECT_FALSE(XMLUtil::getList(mine, "missing"));
}

}  // namespace
