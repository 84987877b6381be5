/*
 * Loads the preview data once at registration, then answers both remote calls from that one
 * immutable copy, which the handlers share through a shared pointer. Each handler first resolves
 * provider and sku to a product; one then returns the product's pages, the other checks width and
 * page, draws text lines with cairo and returns a Base64 JPEG. Bad data throws std::runtime_error
 * at registration, while a bad request throws RemoteFault from the handler.
 */
#include "demo/backend/PreviewCalls.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/RemoteFault.h"
#include "platform/crypto/Encoding.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

using platform::Value;

namespace {

// Bounds the memory of one rendering: with the highest ratio of 4 the surface is at most 4096 by
// 16384 pixels, 256 MiB at 4 bytes a pixel.
constexpr long long kMaxWidth = 4096;

// readProduct only returns a product with a ratio above 0 and at least one page; the handlers rely
// on both without checking again.
struct PreviewProduct {
    double heightPerWidth = 1.0;
    std::vector<Value> pages;  // parameter objects, in page order
};

struct PreviewData {
    std::string providerId;
    std::map<std::string, PreviewProduct, std::less<>> products;
};

// Ordered, so a page's parameters reach the caller in the file's order.
PreviewProduct readProduct(const nlohmann::ordered_json& entry, const std::string& where) {
    if (!entry.is_object()) throw std::runtime_error(where + ": is not an object");
    PreviewProduct product;
    const nlohmann::ordered_json ratio = entry.value("heightPerWidth", nlohmann::ordered_json(1.0));
    // A value of another type, null included, becomes 0.0 so that the range check refuses it; only
    // an absent key gets the default of 1.
    product.heightPerWidth = ratio.is_number() ? ratio.get<double>() : 0.0;
    if (!(product.heightPerWidth > 0 && product.heightPerWidth <= 4)) {
        throw std::runtime_error(where + ": \"heightPerWidth\" must be above 0 and at most 4");
    }
    const nlohmann::ordered_json pages = entry.value("pages", nlohmann::ordered_json::array());
    if (!pages.is_array() || pages.empty()) throw std::runtime_error(where + ": needs a list of pages");
    for (const nlohmann::ordered_json& page : pages) {
        // A page written as 1.0 is refused too, because the JSON library stores it as a float.
        if (!page.is_object() || !page.contains("page") || !page["page"].is_number_integer()) {
            throw std::runtime_error(where + ": every page needs a whole-number \"page\"");
        }
        product.pages.push_back(Value::fromJson(page));
    }
    return product;
}

PreviewData readPreviewData(const std::filesystem::path& dataFolder) {
    const std::string file = (dataFolder / "previews.json").string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    // With exceptions off, a syntax error yields a discarded value that is no object, so it ends
    // in the same error as a wrong layout.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("providerId") || !doc["providerId"].is_string() ||
        !doc.contains("products") || !doc["products"].is_object()) {
        throw std::runtime_error(file + ": needs a text \"providerId\" and an object \"products\"");
    }
    PreviewData data;
    data.providerId = doc["providerId"].get<std::string>();
    for (const auto& [sku, entry] : doc["products"].items()) {
        data.products[sku] = readProduct(entry, file + ": product " + sku);
    }
    return data;
}

// The returned reference points into data, so the caller must keep that alive. The provider is
// checked first, so a request wrong in several ways gets INVALID_PROVIDER.
const PreviewProduct& productOf(const PreviewData& data, const Value::Array& own) {
    if (!own[0].isText() || own[0].asText() != data.providerId) {
        throw RemoteFault("INVALID_PROVIDER", "No supplier has this identifier");
    }
    if (!own[1].isObject()) throw RemoteFault(kRuntimeErrorCode, "Values are not an object");
    const Value sku = own[1]["sku"];
    if (!sku.isText() || sku.asText().empty()) throw RemoteFault(kRuntimeErrorCode, "Missing sku");
    auto it = data.products.find(sku.asText());
    if (it == data.products.end()) throw RemoteFault("INVALID_PRODUCT", "No personalised product has this number");
    return it->second;
}

int widthOf(const Value& request) {
    const Value width = request["width"];
    if (!width.isNumber()) throw RemoteFault(kRuntimeErrorCode, "Missing width");
    const double w = width.asDouble();
    // The negated range test also catches NaN, and it precedes the cast because converting an
    // out-of-range double to int is undefined. 800 passes, 800.5 fails the floor comparison and
    // 4097 the range.
    if (!(w >= 1 && w <= kMaxWidth) || std::floor(w) != w) {
        throw RemoteFault(kRuntimeErrorCode, "Width must be a whole number from 1 to " + std::to_string(kMaxWidth));
    }
    return static_cast<int>(w);
}

// Compares as doubles, so a client's 2.0 finds page 2 and 2.5 finds nothing. A missing page and
// one the product lacks end in the same fault.
long long pageOf(const PreviewProduct& product, const Value& request) {
    const Value page = request["page"];
    if (page.isNumber()) {
        for (const Value& known : product.pages) {
            if (known["page"].asDouble() == page.asDouble()) return known["page"].asInteger();
        }
    }
    throw RemoteFault(kRuntimeErrorCode, "Unknown page");
}

// The lines a preview shows: its page, then every value of the request
// except the ones that only steer the rendering.
std::vector<std::string> previewLines(long long page, const Value& request) {
    std::vector<std::string> lines{"Page " + std::to_string(page)};
    // asObject() relies on productOf having checked that the values are an object.
    for (const auto& [name, value] : request.asObject()) {
        if (name == "width" || name == "page") continue;
        lines.push_back(name + ": " + value.toString());
    }
    return lines;
}

std::string renderPreview(int width, int height, const std::vector<std::string>& lines) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.98, 0.95, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.15, 0.25, 0.5);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // At a width of 800 the size is 50, the first baseline sits at 75 and the next ones at 145 and
    // 215. Lines running past an edge are clipped by cairo.
    const double size = std::max(1.0, width / 16.0);
    cairo_set_font_size(cr, size);
    double y = size * 1.5;
    for (const std::string& line : lines) {
        cairo_move_to(cr, size * 0.5, y);
        cairo_show_text(cr, line.c_str());
        y += size * 1.4;
    }
    // Drops the context's own reference to the surface; the one from its creation goes to bitmap,
    // so no cairo_surface_destroy belongs here.
    cairo_destroy(cr);
    platform::BitmapData bitmap(surface, false);  // takes the surface over
    std::vector<std::uint8_t> jpeg = platform::ImageCodec::encodeJPEG(bitmap);
    if (jpeg.empty()) throw std::runtime_error("the preview could not be encoded");
    return platform::base64Encode(std::span<const std::uint8_t>(jpeg));
}

RemoteMethod previewMethod(std::function<Value(const Value::Array&)> handler) {
    RemoteMethod method = remoteMethod(2, std::move(handler));
    method.platformAppended = false;
    return method;
}

}  // namespace

void addPreviewCalls(AmfGateway& gateway, const std::filesystem::path& dataFolder) {
    // Later edits of the file do not reach registered calls. Each lambda holds its own shared
    // pointer, which keeps the data alive as long as the handler exists.
    auto data = std::make_shared<const PreviewData>(readPreviewData(dataFolder));
    gateway.add("getPreviewParams", previewMethod([data](const Value::Array& own) {
                    const PreviewProduct& product = productOf(*data, own);
                    Value reply = Value::object({{"1", product.pages.front().clone()}});
                    if (product.pages.size() > 1) {
                        // Three pages give "2" a list of two; with a single page the key is left
                        // out rather than sent empty.
                        Value further = Value::array();
                        for (std::size_t i = 1; i < product.pages.size(); ++i) {
                            further.asArray().push_back(product.pages[i].clone());
                        }
                        reply.asObject().set("2", further);
                    }
                    return reply;
                }));
    gateway.add("getPreview", previewMethod([data](const Value::Array& own) {
                    const PreviewProduct& product = productOf(*data, own);
                    const int width = widthOf(own[1]);
                    const long long page = pageOf(product, own[1]);
                    // A width of 800 and a ratio of 1.5 give 1200. A product such as 1 times 0.3
                    // rounds to 0, and the minimum of 1 keeps the surface from being empty.
                    const int height = std::max(1, static_cast<int>(std::lround(width * product.heightPerWidth)));
                    return Value(renderPreview(width, height, previewLines(page, own[1])));
                }));
}

}  // namespace demo::backend
