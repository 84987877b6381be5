#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/WorkerThread.h"
#include "platform/display/BitmapData.h"
#include "platform/native/emulation/PhotoGridModel.h"

namespace platform {

class Sprite;
class Stage;

// Where and how the emulated photo grid is drawn: the frame createView gives
// (the area reaching left and up by the offsets, which are left to the
// application's views), the margin, the thumbnail edge and the row length
// the application computed.
struct PhotoGridFrame {
    double x = 0, y = 0, width = 0, height = 0;
    double offsetX = 0, offsetY = 0;
    double margin = 0, spacing = 0;
    int perRow = 3;
    int thumbSize = 100;
    uint32_t placeholder = 0x666666;
    bool marksShown = true;  // false in single-image mode
};

// The emulated photo grid on the stage's overlay: square thumbnails in rows,
// a mark at each one's top right corner, scrolled by dragging or the wheel.
// Only the rows in sight have cells; thumbnails are decoded off the frame
// loop on the view's own worker, at reduced scale, and kept for the photos
// seen last. A tap on the mark toggles it, a tap on the photo goes to the
// model as a photo tap.
class PhotoGridView {
public:
    PhotoGridView(PhotoGridModel& model, std::weak_ptr<Stage> stage, PhotoGridFrame frame);
    ~PhotoGridView();
    PhotoGridView(const PhotoGridView&) = delete;
    PhotoGridView& operator=(const PhotoGridView&) = delete;

    void setVisible(bool visible);
    // A new album or view: back to the top.
    void reload();
    // Marks or items changed: the cells in sight are drawn again.
    void refresh();
    void scrollTo(double y);
    double scrollY() const { return scrollY_; }
    double contentHeight() const;

    const PhotoGridFrame& frame() const { return frame_; }
    const std::shared_ptr<Sprite>& root() const { return root_; }
    // Cells in sight showing their thumbnail (tests, benchmarks).
    size_t thumbnailsShown() const;
    size_t cellsInSight() const { return cells_.size(); }

private:
    struct Cell;
    struct Thumbnail {
        BitmapDataPtr bitmap;
        std::list<std::string>::iterator recent;
    };
    double pitch() const { return frame_.thumbSize + frame_.spacing; }
    double left() const { return frame_.offsetX + frame_.margin; }
    double top() const { return frame_.offsetY + frame_.margin; }
    void layOut();
    void drawCell(Cell& cell, size_t index);
    std::string fileOf(const GridItem& item) const;
    BitmapDataPtr cachedThumbnail(const std::string& file);
    void requestThumbnail(const std::string& file, const GridItem& item);
    void thumbnailArrived(const std::string& file, const std::string& nativeUrl, BitmapDataPtr bitmap, int width,
                          int height, int orientation);
    void pressed(double stageX, double stageY);
    void moved(double stageY);
    void released(double stageX, double stageY);
    void tapAt(double localX, double localY);

    PhotoGridModel& model_;
    std::weak_ptr<Stage> stage_;
    PhotoGridFrame frame_;
    std::shared_ptr<Sprite> root_;
    std::shared_ptr<Sprite> content_;
    std::map<size_t, std::unique_ptr<Cell>> cells_;
    std::vector<std::unique_ptr<Cell>> spare_;
    double scrollY_ = 0;
    uint64_t drawnRevision_ = ~uint64_t(0);

    std::map<std::string, Thumbnail> thumbnails_;
    std::list<std::string> recent_;  // most recent first
    std::map<std::string, std::shared_ptr<std::atomic<bool>>> wanted_;
    WorkerThread worker_;

    bool down_ = false;
    bool dragging_ = false;
    double downX_ = 0, downY_ = 0, downScroll_ = 0;
    std::vector<Subscription> input_;
    std::vector<Subscription> dragInput_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
