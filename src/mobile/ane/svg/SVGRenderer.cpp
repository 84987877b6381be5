#include "mobile/ane/svg/SVGRenderer.h"

namespace mobile::ane::svg {

using platform::Value;

Value TSpanStyle::toNative() const {
    return Value::object({{"fill", fill}, {"fontSize", fontSize}, {"fontFile", fontFile}});
}

Value SVGTextRenderingParams::toNative() const {
    auto o = Value::object({{"width", width},
                            {"height", height},
                            {"align", align},
                            {"multiline", multiline},
                            {"file", file}});
    o.set("style", style ? style->toNative() : Value::null());
    return o;
}

Value TSpan::toNative() const {
    auto o = Value::object({{"text", text}});
    if (x) o.set("x", *x);
    if (y) o.set("y", *y);
    o.set("dx", dx);
    o.set("dy", dy);
    if (style) o.set("style", style->toNative());
    return o;
}

TSpan TSpan::fromNative(const Value& o) {
    TSpan t;
    auto text = o.get("text");
    if (!text.isNullish()) t.text = text.toString();
    if (o.get("x").isNumber()) t.x = o.get("x").asDouble();
    if (o.get("y").isNumber()) t.y = o.get("y").asDouble();
    if (o.get("dx").isNumber()) t.dx = o.get("dx").asDouble();
    if (o.get("dy").isNumber()) t.dy = o.get("dy").asDouble();
    auto style = o.get("style");
    if (style.isObject()) {
        TSpanStyle s;
        s.fill = style.get("fill").toInt();
        s.fontSize = style.get("fontSize").toNumber();
        if (style.get("fontFile").isText()) s.fontFile = style.get("fontFile").asText();
        t.style = s;
    }
    return t;
}

SVGRenderer::SVGRenderer() : ExtensionContextInterface(CONTEXT_TYPE) {}

bool SVGRenderer::registerFont(const std::string& fontFile) {
    auto v = call("registerFont", fontFile);
    return v.isBoolean() ? v.asBool() : v.toBoolean();
}

void SVGRenderer::unregisterFont(const std::string& fontFile) { call("unregisterFont", fontFile); }

SVGRenderedTextResult SVGRenderer::convert(const NativeValue& answer) {
    SVGRenderedTextResult r;
    if (answer.isNullish()) return r;
    r.success = true;
    auto spans = answer.get("tspans");
    if (spans.isArray())
        for (size_t i = 0; i < spans.size(); ++i)
            if (spans.at(i).isObject()) r.tspans.push_back(TSpan::fromNative(spans.at(i)));
    auto rect = answer.get("rect");
    if (rect.isObject()) {
        auto num = [&](const char* k) {
            auto v = rect.get(k);
            return v.isNumber() ? v.asDouble() : 0.0;
        };
        r.rect = SVGRect{num("x"), num("y"), num("width"), num("height")};
    }
    return r;
}

SVGRenderedTextResult SVGRenderer::renderText(const std::string& text,
                                              const std::optional<SVGTextRenderingParams>& params) {
    if (text.empty() || !params || !params->style || params->file.empty())
        return SVGRenderedTextResult{};
    auto r = convert(call("renderText", text, params->toNative()));
    if (r.success) r.file = params->file;
    return r;
}

SVGRenderedTextResult SVGRenderer::render(const std::vector<TSpan>& tspans, const std::string& file,
                                          const std::optional<TSpanStyle>& baseStyle) {
    if (tspans.empty() || file.empty() || !baseStyle) return SVGRenderedTextResult{};
    auto list = Value::array();
    for (auto& t : tspans) list.push(t.toNative());
    auto r = convert(call("render", list, file, baseStyle->toNative()));
    if (r.success) {
        r.tspans = tspans;
        r.file = file;
    }
    return r;
}

}  // namespace mobile::ane::svg
