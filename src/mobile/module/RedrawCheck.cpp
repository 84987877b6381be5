/*
 * Compares two pictures of the stage and answers requests for such a comparison through files.
 * answerRequest reads the request, describes the views and, if nothing moves, calls check, which
 * takes both pictures and hands them to compare. There, differing pixels are counted per cell and
 * touching cells are joined into regions, which answerRequest then matches with the views' boxes.
 * showsInk stands apart but shares the channel tolerance through differ.
 */
#include "mobile/module/RedrawCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "mobile/module/ViewReport.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"

namespace fs = std::filesystem;

namespace mobile::module {

namespace {

using Json = nlohmann::json;

// Compares the four bytes of the pixels one by one, alpha included. With a tolerance of 16,
// channel values 100 and 116 count as equal, 100 and 117 as different.
bool differ(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > RedrawCheck::kChannelTolerance) return true;
    }
    return false;
}

// The differing pixels of one cell: how many and their box.
struct Cell {
    long pixels = 0;
    // Meaningful only once pixels is above zero; right and bottom are inclusive. The first
    // differing pixel sets all four.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool taken = false;
};

void writeWhole(const fs::path& file, const std::string& text) {
    const fs::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
}

// Gives, for example, TextView "Album" name=title; the text and name parts are left out when the
// view has no such key.
std::string describeView(const Json& v) {
    std::string d = v.value("class", "");
    if (v.contains("text")) d += " \"" + v.value("text", "") + "\"";
    if (v.contains("name")) d += " name=" + v.value("name", "");
    return d;
}

}  // namespace

std::vector<RedrawCheck::Difference> RedrawCheck::compare(const platform::BitmapData& drawn,
                                                            const platform::BitmapData& redrawn) {
    const int width = std::min(drawn.width(), redrawn.width()), height = std::min(drawn.height(), redrawn.height());
    std::vector<Difference> found;
    // Pictures of unequal size are not compared pixel by pixel: one difference covers the larger
    // width and height, with its whole area as the count.
    if (drawn.width() != redrawn.width() || drawn.height() != redrawn.height()) {
        found.push_back({platform::Rectangle(0, 0, std::max(drawn.width(), redrawn.width()),
                                             std::max(drawn.height(), redrawn.height())),
                         static_cast<long>(std::max(drawn.width(), redrawn.width())) *
                             std::max(drawn.height(), redrawn.height())});
        return found;
    }
    // Rounded up so that a partial cell at the edge counts: a width of 100 gives (100 + 15) / 16 =
    // 7 columns, the last holding x 96 to 99.
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<Cell> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!differ(drawn.getPixel32(x, y), redrawn.getPixel32(x, y))) continue;
            // With 7 columns, pixel (40, 20) falls in column 2, row 1, which is index 1 * 7 + 2 =
            // 9.
            Cell& c = cells[static_cast<std::size_t>(y / kCell) * columns + x / kCell];
            if (c.pixels++ == 0) {
                c.left = c.right = x;
                c.top = c.bottom = y;
            } else {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
        }
    // Touching cells (sides or corners) make one region.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Cell& first = cells[static_cast<std::size_t>(row) * columns + column];
            if (first.pixels == 0 || first.taken) continue;
            first.taken = true;
            long pixels = 0;
            int left = first.left, top = first.top, right = first.right, bottom = first.bottom;
            // Flood fill with an explicit stack, started from the first untaken cell in row order.
            std::vector<std::pair<int, int>> open{{column, row}};
            while (!open.empty()) {
                const auto [cx, cy] = open.back();
                open.pop_back();
                const Cell& c = cells[static_cast<std::size_t>(cy) * columns + cx];
                pixels += c.pixels;
                left = std::min(left, c.left);
                top = std::min(top, c.top);
                right = std::max(right, c.right);
                bottom = std::max(bottom, c.bottom);
                for (int ny = std::max(0, cy - 1); ny <= std::min(rows - 1, cy + 1); ++ny)
                    for (int nx = std::max(0, cx - 1); nx <= std::min(columns - 1, cx + 1); ++nx) {
                        Cell& next = cells[static_cast<std::size_t>(ny) * columns + nx];
                        if (next.pixels == 0 || next.taken) continue;
                        // Marked when pushed, not when popped, so a cell reached from several
                        // neighbours is stacked and counted once.
                        next.taken = true;
                        open.emplace_back(nx, ny);
                    }
            }
            // The tolerance applies to the whole region: two touching cells of 13 pixels each make
            // 26 and are reported, while a lone cell of 24 is dropped. The + 1 turns inclusive
            // edges into a size.
            if (pixels > kPixelTolerance)
                found.push_back({platform::Rectangle(left, top, right - left + 1, bottom - top + 1), pixels});
        }
    return found;
}

std::vector<RedrawCheck::Difference> RedrawCheck::check(platform::Stage& stage, platform::BitmapDataPtr* drawn,
                                                          platform::BitmapDataPtr* redrawn) {
    // This snapshot must come before invalidateAll, otherwise both pictures would be full redraws
    // and show no difference.
    auto asDrawn = stage.snapshot();
    stage.invalidateAll();
    auto afresh = stage.snapshot();
    auto differences = compare(*asDrawn, *afresh);
    if (drawn) *drawn = std::move(asDrawn);
    if (redrawn) *redrawn = std::move(afresh);
    return differences;
}

void RedrawCheck::answerRequest(const fs::path& report, const BrisolaMobileApp* app, platform::Stage& stage) {
    std::error_code ec;
    const fs::path request = report.string() + ".check-request";
    if (!fs::exists(request, ec)) return;
    std::string id;
    {
        // Read as raw bytes; trailing line ends are cut below, so a file holding 7 and a newline
        // gives the id "7".
        std::ifstream in(request, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        id = s.str();
    }
    // Removed before the work starts, so that later renders don't answer the same request again.
    fs::remove(request, ec);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    const Json shown = ViewReport::describe(app, stage);
    const bool settled = !shown.value("transitioning", false) && !shown.value("animating", false) &&
                         !shown.value("scrolling", false);
    // Written even when unsettled, with an empty list, so the asker has to read "settled" before
    // taking no differences as a match.
    Json answer = {{"id", id}, {"settled", settled}, {"differences", Json::array()}};
    if (settled) {
        platform::BitmapDataPtr drawn, redrawn;
        const auto differences = check(stage, &drawn, &redrawn);
        for (const auto& d : differences) {
            Json views = Json::array();
            for (const auto& v : shown.value("views", Json::array())) {
                if (!v.contains("text") || v.value("text", "").empty()) continue;
                const platform::Rectangle box(v.value("x", 0), v.value("y", 0), v.value("width", 0),
                                              v.value("height", 0));
                // Any overlap is enough; the view needn't lie wholly inside the region.
                if (!box.intersection(d.box).isEmpty()) views.push_back(describeView(v));
            }
            answer["differences"].push_back({{"x", std::lround(d.box.x)},
                                             {"y", std::lround(d.box.y)},
                                             {"width", std::lround(d.box.width)},
                                             {"height", std::lround(d.box.height)},
                                             {"pixels", d.pixels},
                                             {"views", std::move(views)}});
        }
        // Both pictures are written ahead of the JSON answer, so an asker waiting for the answer
        // doesn't look for them too early.
        if (!differences.empty()) {
            platform::ImageCodec::writePNG(*drawn, report.string() + ".drawn.png");
            platform::ImageCodec::writePNG(*redrawn, report.string() + ".redrawn.png");
        }
    }
    // The id and view texts may hold invalid UTF-8, on which dump would throw by default; replace
    // substitutes those bytes.
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    writeWhole(report.string() + ".check.json", answer.dump(1, ' ', false, replace) + "\n");
}

// Rounds the box outwards and clips it to the picture: x 10.4 with width 5.2 covers pixels 10 to
// 15.
bool RedrawCheck::showsInk(const platform::BitmapData& picture, const platform::Rectangle& box) {
    const int left = std::max(0, static_cast<int>(std::floor(box.x))),
              top = std::max(0, static_cast<int>(std::floor(box.y))),
              right = std::min(picture.width(), static_cast<int>(std::ceil(box.x + box.width))),
              bottom = std::min(picture.height(), static_cast<int>(std::ceil(box.y + box.height)));
    if (left >= right || top >= bottom) return false;
    // Every pixel is measured against the top-left one, not its neighbour, so a slow gradient
    // counts once it has drifted beyond the tolerance.
    const uint32_t first = picture.getPixel32(left, top);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (differ(picture.getPixel32(x, y), first)) return true;
    return false;
}

}  // namespace mobile::module
