/*
 * Lays a photo model's positions out as rows of square thumbnails and turns presses on them into
 * scrolls or taps. Scrolling, reloads and model changes all go through layOut, which keeps cells
 * for the rows in sight only and has drawCell fill them from the thumbnail cache. A file that is
 * not cached goes to the worker, and its bitmap comes back by a post to the frame loop. The cells
 * and caches are therefore touched on the frame loop alone; the worker shares just an atomic flag
 * per request. Posted calls test alive_ before they use the view.
 */
#include "platform/native/emulation/PhotoGridView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/native/emulation/PhotoProcessing.h"

namespace platform {

namespace {
constexpr double kDragStart = 8;        // pixels before a press becomes a drag
constexpr size_t kKeptThumbnails = 240;  // decoded thumbnails kept in memory
constexpr uint32_t kMarkColour = 0x1E88E5;
constexpr uint32_t kBackground = 0xFFFFFF;
}  // namespace

// Cells are recycled through spare_, so drawCell has to reset everything a former photo left
// behind. The file is what layOut and thumbnailArrived match a pending or finished decode against.
// The mark is added after the picture and so lies on top of it.
struct PhotoGridView::Cell {
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>();
    std::shared_ptr<Shape> mark = std::make_shared<Shape>();
    std::string file;
    Cell() {
        sprite->addChild(picture);
        sprite->addChild(mark);
    }
};

PhotoGridView::PhotoGridView(PhotoGridModel& model, std::weak_ptr<Stage> stage, PhotoGridFrame frame)
    : model_(model), stage_(std::move(stage)), frame_(frame), root_(std::make_shared<Sprite>()),
      content_(std::make_shared<Sprite>()) {
    // At least 1 each: contentHeight, layOut, drawCell and tapAt divide by the row length or the
    // pitch.
    frame_.thumbSize = std::max(1, frame_.thumbSize);
    frame_.perRow = std::max(1, frame_.perRow);
    root_->setName("nativeImageSelection");
    // The strips the frame reaches beyond the grid area (the offsets) stay
    // the application's: the grid draws and takes input in the area only.
    frame_.width = std::max(0.0, frame_.width - frame_.offsetX);
    frame_.height = std::max(0.0, frame_.height - frame_.offsetY);
    root_->setX(frame_.x + frame_.offsetX);
    root_->setY(frame_.y + frame_.offsetY);
    // Cleared because left() and top() add the offsets too, which would count them twice. With x
    // 10, width 400 and offsetX 50 the root sits at 60 and is 350 wide.
    frame_.offsetX = frame_.offsetY = 0;
    root_->setScrollRect(Rectangle{0, 0, frame_.width, frame_.height});
    root_->graphics().beginFill(kBackground, 1);
    root_->graphics().drawRect(0, 0, frame_.width, frame_.height);
    root_->graphics().endFill();
    // The content takes no mouse input, so presses land on the root and tapAt finds the cell by
    // arithmetic.
    content_->setMouseEnabled(false);
    content_->setMouseChildren(false);
    root_->addChild(content_);
    input_.push_back(root_->subscribe(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        pressed(m.stageX(), m.stageY());
    }));
    input_.push_back(root_->subscribe(MouseEvent::MOUSE_WHEEL, [this](Event& e) {
        // A delta of 1 moves the content by half a row, and a positive one goes towards the top.
        scrollTo(scrollY_ - static_cast<MouseEvent&>(e).delta() * pitch() / 2);
    }));
    if (auto s = stage_.lock()) s->overlay().addChild(root_);
    layOut();
}

PhotoGridView::~PhotoGridView() {
    // Stopped while the members still exist, as queued jobs hold `this`. Results posted already
    // find alive_ expired and return.
    worker_.stop();
    if (root_->parent()) root_->parent()->removeChild(root_.get());
}

void PhotoGridView::setVisible(bool visible) { root_->setVisible(visible); }

void PhotoGridView::reload() {
    scrollY_ = 0;
    // No real revision reaches this value, so layOut takes the cells as outdated and draws them
    // all again.
    drawnRevision_ = ~uint64_t(0);
    layOut();
}

void PhotoGridView::refresh() {
    drawnRevision_ = ~uint64_t(0);
    layOut();
}

double PhotoGridView::contentHeight() const {
    // Rounds up, so a partly filled last row counts: 7 photos at 3 per row give (7 + 2) / 3 = 3
    // rows.
    size_t rows = (model_.count() + static_cast<size_t>(frame_.perRow) - 1) / static_cast<size_t>(frame_.perRow);
    if (rows == 0) return 0;
    // The last row has no spacing below it, only the margin. With margin 10, edge 100 and spacing
    // 4, three rows take 10 + 312 - 4 + 10 = 328.
    return top() + rows * pitch() - frame_.spacing + frame_.margin;
}

void PhotoGridView::scrollTo(double y) {
    double most = std::max(0.0, contentHeight() - frame_.height);
    y = std::clamp(y, 0.0, most);
    // Dragging on against either end stops here and lays nothing out.
    if (y == scrollY_) return;
    scrollY_ = y;
    layOut();
}

size_t PhotoGridView::thumbnailsShown() const {
    return static_cast<size_t>(std::count_if(cells_.begin(), cells_.end(),
                                             [](const auto& c) { return c.second->picture->bitmapData() != nullptr; }));
}

void PhotoGridView::layOut() {
    content_->setY(-scrollY_);
    const size_t n = model_.count();
    const size_t perRow = static_cast<size_t>(frame_.perRow);
    size_t first = 0, end = 0;
    if (n > 0) {
        // Rows that show only in part are included. With scrollY_ 250, top 10, pitch 104 and
        // height 300 the rows run from 2 to 5, which at 3 per row is first 6 and end 18, or fewer
        // when the photos run out.
        double fromRow = std::floor((scrollY_ - top()) / pitch());
        double toRow = std::floor((scrollY_ + frame_.height - top()) / pitch());
        // At the very top the margin makes fromRow -1, which must not reach the unsigned cast.
        first = static_cast<size_t>(std::max(0.0, fromRow)) * perRow;
        end = std::min(n, static_cast<size_t>(std::max(0.0, toRow) + 1) * perRow);
    }
    bool redraw = drawnRevision_ != model_.revision();
    for (auto it = cells_.begin(); it != cells_.end();) {
        // After a change of the model no cell is kept, since its photo, mark or file may differ
        // even at the same index.
        if (it->first >= first && it->first < end && !redraw) {
            ++it;
            continue;
        }
        content_->removeChild(it->second->sprite.get());
        spare_.push_back(std::move(it->second));
        it = cells_.erase(it);
    }
    for (size_t i = first; i < end; ++i) {
        if (cells_.count(i)) continue;
        std::unique_ptr<Cell> cell;
        if (!spare_.empty()) {
            cell = std::move(spare_.back());
            spare_.pop_back();
        } else {
            cell = std::make_unique<Cell>();
        }
        drawCell(*cell, i);
        content_->addChild(cell->sprite);
        cells_[i] = std::move(cell);
    }
    // Noted before visibleRange is called, so a change made to the model during that call still
    // shows up as a new revision next time.
    drawnRevision_ = model_.revision();
    // Decodes still waiting for cells that left are not wanted any more.
    for (auto it = wanted_.begin(); it != wanted_.end();) {
        // This runs after the cells are filled again, so a photo that stays in sight through a
        // redraw keeps its pending decode.
        bool inSight = std::any_of(cells_.begin(), cells_.end(), [&](const auto& c) { return c.second->file == it->first; });
        if (inSight) {
            ++it;
            continue;
        }
        it->second->store(false);
        it = wanted_.erase(it);
    }
    model_.visibleRange(first, end);
}

std::string PhotoGridView::fileOf(const GridItem& item) const { return item.device ? item.file : item.thumbUrl; }

void PhotoGridView::drawCell(Cell& cell, size_t index) {
    const GridItem* item = model_.itemAt(index);
    const double edge = frame_.thumbSize;
    const size_t perRow = static_cast<size_t>(frame_.perRow);
    cell.sprite->setX(left() + static_cast<double>(index % perRow) * pitch());
    cell.sprite->setY(top() + static_cast<double>(index / perRow) * pitch());
    auto& g = cell.sprite->graphics();
    g.clear();
    g.beginFill(frame_.placeholder, 1);
    g.drawRect(0, 0, edge, edge);
    g.endFill();
    // Empty for a missing item and for an online image whose thumbnail is not fetched yet; such a
    // cell shows the placeholder and asks for no decode.
    cell.file = item ? fileOf(*item) : std::string();
    // Named by the photo's file, for a program that finds them from outside.
    const std::string photoName = std::filesystem::path(cell.file).filename().string();
    cell.sprite->setName(photoName.empty() ? std::string() : "photo " + photoName);
    cell.mark->setName(std::string());
    BitmapDataPtr picture = cell.file.empty() ? nullptr : cachedThumbnail(cell.file);
    if (!picture && item && !cell.file.empty()) requestThumbnail(cell.file, *item);
    cell.picture->setBitmapData(picture);

    auto& m = cell.mark->graphics();
    m.clear();
    // The old mark is cleared before this return, so a reused cell does not keep one for an image
    // whose info is not there.
    if (!frame_.marksShown || !item || !item->known) return;
    const bool marked = model_.isMarked(index);
    if (!photoName.empty()) cell.mark->setName((marked ? "marked " : "mark ") + photoName);
    // The circle grows with the thumbnail but stays usable on small ones: at edge 100 the radius
    // is 9 and the centre lies at (87, 13).
    const double r = std::max(9.0, edge * 0.09);
    const double cx = edge - r - std::max(4.0, edge * 0.04), cy = r + std::max(4.0, edge * 0.04);
    if (marked) {
        m.lineStyle(std::max(3.0, edge * 0.025), kMarkColour, 1);
        m.drawRect(1, 1, edge - 2, edge - 2);
        m.lineStyle();
        m.beginFill(kMarkColour, 1);
    } else {
        m.lineStyle(2, 0xFFFFFF, 1);
        m.beginFill(0x000000, 0.25);
    }
    m.drawCircle(cx, cy, r);
    m.endFill();
    if (marked) {
        m.lineStyle(std::max(2.0, r * 0.22), 0xFFFFFF, 1);
        m.moveTo(cx - r * 0.45, cy + r * 0.02);
        m.lineTo(cx - r * 0.1, cy + r * 0.38);
        m.lineTo(cx + r * 0.5, cy - r * 0.35);
    }
}

BitmapDataPtr PhotoGridView::cachedThumbnail(const std::string& file) {
    auto it = thumbnails_.find(file);
    if (it == thumbnails_.end()) return nullptr;
    // splice moves the entry to the front without invalidating the iterator stored with the
    // thumbnail.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return it->second.bitmap;
}

void PhotoGridView::requestThumbnail(const std::string& file, const GridItem& item) {
    // A redraw asks again for each uncached file, so one that is already waiting must not be
    // queued twice.
    if (wanted_.count(file)) return;
    auto wanted = std::make_shared<std::atomic<bool>>(true);
    wanted_[file] = wanted;
    const int edge = frame_.thumbSize;
    const std::string nativeUrl = item.device ? item.key : std::string();
    std::weak_ptr<int> alive = alive_;
    // The job carries copies of the file and URL, because the item belongs to the model and may be
    // gone by the time the worker gets to it.
    worker_.push([this, file, nativeUrl, edge, wanted, alive] {
        if (!wanted->load()) {
            FrameLoop::main().post([this, file, alive] {
                if (!alive.expired()) wanted_.erase(file);
            });
            return;
        }
        auto loaded = loadPhotoThumbnail(file, edge);
        FrameLoop::main().post([this, file, nativeUrl, loaded, alive] {
            if (alive.expired()) return;
            thumbnailArrived(file, nativeUrl, loaded.bitmap, loaded.width, loaded.height, loaded.orientation);
        });
    });
}

void PhotoGridView::thumbnailArrived(const std::string& file, const std::string& nativeUrl, BitmapDataPtr bitmap,
                                     int width, int height, int orientation) {
    // Removed also when the decode failed, so a later draw of the cell can ask again.
    wanted_.erase(file);
    if (!bitmap) return;  // the placeholder stays
    if (!nativeUrl.empty()) model_.measured(nativeUrl, width, height, orientation);
    recent_.push_front(file);
    thumbnails_[file] = {bitmap, recent_.begin()};
    // Drops the thumbnails used longest ago. The limit rises with the cells, so a large grid does
    // not push out what it is showing: 150 cells allow 300 thumbnails.
    while (thumbnails_.size() > std::max(kKeptThumbnails, cells_.size() * 2)) {
        thumbnails_.erase(recent_.back());
        recent_.pop_back();
    }
    // The cells may have been reassigned during the decode, so they are matched by file and not by
    // the index that asked.
    for (auto& [index, cell] : cells_)
        if (cell->file == file) cell->picture->setBitmapData(bitmap);
}

void PhotoGridView::pressed(double stageX, double stageY) {
    down_ = true;
    dragging_ = false;
    downX_ = stageX;
    downY_ = stageY;
    downScroll_ = scrollY_;
    auto stage = stage_.lock();
    if (!stage) return;
    dragInput_.clear();
    // Moves and the release are heard on the stage, so a drag goes on when the pointer leaves the
    // grid.
    dragInput_.push_back(stage->subscribe(MouseEvent::MOUSE_MOVE, [this](Event& e) {
        moved(static_cast<MouseEvent&>(e).stageY());
    }));
    dragInput_.push_back(stage->subscribe(MouseEvent::MOUSE_UP, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        released(m.stageX(), m.stageY());
    }));
}

void PhotoGridView::moved(double stageY) {
    if (!down_) return;
    // Once set, this holds until the next press, so a drag that returns to its starting point does
    // not end as a tap.
    if (!dragging_ && std::abs(stageY - downY_) >= kDragStart) dragging_ = true;
    // Measured from the press and not from the last move: pressed at y 300 with scroll 200, a move
    // to 260 gives 240.
    if (dragging_) scrollTo(downScroll_ - (stageY - downY_));
}

void PhotoGridView::released(double stageX, double stageY) {
    if (!down_) return;
    down_ = false;
    // The listeners go once this call is over.
    FrameLoop::main().post([this, alive = std::weak_ptr<int>(alive_)] {
        // This call runs inside one of the listeners in dragInput_, hence the delay. If a new
        // press came in between, down_ is true again and its fresh listeners stay.
        if (!alive.expired() && !down_) dragInput_.clear();
    });
    if (dragging_) return;
    Point local = root_->globalToLocal(Point{stageX, stageY});
    tapAt(local.x, local.y);
}

void PhotoGridView::tapAt(double x, double y) {
    const double cx = x - left(), cy = y + scrollY_ - top();
    // Tested before the casts, which cut towards zero and would put a tap in the margin into the
    // first row or column.
    if (cx < 0 || cy < 0) return;
    const int col = static_cast<int>(cx / pitch()), row = static_cast<int>(cy / pitch());
    const double inX = cx - col * pitch(), inY = cy - row * pitch();
    // Taps in the spacing or to the right of the last column hit nothing.
    if (col >= frame_.perRow || inX > frame_.thumbSize || inY > frame_.thumbSize) return;
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(frame_.perRow) + static_cast<size_t>(col);
    if (index >= model_.count()) return;
    // The zone is a corner square larger than the drawn circle: at edge 100 it is 35 wide, so x
    // from 65 and y up to 35 toggle the mark. Below an edge of 80 it stays at 28.
    const double markZone = std::max(frame_.thumbSize * 0.35, 28.0);
    if (frame_.marksShown && inX >= frame_.thumbSize - markZone && inY <= markZone)
        model_.tapMark(index);
    else
        model_.tapPhoto(index);
    refresh();
}

}  // namespace platform
