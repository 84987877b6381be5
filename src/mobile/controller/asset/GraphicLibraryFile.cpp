/*
 * Turns the JSON text of a graphic library into factories of display objects. parse() checks the
 * file's header and hands each entry to readGraphic(), which gives either a BitmapGraphic around a
 * decoded picture or a VectorGraphic holding a list of parts with their steps. Reading and drawing
 * are kept apart: numbers, colours and paths are checked once while parsing, and newInstance()
 * replays the stored steps through draw(). The readers report bad input by throwing BadGraphic,
 * which parse() catches entry by entry, so one bad graphic costs only itself.
 */
#include "mobile/controller/asset/GraphicLibraryFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace mobile::controller::asset {

using platform::Value;

namespace {

// A graphic's description that fails to read.
struct BadGraphic : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the whole graphic when the value is no number, or is infinite or NaN, with `what` at the
// head of the message. alpha() leans on the second test, since NaN would pass its range check.
double number(const Value& v, const char* what) {
    if (!v.isNumber()) throw BadGraphic(std::string(what) + " is not a number");
    const double d = v.asDouble();
    if (!std::isfinite(d)) throw BadGraphic(std::string(what) + " is not finite");
    return d;
}

uint32_t colour(const Value& v) {
    if (v.isNumber()) {
        const double d = v.asDouble();
        // NaN is caught by the last test, as it never equals its own floor; 1.5 fails there too,
        // so the cast below drops nothing.
        if (d < 0 || d > 0xFFFFFF || d != std::floor(d)) throw BadGraphic("a colour is out of range");
        return static_cast<uint32_t>(d);
    }
    if (v.isText()) {
        const std::string& s = v.asText();
        if (s.size() == 7 && s[0] == '#') {
            char* end = nullptr;
            const unsigned long c = std::strtoul(s.c_str() + 1, &end, 16);
            // strtoul stops at the first character that is no hex digit, so the text counts only
            // if it was read to its end: "#FF8000" gives 16744448, while "#12345G" stops at G and
            // falls through to the throw.
            if (end && *end == '\0') return static_cast<uint32_t>(c);
        }
    }
    throw BadGraphic("a colour is neither a number nor \"#RRGGBB\"");
}

// A missing alpha means opaque, so callers pass the result of get() without asking has() first.
double alpha(const Value& v) {
    if (v.isUndefined()) return 1;
    const double a = number(v, "an alpha");
    if (a < 0 || a > 1) throw BadGraphic("an alpha is outside 0..1");
    return a;
}

// One drawing step of a shape list.
struct Step {
    // The kind tells how many places of `a` count: 3 for a circle, 5 for a rounded rectangle, 6
    // for a cubic curve. The rest stay 0. A new kind needs its own case in draw().
    enum Kind { Rect, RoundRect, Circle, Ellipse, MoveTo, LineTo, CurveTo, CubicTo } kind;
    double a[6] = {0, 0, 0, 0, 0, 0};
};

// fill and strokeWidth also act as switches: while they are empty, draw() begins no fill or sets
// no line style, and the alpha beside them goes unused.
struct Part {
    std::string name;
    std::optional<uint32_t> fill;
    double fillAlpha = 1;
    std::optional<double> strokeWidth;
    uint32_t strokeColour = 0;
    double strokeAlpha = 1;
    bool cut = false;  // its shapes are cut out of the parts before it
    std::vector<Step> steps;
};

// Reads a path in absolute coordinates. H, V and Z have no step kind of their own and come out as
// LineTo, which is why read() tracks the current point and the start of the subpath: "M0 0 10 0
// V10 Z" gives MoveTo 0,0, then LineTo 10,0, 10,10 and 0,0. The text is only viewed, so it must
// outlive the reader.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text_(text) {}

    void read(std::vector<Step>& out) {
        char command = 0;
        double startX = 0, startY = 0, x = 0, y = 0;
        while (skipBlanks()) {
            const char c = text_[pos_];
            // A letter sets the command; anything else repeats the last one, so "L1 1 2 2" draws
            // two lines.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                ++pos_;
                // Z takes no numbers, so it is finished here without the switch. A number right
                // after it reaches the default case and is refused.
                if (command == 'Z') {
                    out.push_back({Step::LineTo, {startX, startY}});
                    x = startX;
                    y = startY;
                    continue;
                }
            } else if (command == 0) {
                throw BadGraphic("a path must begin with a command");
            }
            switch (command) {
                case 'M':
                    // Each next() moves pos_, so x and y are read in separate statements; as
                    // arguments of one function call their order would not be fixed.
                    x = next();
                    y = next();
                    startX = x;
                    startY = y;
                    out.push_back({Step::MoveTo, {x, y}});
                    command = 'L';  // further pairs draw lines
                    break;
                case 'L':
                    x = next();
                    y = next();
                    out.push_back({Step::LineTo, {x, y}});
                    break;
                case 'H':
                    x = next();
                    out.push_back({Step::LineTo, {x, y}});
                    break;
                case 'V':
                    y = next();
                    out.push_back({Step::LineTo, {x, y}});
                    break;
                case 'Q': {
                    const double cx = next(), cy = next();
                    x = next();
                    y = next();
                    out.push_back({Step::CurveTo, {cx, cy, x, y}});
                    break;
                }
                case 'C': {
                    const double c1x = next(), c1y = next(), c2x = next(), c2y = next();
                    x = next();
                    y = next();
                    out.push_back({Step::CubicTo, {c1x, c1y, c2x, c2y, x, y}});
                    break;
                }
                // Lower-case letters end here as well, as relative commands are not supported.
                default:
                    throw BadGraphic(std::string("unknown path command ") + command);
            }
        }
    }

private:
    bool skipBlanks() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
        return pos_ < text_.size();
    }
    // Reads one number and moves pos_ past just the characters it used, so "10-5" gives 10 and
    // then -5 with no blank between them. A letter where a number is due uses no characters and is
    // refused.
    double next() {
        if (!skipBlanks()) throw BadGraphic("a path ends inside a command");
        // strtod needs a terminated string, which a view does not promise, hence the short copy.
        const std::string rest(text_.substr(pos_, 64));
        char* end = nullptr;
        const double d = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str() || !std::isfinite(d)) throw BadGraphic("a path holds a bad number");
        pos_ += static_cast<size_t>(end - rest.c_str());
        return d;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Appends the steps of one shape to those already in `out`. The kind sits at index 0, so the
// numbers count from 1.
void readShape(const Value& shape, std::vector<Step>& out) {
    if (!shape.isArray() || shape.size() == 0 || !shape[0].isText()) throw BadGraphic("a shape is not [kind, ...]");
    const std::string& kind = shape[0].asText();
    auto arg = [&](size_t i) { return number(shape[i], "a shape argument"); };
    // n leaves out the kind: a rect takes 4 numbers, so its array has 5 entries. Called before
    // arg(), so that no index runs past the end.
    auto need = [&](size_t n) {
        if (shape.size() != n + 1) throw BadGraphic("\"" + kind + "\" takes " + std::to_string(n) + " numbers");
    };
    if (kind == "rect") {
        need(4);
        out.push_back({Step::Rect, {arg(1), arg(2), arg(3), arg(4)}});
    } else if (kind == "roundRect") {
        need(5);
        out.push_back({Step::RoundRect, {arg(1), arg(2), arg(3), arg(4), arg(5)}});
    } else if (kind == "circle") {
        need(3);
        out.push_back({Step::Circle, {arg(1), arg(2), arg(3)}});
    } else if (kind == "ellipse") {
        need(4);
        out.push_back({Step::Ellipse, {arg(1), arg(2), arg(3), arg(4)}});
    } else if (kind == "polygon") {
        // With the kind in front, n points make 1 + 2n entries: three points give 7, and an even
        // size means a coordinate without its partner.
        if (shape.size() < 7 || shape.size() % 2 == 0) throw BadGraphic("\"polygon\" takes three or more points");
        out.push_back({Step::MoveTo, {arg(1), arg(2)}});
        for (size_t i = 3; i + 1 < shape.size(); i += 2) out.push_back({Step::LineTo, {arg(i), arg(i + 1)}});
        // Returns to the first point, so that a stroke closes the outline too.
        out.push_back({Step::LineTo, {arg(1), arg(2)}});
    } else if (kind == "path") {
        if (shape.size() != 2 || !shape[1].isText()) throw BadGraphic("\"path\" takes one text");
        PathReader(shape[1].asText()).read(out);
    } else {
        throw BadGraphic("unknown shape \"" + kind + "\"");
    }
}

// Sets the styles before the first step, and ends a fill only where one was begun.
void draw(platform::Graphics& g, const Part& part) {
    if (part.strokeWidth) g.lineStyle(*part.strokeWidth, part.strokeColour, part.strokeAlpha);
    if (part.fill) g.beginFill(*part.fill, part.fillAlpha);
    for (const Step& s : part.steps) {
        switch (s.kind) {
            case Step::Rect: g.drawRect(s.a[0], s.a[1], s.a[2], s.a[3]); break;
            case Step::RoundRect: g.drawRoundRect(s.a[0], s.a[1], s.a[2], s.a[3], s.a[4]); break;
            case Step::Circle: g.drawCircle(s.a[0], s.a[1], s.a[2]); break;
            case Step::Ellipse: g.drawEllipse(s.a[0], s.a[1], s.a[2], s.a[3]); break;
            case Step::MoveTo: g.moveTo(s.a[0], s.a[1]); break;
            case Step::LineTo: g.lineTo(s.a[0], s.a[1]); break;
            case Step::CurveTo: g.curveTo(s.a[0], s.a[1], s.a[2], s.a[3]); break;
            case Step::CubicTo: g.cubicCurveTo(s.a[0], s.a[1], s.a[2], s.a[3], s.a[4], s.a[5]); break;
        }
    }
    if (part.fill) g.endFill();
}

class VectorGraphic final : public GraphicType {
public:
    VectorGraphic(std::string name, std::optional<std::pair<double, double>> size, std::vector<Part> parts)
        : name_(std::move(name)), size_(size), parts_(std::move(parts)) {}

    const std::string& name() const override { return name_; }

    // Builds the whole tree anew from parts_, which stays unchanged, so recolouring a part of one
    // instance leaves the others alone.
    std::shared_ptr<platform::DisplayObject> newInstance() const override {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->setName(name_);
        if (size_) {
            // Drawn with alpha 0 on the sprite itself and not as a child, so that child i is still
            // part i.
            sprite->graphics().beginFill(0, 0);
            sprite->graphics().drawRect(0, 0, size_->first, size_->second);
            sprite->graphics().endFill();
        }
        bool cuts = false;
        for (size_t i = 0; i < parts_.size(); ++i) {
            auto shape = std::make_shared<platform::Shape>();
            // An unnamed part is called after its index, counted over all parts: the third one is
            // "part2" even if the first two have names.
            shape->setName(parts_[i].name.empty() ? "part" + std::to_string(i) : parts_[i].name);
            draw(shape->graphics(), parts_[i]);
            // Erasing works on what the earlier children have drawn, so the parts must be added in
            // the order of the file.
            if (parts_[i].cut) shape->setBlendMode(platform::BlendMode::Erase);
            cuts = cuts || parts_[i].cut;
            sprite->addChild(shape);
        }
        // A cut reaches only the graphic's own parts, never what lies beneath it.
        if (cuts) sprite->setBlendMode(platform::BlendMode::Layer);
        return sprite;
    }

private:
    std::string name_;
    std::optional<std::pair<double, double>> size_;
    std::vector<Part> parts_;
};

// Holds a picture decoded at parse time, so making an instance reads no file.
class BitmapGraphic final : public GraphicType {
public:
    BitmapGraphic(std::string name, platform::BitmapDataPtr bitmap) : name_(std::move(name)), bitmap_(std::move(bitmap)) {}

    const std::string& name() const override { return name_; }

    std::shared_ptr<platform::DisplayObject> newInstance() const override {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->setName(name_);
        auto bitmap = std::make_shared<platform::Bitmap>(bitmap_);
        bitmap->setName("bitmap");
        sprite->addChild(bitmap);
        return sprite;
    }

private:
    std::string name_;
    platform::BitmapDataPtr bitmap_;
};

std::filesystem::path safeRelative(const std::string& text) {
    const std::filesystem::path rel(text);
    // has_root_name() is needed beside is_absolute(): on Windows "C:icon.png" names a drive and
    // still counts as relative.
    if (text.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        throw BadGraphic("a bitmap path must be relative");
    // Compares whole components, so "a/../b.png" is refused while a file called "a..b.png" passes.
    for (const auto& piece : rel)
        if (piece == "..") throw BadGraphic("a bitmap path must stay inside the library's folder");
    return rel;
}

// Returns a complete graphic or throws. "bitmap" is looked at first, so an entry that has it
// ignores "parts", "width" and "height".
GraphicTypePtr readGraphic(const std::string& name, const Value& g, const std::filesystem::path& folder) {
    if (!g.isPlainObject()) throw BadGraphic("not an object");
    if (g.has("bitmap")) {
        const Value file = g.get("bitmap");
        if (!file.isText()) throw BadGraphic("\"bitmap\" is not a text");
        const auto decoded = platform::ImageCodec::decodeFile((folder / safeRelative(file.asText())).string());
        if (!decoded.ok()) throw BadGraphic("its bitmap cannot be read: " + decoded.error);
        return std::make_shared<BitmapGraphic>(name, decoded.bitmap);
    }
    std::optional<std::pair<double, double>> size;
    // Either key makes the other compulsory: "width" alone fails in number() on the missing
    // height.
    if (g.has("width") || g.has("height"))
        size = std::make_pair(number(g.get("width"), "\"width\""), number(g.get("height"), "\"height\""));
    const Value parts = g.get("parts");
    if (!parts.isArray()) throw BadGraphic("it has neither \"bitmap\" nor a \"parts\" list");
    std::vector<Part> out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Value p = parts[i];
        if (!p.isPlainObject()) throw BadGraphic("a part is not an object");
        Part part;
        if (p.has("name")) {
            if (!p.get("name").isText()) throw BadGraphic("a part name is not a text");
            part.name = p.get("name").asText();
        }
        if (p.has("cut")) {
            if (!p.get("cut").isBoolean()) throw BadGraphic("\"cut\" is not a boolean");
            part.cut = p.get("cut").asBool();
        }
        // Asks has() first because colour(), unlike alpha(), refuses a missing value.
        if (p.has("fill")) part.fill = colour(p.get("fill"));
        part.fillAlpha = alpha(p.get("fillAlpha"));
        if (p.has("stroke")) {
            const Value s = p.get("stroke");
            if (!s.isPlainObject()) throw BadGraphic("a stroke is not an object");
            // A stroke must give its width; its colour falls back to black and its alpha to 1.
            part.strokeWidth = number(s.get("width"), "a stroke width");
            part.strokeColour = s.has("color") ? colour(s.get("color")) : 0;
            part.strokeAlpha = alpha(s.get("alpha"));
        }
        const Value shapes = p.get("shapes");
        if (!shapes.isArray()) throw BadGraphic("a part has no \"shapes\" list");
        // The shapes of a part go into one step list, so they share its fill and stroke and end up
        // in a single child.
        for (size_t k = 0; k < shapes.size(); ++k) readShape(shapes[k], part.steps);
        out.push_back(std::move(part));
    }
    return std::make_shared<VectorGraphic>(name, size, std::move(out));
}

}  // namespace

// A fault in the header refuses the whole file, with ok false and error set. A fault in one
// graphic goes to problems and ok still becomes true, so ok alone does not say that each graphic
// was read.
GraphicLibraryFile::Result GraphicLibraryFile::parse(std::string_view text, const std::filesystem::path& folder) {
    Result result;
    std::string jsonError;
    const std::optional<Value> root = Value::parseJson(text, &jsonError);
    if (!root) {
        result.error = "the library is not JSON (" + jsonError + ")";
        return result;
    }
    if (!root->isPlainObject() || !root->get("format").isText() || root->get("format").asText() != FORMAT) {
        result.error = "the file is not a graphic library";
        return result;
    }
    const Value version = root->get("version");
    if (!version.isNumber() || version.asDouble() != VERSION) {
        result.error = "the graphic library's version is not supported";
        return result;
    }
    const Value graphics = root->get("graphics");
    if (!graphics.isPlainObject()) {
        result.error = "the graphic library has no \"graphics\" object";
        return result;
    }
    for (const auto& [name, g] : graphics.asObject()) {
        try {
            // Since C++17 the right side of an assignment is evaluated first, so a throwing
            // readGraphic() leaves no empty entry under the name.
            result.definitions[name] = readGraphic(name, g, folder);
        } catch (const BadGraphic& e) {
            result.problems.push_back("\"" + name + "\": " + e.what());
        }
    }
    result.ok = true;
    return result;
}

}  // namespace mobile::controller::asset
