/*
 * Turns style text into a table of named blocks in three stages: strip comments and blanks, read
 * the blocks with a cursor, then replace references by the values they lead to. The Reader moves
 * forward one character class at a time and reports a mismatch by throwing, so the parsing
 * functions carry no error results. References are resolved only once all blocks are merged,
 * because they may point forward or to a value that a later block overrides.
 */
#include "mobile/ui/parsing/DialectParser.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace mobile::ui::parsing {

namespace {

// ASCII only and independent of the locale. "-" is not included, so "main-color" is read as "main"
// and then fails where ":" is expected.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A value runs up to the first of these characters. Since it must be followed by ";", a quote or a
// second colon inside a value is an error.
bool isValueChar(char c) { return c != ';' && c != ':' && c != '{' && c != '}' && c != '"'; }

std::string removeLineComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    std::size_t pos = 0;
    while (pos < css.size()) {
        std::size_t comment = css.find("//", pos);
        if (comment == std::string_view::npos) {
            out.append(css.substr(pos));
            break;
        }
        out.append(css.substr(pos, comment - pos));
        std::size_t lineEnd = css.find_first_of("\r\n", comment);
        // Stops at the line break and not behind it, so the break stays in the output.
        pos = lineEnd == std::string_view::npos ? css.size() : lineEnd;
    }
    return out;
}

std::string removeBlockComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find("/*", pos);
        if (open == std::string::npos) {
            out.append(text, pos);
            break;
        }
        out.append(text, pos, open - pos);
        std::size_t close = text.find("*/", open + 2);
        if (close == std::string::npos) throw std::invalid_argument("Style dialect: unterminated comment");
        pos = close + 2;
    }
    return out;
}

// A cursor over the stripped text.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    std::string word() {
        std::size_t start = pos_;
        while (!atEnd() && isWordChar(text_[pos_])) ++pos_;
        if (start == pos_) fail("a name");
        return text_.substr(start, pos_ - start);
    }

    std::string value() {
        std::size_t start = pos_;
        while (!atEnd() && isValueChar(text_[pos_])) ++pos_;
        // May be empty: "alpha:;" is accepted here, but a reference to that property is later
        // reported as undefined.
        return text_.substr(start, pos_ - start);
    }

    bool accept(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    void expect(char c) {
        if (!accept(c)) fail(std::string("\"") + c + "\"");
    }

    [[noreturn]] void fail(const std::string& wanted) const {
        std::string found = atEnd() ? "the end" : "\"" + text_.substr(pos_, 20) + "\"";
        throw std::invalid_argument("Style dialect: expected " + wanted + " at " + std::to_string(pos_) +
                                    ", found " + found);
    }

private:
    // Held by reference, so the text must outlive the reader.
    const std::string& text_;
    std::size_t pos_ = 0;
};

std::string blockName(Reader& reader) {
    std::string name = reader.word();
    if (reader.accept(':')) name += ":" + reader.word();
    return name;
}

DialectBlock blockBody(Reader& reader) {
    DialectBlock block;
    reader.expect('{');
    while (!reader.accept('}')) {
        std::string property = reader.word();
        reader.expect(':');
        std::string value = reader.value();
        // Required after the last declaration too; "{a:1}" fails at the closing brace.
        reader.expect(';');
        block.set(property, std::move(value));
    }
    return block;
}

std::pair<std::string, std::string> splitReference(const std::string& name) {
    // Splits at the first dot: "Button:pressed.alpha" gives "Button:pressed" and "alpha". Without
    // a dot the property is empty, which no parsed block contains, so the lookup fails.
    std::size_t dot = name.find('.');
    if (dot == std::string::npos) return {name, ""};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// The property a reference names; throws the Object/Property errors.
std::string* target(DialectTable& table, const std::string& name) {
    auto [blockName, property] = splitReference(name);
    auto block = table.find(blockName);
    if (block == table.end()) throw std::invalid_argument("Object " + blockName + " is undefined");
    std::string* value = block->second.findForUpdate(property);
    if (!value || value->empty()) throw std::invalid_argument("Property " + name + " is undefined");
    return value;
}

// Follows the chain from `value` to a plain value and writes it into every
// property on the way, so each chain is walked once.
void resolveChain(DialectTable& table, std::string& value) {
    // Pointers into the table stay valid because resolving only overwrites values and adds no
    // block or property.
    std::vector<std::string*> chain{&value};
    std::set<std::string> seen;
    std::string* current = &value;
    while (DialectParser::isReference(*current)) {
        std::string name = DialectParser::referenceName(*current);
        // With A.a = $(B.b) and B.b = $(A.a), starting at A.a records B.b, then A.a, and throws
        // when B.b comes up again.
        if (!seen.insert(name).second) throw std::invalid_argument("Reference cycle through " + name);
        current = target(table, name);
        chain.push_back(current);
    }
    // Copied first, since the loop below writes to the string that `current` points to as well.
    std::string plain = *current;
    for (std::string* link : chain) *link = plain;
}

}  // namespace

std::string DialectParser::stripInsignificant(std::string_view css) {
    // Line comments must go first: they end at a line break, and the loop below removes those.
    std::string text = removeLineComments(css);
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != '|') compact += c;
    return removeBlockComments(compact);
}

void DialectParser::parseCSS(std::string_view css, DialectTable& table) {
    readBlocks(css, table);
    resolveReferences(table);
}

void DialectParser::readBlocks(std::string_view css, DialectTable& table) {
    std::string text = stripInsignificant(css);
    Reader reader(text);
    while (!reader.atEnd()) {
        std::string name = blockName(reader);
        DialectBlock block = blockBody(reader);
        // Merged only after the whole block is read, so a block with an error adds nothing to the
        // table.
        table[name].merge(block);
    }
}

void DialectParser::resolveReferences(DialectTable& table) {
    for (auto& [name, block] : table)
        for (const auto& property : block.properties()) {
            std::string* value = block.findForUpdate(property.first);
            // Links already overwritten by an earlier chain are plain by now and are skipped.
            if (isReference(*value)) resolveChain(table, *value);
        }
}

bool DialectParser::isReference(std::string_view value) { return value.size() >= 2 && value.substr(0, 2) == "$("; }

std::string DialectParser::referenceName(std::string_view value) {
    // Cuts the two opening characters and the last one, 3 in all: the 21 characters of
    // "$(Retailer.mainColor)" leave 18. "$()" has no name to give.
    if (value.size() <= 3) return "";
    return std::string(value.substr(2, value.size() - 3));
}

// Takes a single step and follows no chain, so in an unresolved table the result may itself be a
// reference. The returned reference points into the table and lasts only as long as the entry
// does.
const std::string& DialectParser::lookUp(const DialectTable& table, const std::string& name) {
    auto [blockName, property] = splitReference(name);
    auto block = table.find(blockName);
    if (block == table.end()) throw std::invalid_argument("Object " + blockName + " is undefined");
    const std::string* value = block->second.find(property);
    if (!value || value->empty()) throw std::invalid_argument("Property " + name + " is undefined");
    return *value;
}

}  // namespace mobile::ui::parsing
