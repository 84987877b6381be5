/*
 * Turns a template's SVG text into pages of texts, images, holders and folds. parse sets up the
 * design matrix, reads the style sheets, then walks the tree, with stack_ supplying the next node
 * and its container. Elements gather in result_ until a spread group closes and moves them to
 * pages_; buildResult then numbers, orders and checks them. Images, holders and folds are brought
 * into page coordinates as they are read, while texts stay in SVG coordinates until buildPage,
 * because fitting them to a rect needs both in the same space. This working state lives in
 * members, so one parser handles one parse at a time.
 */
#include "mobile/module/svg/SVGParser.h"

#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <type_traits>

#include "common/util/logging/Log.h"
#include "mobile/module/svg/SVGDocument.h"
#include "mobile/module/svg/SVGUtil.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace mobile::module::svg {

using common::util::logging::Log;
using model::transient::SVGFold;
using model::transient::SVGPage;
using model::transient::SVGParserResult;
using model::transient::SVGParserResultPtr;
using platform::Matrix;
using project_designer::utils::TransformationUtil;
using namespace project_designer::views::containers;

namespace {

constexpr const char* kSVGParserTag = "SVGParser";
constexpr const char* XLINK_NS = "http://www.w3.org/1999/xlink";
// Half the default font size: a span that moves down further starts a line.
constexpr double LINE_STEP = 6;

// With position 0, rfind can match only at the start and does not search the rest of the string.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// to_chars writes the fewest digits that read back as the same value, so 0.1 stays "0.1" where
// to_string would give "0.100000".
std::string shortest(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string rectText(double x, double y, double w, double h) {
    return "(x=" + shortest(x) + ", y=" + shortest(y) + ", w=" + shortest(w) + ", h=" + shortest(h) + ")";
}

// A numeric attribute: `absent` when missing, the number (NaN for no number) otherwise.
double number(xmlNode* element, const char* name, double absent) {
    std::string_view value;
    std::string storage;
    return attributeText(element, name, value, storage) ? SVGUtil::readNumber(value) : absent;
}

// A position: missing or not a number reads as 0.
double position(xmlNode* element, const char* name) {
    const double value = number(element, name, 0);
    return std::isnan(value) ? 0 : value;
}

std::optional<Matrix> ownTransform(xmlNode* element) {
    std::string_view value;
    std::string storage;
    if (!attributeText(element, "transform", value, storage)) return std::nullopt;
    return SVGUtil::parseTransformMatrix(value);
}

// Applies `first` and then `second`; the order matters. Moving by 5 and then scaling by 2 takes
// x=0 to 10, the reverse takes it to 5. `first` is a copy, so the caller's matrix stays as it was.
Matrix then(Matrix first, const Matrix& second) {
    first.concat(second);
    return first;
}

Matrix translation(double x, double y) {
    Matrix m;
    m.translate(x, y);
    return m;
}

// NaN fails both comparisons, so a size that could not be read is refused along with zero and
// negative ones.
bool validSize(double w, double h) { return w > 0 && h > 0; }

std::string stripLineBreaks(const char* text) {
    std::string out;
    for (const char* p = text; p && *p; ++p)
        if (*p != '\r' && *p != '\n') out += *p;
    return out;
}

std::string lowerCase(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The elements placed by their box alone: none has a matrix of its own.
static_assert(!std::is_base_of_v<project_designer::model::ITransformElementVO, HolderVO>);
static_assert(!std::is_base_of_v<project_designer::model::ITransformElementVO, EmbellishmentVO>);
static_assert(!std::is_base_of_v<project_designer::model::ITransformElementVO, BackgroundMovableVO>);

}  // namespace

// Blank text is no error: it gives a result with one empty page. Text that cannot be read returns
// null before any working state is touched, and exceptions from the later steps end in fail, so
// callers get null with lastError_ set.
SVGParserResultPtr SVGParser::parse(const model::transient::DesignTemplatePtr& designTemplate,
                                    std::string_view xmlString, const PageVO* page) {
    std::unique_ptr<SVGDocument> document;
    if (!SVGUtil::trim(xmlString).empty()) {
        std::string readerMessage;
        document = SVGDocument::read(xmlString, readerMessage);
        if (!document) {
            lastError_ = SVGParseError{"Error", readerMessage.empty() ? "Malformed SVG XML"
                                                                       : "Malformed SVG XML - " + readerMessage};
            return nullptr;
        }
    }
    reset();
    template_ = designTemplate ? designTemplate : std::make_shared<model::transient::DesignTemplate>();
    page_ = page;
    SVGParserResultPtr result;
    try {
        // Has to come before the walk, since images, holders and folds are transformed by
        // designMatrix_ as they are read.
        setUpDesignMatrix();
        if (document) {
            // All style sheets are read before any element, so a rule also applies to elements
            // that stand ahead of its style element.
            readStyleSheet(document->root());
            walk(document->root());
        }
        result = buildResult(xmlString);
    } catch (const std::exception& error) {
        result = fail("Error", error.what(), false);
    }
    // stack_, textRect_ and spreadNode_ refer to nodes of `document`, which is freed on return, so
    // they must not outlast this call.
    reset();
    return result;
}

// Always returns null, so a caller can return its result directly. `warning` and isDebugger_
// change only how the message is logged; the error is stored either way.
SVGParserResultPtr SVGParser::fail(const std::string& kind, const std::string& message, bool warning) {
    if (warning) {
        Log::w(message, kSVGParserTag);
    } else if (isDebugger_) {
        Log::w(kind + ": " + message, kSVGParserTag);
    } else {
        Log::e("Failed parsing SVG: " + kind + ": " + message, kSVGParserTag);
    }
    lastError_ = SVGParseError{kind, message};
    return nullptr;
}

void SVGParser::reset() {
    template_.reset();
    page_ = nullptr;
    designMatrix_ = Matrix();
    styles_.clear();
    stack_.clear();
    result_.clear();
    resultFolds_.reset();
    pages_.clear();
    folds_.clear();
    textRect_ = nullptr;
    pendingText_.reset();
    optionalTexts_.clear();
    alignOffsets_.clear();
    containerId_.reset();
    spreadNode_ = nullptr;
}

void SVGParser::setUpDesignMatrix() {
    if (!page_) return;
    const auto& t = *template_;
    const double W = t.width, H = t.height;
    // This case needs an extended area at least as large as the design and starting at or before
    // its origin. The design is then fitted inside the viewable area, and the extended area has to
    // cover the rest of the page.
    if (W <= t.extendedWidth && H <= t.extendedHeight && t.offsetX <= 0 && t.offsetY <= 0) {
        const platform::Rectangle v = page_->viewableArea();
        const double sx = v.width / W, sy = v.height / H;
        double s, dx = 0, dy = 0;
        // The smaller scale keeps the whole design visible, and the spare room is split evenly. A
        // 100 by 50 design in a 300 by 200 area has sx=3 and sy=4, so s=3 and dy=(200-150)/2=25.
        if (sx < sy) {
            s = sx;
            dy = (v.height - H * s) / 2;
        } else {
            s = sy;
            dx = (v.width - W * s) / 2;
        }
        designMatrix_ = Matrix();
        designMatrix_.scale(s, s);
        designMatrix_.translate(v.x + dx, v.y + dy);
        // Both rectangles are measured from the viewable area's origin, which is why the page
        // starts at -v.x, -v.y. With v.x=10 the page's left edge is at -10, and the extended area
        // has to begin there or further left.
        const platform::Rectangle e{t.offsetX * s + dx, t.offsetY * s + dy, t.extendedWidth * s, t.extendedHeight * s};
        const platform::Rectangle p{-v.x, -v.y, page_->displayWidth(), page_->displayHeight()};
        const bool contains = e.x <= p.x && e.y <= p.y && e.x + e.width >= p.x + p.width && e.y + e.height >= p.y + p.height;
        if (!contains)
            throw std::runtime_error("Design area " + rectText(e.x, e.y, e.width, e.height) + " doesn't contain page " +
                                     rectText(p.x, p.y, p.width, p.height));
        return;
    }
    const double dw = page_->displayWidth(), dh = page_->displayHeight();
    // Here the larger scale is taken, so the design covers the page and the overflow is cut
    // evenly. A 100 by 50 design on a 300 by 200 page gets s=4, becomes 400 wide and is moved by
    // -50 in x.
    const double s = std::max(dw / W, dh / H);
    designMatrix_ = Matrix();
    designMatrix_.scale(s, s);
    designMatrix_.translate((dw - W * s) / 2, (dh - H * s) / 2);
}

void SVGParser::readStyleSheet(xmlNode* root) {
    std::vector<xmlNode*> sheets;
    // Document order, depth first, through every element.
    for (xmlNode* node = root; node;) {
        if (node->name && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>("style"))) sheets.push_back(node);
        xmlNode* next = node->children;
        while (next && next->type != XML_ELEMENT_NODE) next = next->next;
        // With no child element to enter, climbs until an ancestor has a following sibling.
        // Stopping at root keeps the search inside its subtree and ends the outer loop.
        for (xmlNode* up = node; !next && up && up != root; up = up->parent) {
            next = up->next;
            while (next && next->type != XML_ELEMENT_NODE) next = next->next;
        }
        node = next;
    }
    for (xmlNode* sheet : sheets) {
        xmlChar* content = xmlNodeGetContent(sheet);
        const std::string text = SVGUtil::prepareXMLText(content ? reinterpret_cast<const char*>(content) : "");
        if (content) xmlFree(content);
        size_t start = 0;
        while (start < text.size()) {
            // Each piece runs up to the next closing brace; a last rule without one runs to the
            // end of the text. Pieces with no opening brace, such as trailing space, are skipped
            // below.
            size_t close = text.find('}', start);
            const std::string piece = text.substr(start, close == std::string::npos ? std::string::npos : close - start);
            start = close == std::string::npos ? text.size() : close + 1;
            const size_t open = piece.find('{');
            if (open == std::string::npos) continue;
            const std::string selectors = SVGUtil::trim(piece.substr(0, open));
            // A second opening brace ends the block. The piece "@media x{.a{fill:red" gives the
            // selectors "@media x" and the block ".a", so the nested declarations are not taken
            // for its own.
            const size_t secondOpen = piece.find('{', open + 1);
            const std::string block = SVGUtil::trim(piece.substr(open + 1, secondOpen == std::string::npos ? std::string::npos : secondOpen - open - 1));
            std::optional<SVGStyleAttributes> attributes;
            size_t from = 0;
            // Splits at spaces and drops trailing commas, so ".a, .b" fills the entries ".a" and
            // ".b". A selector met before keeps its entry, and the new block is applied on top of
            // it.
            while (from <= selectors.size()) {
                size_t space = selectors.find(' ', from);
                if (space == std::string::npos) space = selectors.size();
                std::string selector = selectors.substr(from, space - from);
                from = space + 1;
                while (!selector.empty() && selector.back() == ',') selector.pop_back();
                auto& style = styles_[selector];
                if (!style) style = std::make_shared<SVGStyle>();
                // The block is parsed once, for the first selector; the others receive the
                // attributes that parse returned.
                if (!attributes) attributes = SVGUtil::updateStyleFromString(template_->baseUrl, template_->queryParams, *style, block);
                else SVGUtil::updateStyleFromObject(*style, *attributes);
            }
        }
    }
}

// Merges the rules of the named classes over `base`, later names winning. The result may be `base`
// or a rule from styles_ itself, shared with other elements, so a copy is made before the first
// change. With no matching class the very same pointer comes back, which readSpan relies on.
SVGStylePtr SVGParser::resolveClasses(const std::string& classes, SVGStylePtr base) const {
    SVGStylePtr style = std::move(base);
    bool copied = false;
    size_t from = 0;
    while (from <= classes.size()) {
        size_t space = classes.find(' ', from);
        if (space == std::string::npos) space = classes.size();
        const std::string name = classes.substr(from, space - from);
        from = space + 1;
        const auto rule = styles_.find("." + name);
        // Rules are stored under their selector, dot included, so class "a" is looked up as ".a".
        // Repeated spaces produce empty names, which are passed over.
        if (name.empty() || rule == styles_.end()) continue;
        if (!style) {
            style = rule->second;
            continue;
        }
        if (!copied) {
            style = std::make_shared<SVGStyle>(*style);
            copied = true;
        }
        // A negative fill, a size of 0 or less and an empty family mean "not set" and leave the
        // value from the earlier classes. If .a sets size 12 and a fill and .b only size 14, "a b"
        // gives 14 with the fill of .a.
        if (rule->second->fill >= 0) style->fill = rule->second->fill;
        if (rule->second->fontSize > 0) style->fontSize = rule->second->fontSize;
        if (!rule->second->fontFamily.empty()) style->fontFamily = rule->second->fontFamily;
    }
    return style;
}

void SVGParser::walk(xmlNode* root) {
    xmlNode* node = root;
    SVGParsingNode* container = nullptr;
    while (node) {
        step(node, container);
        xmlNode* next = stack_.next();
        container = stack_.containerNode();
        // A rect still waiting for a text when the walk ends becomes a holder here; it would
        // otherwise be missing from the page.
        if (textRect_ && (!next || (next->parent && (localTag(next->parent) == "text" || localTag(next->parent) == "tspan"))))
            releaseHeldRect();
        // Checked before the next node is read, so elements that follow the group do not land on
        // its page.
        if (containerId_ && !stack_.contains(spreadNode_)) closeSpread();
        node = next;
    }
}

void SVGParser::step(xmlNode* node, SVGParsingNode* container) {
    if (node->type == XML_ELEMENT_NODE) readElement(node, container);
    else readCharacterData(node, container);
}

void SVGParser::readCharacterData(xmlNode* node, SVGParsingNode* container) {
    if (!container || (container->tag() != "text" && container->tag() != "tspan") || result_.empty()) return;
    SVGTextVO* text = result_.back().text;
    if (!text) return;
    const std::string data = stripLineBreaks(reinterpret_cast<const char*>(node->content));
    // Once a text has a span, later characters go to the last span, even those after its end tag:
    // "A", a span "B", then "C" gives the text "A" and one span "BC".
    if (!text->tspans().empty()) text->tspans().back()->text += data;
    else text->text += data;
}

void SVGParser::readElement(xmlNode* element, SVGParsingNode* container) {
    std::string tag = localTag(element);
    std::string id = attribute(element, "id");
    // Only a directly following text can claim a held rect. Any other element turns it into a
    // holder first, which keeps the holder ahead of that element in document order.
    if (textRect_ && tag != "text") releaseHeldRect();
    if (tag == "svg") {
        stack_.push(element, std::move(tag), std::move(id));
    } else if (tag == "line") {
        // A line counts as a fold through its own id or that of its direct container; other lines
        // are ignored.
        if (startsWith(id, PREFIX_FOLD) || (container && startsWith(container->id(), PREFIX_FOLD))) readFold(element);
    } else if (tag == "g") {
        readGroup(element, std::move(tag), std::move(id));
    } else if (tag == "rect") {
        readRect(element, id, container);
    } else if (tag == "text") {
        readText(element, std::move(tag), std::move(id));
    } else if (tag == "tspan") {
        readSpan(element, std::move(tag), std::move(id));
    } else if (tag == "image") {
        readImage(element, id);
    }
}

void SVGParser::readGroup(xmlNode* element, std::string tag, std::string id) {
    if (startsWith(id, PREFIX_DESIGN_PADDING)) return;
    if (startsWith(id, PREFIX_SPREAD)) {
        // Each spread becomes a page of its own, so spreads cannot nest, and nothing may have been
        // gathered before one opens. Either case ends the whole parse with an error.
        if (containerId_) throw std::runtime_error("Found group with id " + id + " inside group with id " + *containerId_);
        if (!result_.empty()) throw std::runtime_error("Found holders outside group with id " + id);
        // Copied before `id` is moved into the stack on the next line.
        containerId_ = id;
        spreadNode_ = &stack_.push(element, std::move(tag), std::move(id));
        return;
    }
    stack_.push(element, std::move(tag), std::move(id));
}

void SVGParser::readRect(xmlNode* element, const std::string& id, SVGParsingNode* container) {
    if (startsWith(id, PREFIX_DESIGN_PADDING)) return;
    // Directly inside a group or the svg, a rect may be the box of a text. It goes to an editable
    // text already waiting for a size, or else is held for a text that follows. Elsewhere it
    // becomes a holder at once.
    if (container && (container->tag() == "g" || container->tag() == "svg")) {
        if (pendingText_) {
            fitTextToBox(*pendingText_, element);
            pendingText_.reset();
        } else {
            textRect_ = element;
        }
        return;
    }
    addHolder(element);
}

void SVGParser::readText(xmlNode* element, std::string tag, std::string id) {
    const bool editable = startsWith(id, PREFIX_EDITABLE_TEXT);
    auto text = std::make_shared<SVGTextVO>(editable);
    if (editable) {
        text->label = attribute(element, "label");
        const std::string anchor = lowerCase(attribute(element, "text-anchor"));
        text->align = anchor == "end" ? SVGTextVO::ALIGN_RIGHT : anchor == "middle" ? SVGTextVO::ALIGN_CENTER : SVGTextVO::ALIGN_LEFT;
        if (lowerCase(attribute(element, "editing-optional")) == "true") optionalTexts_.insert(text.get());
    }
    stack_.push(element, std::move(tag), std::move(id));
    // The position is applied first and the element's transform after it, as SVG defines: x=10
    // under a scale of 2 starts at 20.
    Matrix matrix = translation(position(element, "x"), position(element, "y"));
    if (auto own = ownTransform(element)) matrix = then(matrix, *own);
    text->setMatrix(matrix);
    text->setWidth(number(element, "width", NAN));
    text->setHeight(number(element, "height", NAN));
    text->style = resolveClasses(attribute(element, "class"), nullptr);
    // NaN marks a size that is missing or unreadable. The box is then taken from the rect just
    // before the text, or the text waits in pendingText_ for a later one. If none comes,
    // finishEditableText refuses it.
    if (editable && (std::isnan(text->width()) || std::isnan(text->height()))) {
        if (textRect_) {
            fitTextToBox(*text, textRect_);
            textRect_ = nullptr;
        } else {
            pendingText_ = text;
        }
    }
    // A rect the text did not use becomes a holder now, ahead of the text in result_.
    if (textRect_) releaseHeldRect();
    // Taken before the move below empties `text`; the entry's shared pointer keeps the object
    // alive.
    SVGTextVO* raw = text.get();
    result_.push_back(Entry{std::move(text), raw, nullptr, raw});
}

void SVGParser::readSpan(xmlNode* element, std::string tag, std::string id) {
    SVGTextVO* text = result_.empty() ? nullptr : result_.back().text;
    if (!text) throw std::runtime_error("Found tspan outside its text");
    auto span = std::make_shared<SVGTSpan>();
    auto style = resolveClasses(attribute(element, "class"), text->style);
    // An unchanged pointer means no class of the span had a rule, so the span keeps no style of
    // its own.
    if (style != text->style) span->style = style;
    const double x = number(element, "x", NAN);
    // A readable absolute x wins and dx is then not looked at; a missing dx counts as 0. The same
    // holds for y and dy.
    if (!std::isnan(x)) span->x = x;
    else if (const double dx = number(element, "dx", 0); !std::isnan(dx)) span->dx = dx;
    const double y = number(element, "y", NAN);
    if (!std::isnan(y)) span->y = y;
    else if (const double dy = number(element, "dy", 0); !std::isnan(dy)) span->dy = dy;
    text->addTSpan(span);
    stack_.push(element, std::move(tag), std::move(id));
}

void SVGParser::readImage(xmlNode* element, const std::string& id) {
    // xmlGetNsProp returns a copy that the caller has to free, or null when the attribute is
    // missing.
    xmlChar* href = xmlGetNsProp(element, reinterpret_cast<const xmlChar*>("href"), reinterpret_cast<const xmlChar*>(XLINK_NS));
    const std::string reference = SVGUtil::trim(href ? reinterpret_cast<const char*>(href) : "");
    if (href) xmlFree(href);
    if (reference.empty()) {
        Log::w("Skipping image with empty URL: " + SVGDocument::toXML(element), kSVGParserTag);
        return;
    }
    const std::string url = template_->baseUrl + "/" + reference + template_->queryParams;
    // A background is put at the front of result_, so looking at the first entry tells whether
    // there is one. Further images with the background prefix are treated as clip art.
    const bool firstBackground = startsWith(id, PREFIX_BACKGROUND) && (result_.empty() || !result_.front().background);
    // Without a page there is nothing to place the background on, so it gets no position or size,
    // and buildPage leaves it out of the size check.
    if (firstBackground && !page_) {
        Entry entry{std::make_shared<BackgroundHolderVO>(url, false)};
        entry.background = true;
        result_.insert(result_.begin(), std::move(entry));
    } else if (firstBackground) {
        auto background = std::make_shared<BackgroundMovableVO>(url, false);
        placeMovable(*background, element);
        // The second field, `basic`, stays null for a movable background; buildPage gives it its
        // id through movableBackground instead.
        Entry entry{background, nullptr, background.get()};
        entry.movableBackground = background.get();
        entry.background = true;
        result_.insert(result_.begin(), std::move(entry));
    } else {
        auto clipArt = std::make_shared<EmbellishmentVO>(url);
        placeMovable(*clipArt, element);
        Entry entry{clipArt, clipArt.get(), clipArt.get()};
        entry.clipArt = true;
        result_.push_back(std::move(entry));
    }
}

void SVGParser::readFold(xmlNode* element) {
    const double x1 = number(element, "x1", NAN), y1 = number(element, "y1", NAN);
    const double x2 = number(element, "x2", NAN), y2 = number(element, "y2", NAN);
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    SVGFold fold;
    platform::Point point;
    // Only the whole parts are compared, so y values of 10.2 and 10.9 make a horizontal fold,
    // while 10.9 and 11.1 make a vertical one. The point kept is the left end or the upper end.
    if (std::trunc(y1) == std::trunc(y2)) {
        fold.type = SVGFold::TYPE_HORIZONTAL;
        point = {std::min(x1, x2), y1};
    } else {
        fold.type = SVGFold::TYPE_VERTICAL;
        point = {x1, std::min(y1, y2)};
    }
    point = designMatrix_.transformPoint(point);
    fold.x = point.x;
    fold.y = point.y;
    if (!resultFolds_) resultFolds_.emplace();
    resultFolds_->push_back(fold);
}

void SVGParser::releaseHeldRect() {
    xmlNode* rect = textRect_;
    // Cleared before the holder is added, so one rect cannot become two holders.
    textRect_ = nullptr;
    if (rect) addHolder(rect);
}

void SVGParser::addHolder(xmlNode* rect) {
    auto holder = std::make_shared<HolderVO>(false);
    placeMovable(*holder, rect);
    holder->layoutInternalHolder();
    Entry entry{holder, holder.get(), holder.get()};
    entry.holder = true;
    result_.push_back(std::move(entry));
}

// Sets the unrotated box in the element's own coordinates, then applies its transform followed by
// the design matrix. A missing size is 0 and an unreadable one NaN; buildPage refuses both.
void SVGParser::placeMovable(project_designer::model::IMovableElementVO& element, xmlNode* source) const {
    element.setX(position(source, "x"));
    element.setY(position(source, "y"));
    element.setWidth(number(source, "width", 0));
    element.setHeight(number(source, "height", 0));
    element.setRotation(0);
    const auto own = ownTransform(source);
    TransformationUtil::transformMovable(element, own ? then(*own, designMatrix_) : designMatrix_);
}

// Moves the text's origin to the rect's edge but leaves it on its old baseline, and records the
// distances moved. For an unrotated text at (50, 120) and a rect at (40, 100), baseline is -20,
// alignOffset is 10 and the new origin is (40, 120). Both matrices must still be in SVG
// coordinates.
void SVGParser::fitTextToBox(SVGTextVO& text, xmlNode* rect) {
    const Matrix t = text.matrix().value_or(Matrix());
    const double thetaT = TransformationUtil::getMatrixRotation(t);
    const double x = position(rect, "x"), y = position(rect, "y");
    double w = number(rect, "width", NAN), h = number(rect, "height", NAN);
    const auto r = ownTransform(rect);
    const double thetaR = r ? TransformationUtil::getMatrixRotation(r) : 0;
    const double delta = thetaT - thetaR;
    Matrix b = translation(x, y);
    // If text and rect differ by more than one degree, the box is turned about its own centre to
    // follow the text.
    if (delta > 1 || delta < -1) {
        Matrix turn = translation(-w / 2, -h / 2);
        turn.rotate(delta * std::numbers::pi / 180);
        turn.translate(w / 2, h / 2);
        b = then(turn, b);
        // At a quarter turn width and height change places. A 200 by 40 rect at the origin, turned
        // by -90 degrees, has its corner at (80, 120); the shift of -80 on both axes brings it to
        // (0, 40), the rect's lower left corner.
        if (std::abs(delta + 90) < 1 || std::abs(delta - 90) < 1) {
            b = then(b, translation((h - w) / 2, (h - w) / 2));
            std::swap(w, h);
        }
    }
    if (r) b = then(b, *r);
    double baseline, alignOffset;
    // For a rotated text the distances have to be measured along its own axes, so the box is
    // mapped through the inverse of the text's matrix first.
    if (thetaT > 0.1 || thetaT < -0.1) {
        const Matrix d = then(b, t.inverted());
        baseline = d.ty;
        alignOffset = -d.tx;
    } else {
        baseline = b.ty - t.ty;
        alignOffset = t.tx - b.tx;
    }
    const double radiansT = thetaT * std::numbers::pi / 180;
    // This is a shift by -baseline along the text's own downward direction, (-sin, cos). At 0
    // degrees and a baseline of -20 it is (0, 20).
    text.setMatrix(then(b, translation(baseline * std::sin(radiansT), -baseline * std::cos(radiansT))));
    text.baselineOffset = baseline;
    // Keyed by the text's address and read again in finishEditableText, so the text object has to
    // stay the same until then.
    alignOffsets_[&text] = alignOffset;
    if (!std::isnan(w)) text.setWidth(w);
    if (!std::isnan(h)) text.setHeight(h);
}

void SVGParser::closeSpread() {
    releaseHeldRect();
    // Dropped so that a rect in the next spread cannot size a text of this one.
    pendingText_.reset();
    pages_.push_back(std::move(result_));
    folds_.push_back(std::move(resultFolds_));
    // A moved-from list has no guaranteed content, and readGroup needs result_ to be empty before
    // the next spread.
    result_ = EntryList();
    resultFolds_.reset();
    containerId_.reset();
    spreadNode_ = nullptr;
}

// Without a spread group, all that was gathered forms a single page. With spreads, only their
// pages count, and elements left in result_ after the last one are not part of the result. A Fault
// on one page gives up the whole result, logged as a warning.
SVGParserResultPtr SVGParser::buildResult(std::string_view xmlString) {
    if (pages_.empty()) {
        pages_.push_back(std::move(result_));
        folds_.push_back(std::move(resultFolds_));
    }
    // Passed by reference through the pages, so ids continue from one page to the next and stay
    // unique in the result.
    int32_t nextId = 1;
    std::vector<SVGPage> pages;
    try {
        for (size_t i = 0; i < pages_.size(); ++i) pages.push_back(buildPage(std::move(pages_[i]), std::move(folds_[i]), nextId));
    } catch (const Fault& fault) {
        return fail("Error", fault.message, true);
    }
    return std::make_shared<SVGParserResult>(template_, std::string(xmlString), std::move(pages));
}

SVGPage SVGParser::buildPage(EntryList elements, std::optional<std::vector<SVGFold>> folds, int32_t& nextId) {
    // Texts go after the other elements, each group in reading order.
    std::vector<const Entry*> order;
    order.reserve(elements.size());
    // Ids follow the gathered order, before texts are moved to the end. A text followed by an
    // image get ids 1 and 2, yet the image is placed first, with depth 0, and the text second,
    // with depth 1.
    for (const auto& entry : elements) {
        if (entry.basic) entry.basic->setId(nextId++);
        else if (entry.movableBackground) entry.movableBackground->setId(nextId++);
        if (!entry.text) order.push_back(&entry);
    }
    for (const auto& entry : elements)
        if (entry.text) order.push_back(&entry);
    SVGPage page;
    page.holders.reserve(order.size());
    for (const Entry* entry : order) page.holders.push_back(entry->element);
    page.folds = std::move(folds);
    for (size_t depth = 0; depth < order.size(); ++depth) {
        const Entry& entry = *order[depth];
        if (SVGTextVO* text = entry.text) {
            text->setDepth(static_cast<int32_t>(depth));
            // Texts enter page coordinates only here, after fitTextToBox has worked in SVG
            // coordinates; the other elements had the design matrix applied when they were read.
            text->setMatrix(then(text->matrix().value_or(Matrix()), designMatrix_));
            // Characters ahead of the first span become a span of their own, so finishEditableText
            // finds all the text in the spans. The old spans are copied before clearTSpans removes
            // them and added back in order.
            if (!text->text.empty()) {
                auto first = std::make_shared<SVGTSpan>();
                first->text = text->text;
                text->text.clear();
                std::vector<SVGTSpanPtr> spans{first};
                spans.insert(spans.end(), text->tspans().begin(), text->tspans().end());
                text->clearTSpans();
                for (auto& span : spans) text->addTSpan(span);
            }
            if (text->isEditable()) finishEditableText(*text);
            ++page.numTextHolders;
            continue;
        }
        // A background made without a page has no size to check and gets no depth, though it still
        // takes up depth 0 at the front.
        if (entry.background && !entry.movableBackground) continue;
        if (entry.movable && !validSize(entry.movable->width(), entry.movable->height()))
            throw Fault{"Movable element has no valid dimensions"};
        if (entry.basic) entry.basic->setDepth(static_cast<int32_t>(depth));
        if (entry.holder) ++page.numImageHolders;
        else if (entry.clipArt) ++page.numEmbellishments;
    }
    return page;
}

// Completes an editable text once its characters are all in spans: it checks the size, restores
// the alignment, builds the default text and ensures room for one line.
void SVGParser::finishEditableText(SVGTextVO& text) const {
    if (!validSize(text.width(), text.height())) throw Fault{"Editable text has no valid dimensions"};
    const auto offset = alignOffsets_.find(&text);
    const double o = offset == alignOffsets_.end() ? 0 : offset->second;
    SVGStylePtr style = text.style;
    double y = 0, lineStart = 0;
    std::string defaultText;
    for (const auto& span : text.tspans()) {
        // A text without a style of its own takes that of its first styled span.
        if (!style && span->style) style = span->style;
        // y follows the running vertical position: an absolute y replaces it, otherwise dy is
        // added.
        if (!std::isnan(span->y)) y = span->y;
        else y += span->dy;
        if (!std::isnan(span->x)) span->x += o;
        else span->dx += o;
        // With spans at y 0, 14 and 16, a line break goes before the second; the third is only 2
        // below that line and continues it. Moves upwards never start a line.
        if (y - lineStart > LINE_STEP) {
            defaultText += "\n";
            lineStart = y;
        }
        defaultText += span->text;
    }
    text.style = style;
    text.defaultText = defaultText;
    // The box must hold at least 1.25 times the font size and grows upwards, so the baseline stays
    // put. Size 16 needs 20: a height of 15 becomes 20 and the baseline offset falls by 5. The
    // offset is changed first because it uses the old height.
    if (style && text.height() < 1.25 * style->fontSize) {
        text.baselineOffset -= 1.25 * style->fontSize - text.height();
        text.setHeight(1.25 * style->fontSize);
    }
    // Texts marked as optional to edit start out with the default text as their content; for the
    // others `text` stays empty, since buildPage moved it into a span.
    if (optionalTexts_.count(&text)) text.text = defaultText;
}

}  // namespace mobile::module::svg
