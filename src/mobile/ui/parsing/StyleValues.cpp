/*
 * Converts the text of style properties into typed values and stores them in a style or in one of
 * its states. set resolves a reference, finds the property's form in a table, parses accordingly
 * and passes the value to store. Single border sides and corners are held back until finish merges
 * them into the complete record, so each run of set calls must end with finish. The constructor
 * makes sure that the state exists, which the later steps rely on.
 */
#include "mobile/ui/parsing/StyleValues.h"

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include "mobile/ui/parsing/DialectParser.h"
#include "mobile/ui/parsing/Parser.h"

namespace mobile::ui::parsing {

using ::ui::geom::BoundsPtr;
using ::ui::geom::CornersPtr;
using ::ui::style::Style;
using ::ui::style::StylePtr;
using ::ui::style::StyleValue;

namespace {

// The ways a property text can be read; each form has its own case in set.
enum class Form { Colour, Fraction, Size, SizeWithLeading, Boolean, Text, Border, Corners, BorderSide, Corner,
                  PositionConstant, BorderStyleConstant, ContentAlignConstant, AlignConstant };

// One table serves all style types, so a name has the same form everywhere. Whether a given style
// really has the property is decided later by assignField.
const std::map<std::string, Form, std::less<>>& forms() {
    static const std::map<std::string, Form, std::less<>> table{
        {"color", Form::Colour}, {"backgroundColor", Form::Colour}, {"borderColor", Form::Colour},
        {"labelColor", Form::Colour}, {"errorColor", Form::Colour},
        {"alpha", Form::Fraction}, {"backgroundAlpha", Form::Fraction}, {"borderAlpha", Form::Fraction},
        {"backgroundAsset", Form::Text}, {"font", Form::Text},
        {"border", Form::Border}, {"cornerRadius", Form::Corners},
        {"borderTop", Form::BorderSide}, {"borderBottom", Form::BorderSide},
        {"borderLeft", Form::BorderSide}, {"borderRight", Form::BorderSide},
        {"cornerTopLeft", Form::Corner}, {"cornerTopRight", Form::Corner},
        {"cornerBottomLeft", Form::Corner}, {"cornerBottomRight", Form::Corner},
        {"borderPosition", Form::PositionConstant}, {"borderStyle", Form::BorderStyleConstant},
        {"contentAlign", Form::ContentAlignConstant}, {"align", Form::AlignConstant},
        {"size", Form::SizeWithLeading}, {"errorSize", Form::SizeWithLeading},
        {"thickness", Form::SizeWithLeading}, {"arrowSize", Form::SizeWithLeading},
        {"leading", Form::Size},
        {"bold", Form::Boolean}, {"italic", Form::Boolean}, {"underline", Form::Boolean},
        {"strikeThrough", Form::Boolean}, {"multiline", Form::Boolean}, {"passwordDisplay", Form::Boolean},
    };
    return table;
}

int sideValue(std::string_view item) { return item == "none" ? 0 : Parser::valueToPixels(item); }

// The four values of a border or corner list in the record's order: one
// item for all, two as a a b b, three with the last 0, four as written
// (further items dropped).
std::array<int, 4> fourValues(std::string_view value) {
    auto items = Parser::split(value, ',');
    if (items.size() > 4) items.resize(4);
    std::vector<int> v;
    for (auto item : items) v.push_back(sideValue(item));
    // split returns at least one item and the list is cut to four, so the default case has exactly
    // four values.
    switch (v.size()) {
    case 1: return {v[0], v[0], v[0], v[0]};
    case 2: return {v[0], v[0], v[1], v[1]};
    case 3: return {v[0], v[1], v[2], 0};
    default: return {v[0], v[1], v[2], v[3]};
    }
}

// Splits again because the array no longer tells how many items were written. "0" counts as no
// list, while "0,0" does not and gets a record of its own.
bool isNoList(std::string_view value, const std::array<int, 4>& v) {
    return value == "none" || (Parser::split(value, ',').size() == 1 && v[0] == 0);
}

BoundsPtr borderList(std::string_view value) {
    auto v = value == "none" ? std::array<int, 4>{} : fourValues(value);
    // Equal "no border" values share one record in this way instead of each making a new one of
    // zeros.
    if (isNoList(value, v)) return Style::NO_BORDER;
    return ::ui::geom::makeBounds(v[0], v[1], v[2], v[3]);
}

CornersPtr cornerList(std::string_view value) {
    // The values follow the order in which makeCorners takes them, so "4,8" gives the first two
    // corners 4 and the last two 8.
    auto v = value == "none" ? std::array<int, 4>{} : fourValues(value);
    if (isNoList(value, v)) return Style::NO_ROUND_CORNERS;
    return ::ui::geom::makeCorners(v[0], v[1], v[2], v[3]);
}

// Returns -1 for a character that is no hex digit, which ends the loop in colourValue.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int StyleProperties::colourValue(std::string_view value) {
    if (value == "none" || value == "transparent") return Style::COLOR_TRANSPARENT;
    long long colour = 0;
    // Starts at 1 to pass over the "#" and stops at the first character that is no hex digit:
    // "#1F" is 1 * 16 + 15 = 31, and "#12zz" is 18. A bare "#" gives 0.
    for (std::size_t i = 1; i < value.size() && hexDigit(value[i]) >= 0; ++i) {
        colour = colour * 16 + hexDigit(value[i]);
        // Checked after each digit, so the long long cannot overflow however long the text is.
        // "#FFFFFFFF" ends as the largest int.
        if (colour > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(colour);
}

double StyleProperties::getStyleValue(std::string_view value) {
    if (!value.empty() && value[0] == '#') return colourValue(value);
    return Parser::valueToNumber(value);
}

StyleProperties::StyleProperties(StylePtr style, std::string state, const DialectTable* dialect)
    : style_(std::move(style)), state_(std::move(state)), dialect_(dialect) {
    if (!style_) throw std::logic_error("StyleProperties needs a style");
    // Adds the state with no values if it is missing, so that store and the current... methods
    // find one. An entry without properties therefore still defines its state.
    if (!state_.empty() && !style_->getStateForUpdate(state_)) style_->addState(state_, {});
}

void StyleProperties::set(const std::string& name, const std::string& written) {
    // readEntry passes every XML attribute, including the entry's own name, which is no property.
    if (name == "name") return;
    std::string value = written;
    if (DialectParser::isReference(value)) {
        std::string reference = DialectParser::referenceName(value);
        if (!dialect_) {
            std::string block = reference.substr(0, reference.find('.'));
            throw std::invalid_argument("Object " + block + " is undefined");
        }
        // The text found takes the place of the reference and is then parsed as if it had been
        // written there.
        value = DialectParser::lookUp(*dialect_, reference);
    }
    auto form = forms().find(name);
    // Unknown names have to be stopped here, because store puts values into a state without asking
    // the style.
    if (form == forms().end()) throw std::invalid_argument("Unsupported style property '" + name + "'");
    switch (form->second) {
    case Form::Colour: return store(name, colourValue(value));
    // A text that is no number gives 1.0, not the 0 used for sizes, so an unreadable alpha does
    // not hide anything.
    case Form::Fraction: return store(name, Parser::readNumber(value).value_or(1.0));
    case Form::Size: return store(name, Parser::valueToPixels(value));
    case Form::SizeWithLeading: {
        auto parts = Parser::split(value, ',');
        store(name, Parser::valueToPixels(parts[0]));
        // "12,16" sets the size to 12 and the leading to 16. Values are stored as they come, so a
        // leading attribute replaces this one if it comes later and is replaced if it comes
        // earlier.
        if (parts.size() > 1) store("leading", Parser::valueToPixels(parts[1]));
        return;
    }
    // Any other text, "True" included, is false.
    case Form::Boolean: return store(name, value == "true" || value == "TRUE" || value == "1");
    case Form::Text: return store(name, value);
    case Form::Border: return store(name, borderList(value));
    case Form::Corners: return store(name, cornerList(value));
    // Kept for finish, so that a border list in the same run does not wipe the side out, whichever
    // comes first. Both "border" and "corner" have six letters: "cornerTopLeft" gives "topLeft".
    case Form::BorderSide: borderSides_.emplace_back(Parser::extractPropName(6, name), sideValue(value)); return;
    case Form::Corner: corners_.emplace_back(Parser::extractPropName(6, name), sideValue(value)); return;
    case Form::PositionConstant:
        return store(name, Parser::valueToIntConstant("POSITION_", value, ConstantsClass::style()));
    case Form::BorderStyleConstant:
        return store(name, Parser::valueToIntConstant("BORDER_STYLE_", value, ConstantsClass::style()));
    case Form::ContentAlignConstant:
        return store(name, Parser::valueToIntConstant("CONTENT_ALIGN_", value, ConstantsClass::style()));
    case Form::AlignConstant:
        // Unlike the other constants here, alignments are stored as text, so the constant must
        // hold a string; std::get throws if it does not.
        return store(name, std::get<std::string>(Parser::valueToConstantValue("ALIGN_", value, ConstantsClass::textStyle())));
    }
}

// State values are kept by name in the state's own map and leave the style's fields alone. Without
// a state, assignField returning false means that this type of style has no such property.
void StyleProperties::store(const std::string& name, StyleValue value) {
    if (!state_.empty()) {
        (*style_->getStateForUpdate(state_))[name] = std::move(value);
        return;
    }
    if (!style_->assignField(name, value)) throw std::invalid_argument("Unsupported style property '" + name + "'");
}

// A state without a border of its own starts from the style's. If the style has 1 on all sides and
// its pressed state sets borderTop="3", the state gets 3, 1, 1, 1 and the style keeps its border.
BoundsPtr StyleProperties::currentBorder() const {
    if (!state_.empty()) {
        const auto* values = style_->getState(state_);
        auto found = values->find("border");
        if (found != values->end())
            if (const auto* own = std::get_if<BoundsPtr>(&found->second)) return *own;
    }
    return style_->border;
}

// The same fallback for corners: the state's own record first, then the style's.
CornersPtr StyleProperties::currentCorners() const {
    if (!state_.empty()) {
        const auto* values = style_->getState(state_);
        auto found = values->find("cornerRadius");
        if (found != values->end())
            if (const auto* own = std::get_if<CornersPtr>(&found->second)) return *own;
    }
    return style_->cornerRadius;
}

void StyleProperties::finish() {
    if (!borderSides_.empty()) store("border", Parser::getUpdatedBounds(currentBorder(), borderSides_));
    if (!corners_.empty()) store("cornerRadius", Parser::getUpdatedCorners(currentCorners(), corners_));
    // Clearing allows another run of set and finish on the same object, as readEntry does, without
    // applying the first run's sides again.
    borderSides_.clear();
    corners_.clear();
}

}  // namespace mobile::ui::parsing
