#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// One position of what the emulated photo grid shows.
struct GridItem {
    bool device = true;
    std::string key;    // the native URL, or the online image's id
    std::string album;  // device: the album shown; online: the image's album id
    std::string file;   // device: the photo's file
    int index = 0;      // device: the photo's position in its album
    double creationDate = 0;
    int width = 0;  // device: the picture's upright size once measured (its thumbnail drawn, or handed out)
    int height = 0;
    int orientation = 1;
    bool known = true;     // online: the image's info is there
    std::string thumbUrl;  // online: the thumbnail's file once fetched
};

// The emulated photo grid's own record: the album shown (or the marked
// images), the marks and the committed selection, and the statuses it sends
// the application. One mark per photo: a device photo marked in one album
// shows marked in every album holding it, and keeps the album it was marked
// in (the one the application files it under).
//
// Modes: in multi-image mode (0) the marks start as the committed selection
// and a commit replaces it; in the others the marks start empty and a commit
// adds them. Statuses go out through `post` (the context queues them).
class PhotoGridModel {
public:
    using Post = std::function<void(const std::string& type, const Value& data)>;
    static constexpr int MODE_MULTI_IMAGE = 0;
    static constexpr int MODE_SINGLE_IMAGE = 1;

    explicit PhotoGridModel(Post post) : post_(std::move(post)) {}

    void setMode(int mode) { mode_ = mode; }
    int mode() const { return mode_; }
    void setSelectionAllowed(bool allowed) { allowed_ = allowed; }

    void showDeviceAlbum(const std::string& albumId, std::vector<GridItem> items);
    // `images`: per position the image's native form ({id, thumbUrl,
    // orientation}) or null while its info is not there.
    void showOnlineAlbum(const std::string& albumId, const Value& images);
    void clearAlbum();
    void showSelections(bool shown);
    bool showingSelections() const { return showingSelections_; }
    bool hasAlbum() const { return !albumId_.empty() || !items_.empty() || deviceShown_; }

    // What is shown: the album's positions or the marked images.
    size_t count() const;
    const GridItem* itemAt(size_t index) const;
    bool isMarked(size_t index) const;
    // The image's native data with "isSelected", or none.
    std::optional<Value> dataAt(size_t index) const;
    // The same, handed to the application (which then keeps a record of an
    // unmarked device photo of the album shown).
    std::optional<Value> handOut(size_t index);

    // A tap on the mark toggles it; a tap on the photo asks for the preview
    // (picks it in single-image mode).
    void tapMark(size_t index);
    void tapPhoto(size_t index);

    void selectAll(int limit);
    void cancelSelectAll() { selectingAll_ = false; }
    // The device photos the last select-all marked (once).
    Value takeNewSelected();
    void deselectAll(bool onlyCurrentAlbum);
    // {devicePhotos: [url], onlineImages: {album: [id]}}.
    void deselect(const Value& changes);
    void commit();
    void clearUncommitted();

    void updateAt(int index, const Value& image);
    void setThumbnail(const std::string& id, const std::string& album, const std::string& path);
    void measured(const std::string& nativeUrl, int width, int height, int orientation);
    // {album it was marked in: [urls]} of marks from other albums shown here.
    Value selectionsFromOtherAlbums() const;

    // The positions now on screen: asks for the info or the thumbnail of
    // online images newly shown, and withdraws the asks of those that left.
    void visibleRange(size_t first, size_t end);

    // Grows at every change that is drawn.
    uint64_t revision() const { return revision_; }

private:
    struct Mark {
        GridItem item;
        std::string album;  // the album it was marked in
    };
    long markOf(const GridItem& item) const;
    GridItem* mutableAt(size_t index);
    Value dataOf(const GridItem& item, const std::string& album, bool marked) const;
    void mark(const GridItem& item, bool announce);
    // A device photo handed to the application carries its size, also one
    // whose thumbnail was never drawn (a phone's library knows every size).
    void measure(GridItem& item);
    void unmark(long markIndex);
    void startShowing();
    void changed() { ++revision_; }

    Post post_;
    int mode_ = MODE_MULTI_IMAGE;
    bool allowed_ = true;
    bool deviceShown_ = false;
    std::string albumId_;
    std::vector<GridItem> items_;
    bool showingSelections_ = false;
    std::vector<Mark> marks_;
    std::vector<Mark> committed_;
    bool selectingAll_ = false;
    int selectAllLeft_ = 0;
    Value newSelected_;
    // Device photos of the album shown whose records the application holds
    // unmarked (marked here and unmarked, or handed out by getImageAt) since
    // it was shown: a select-all does not hand them over again.
    std::set<std::string> returned_;
    void returned(const Mark& gone);
    std::set<int> infoAsked_;
    std::set<std::string> thumbAsked_;
    uint64_t revision_ = 0;
};

}  // namespace platform
