#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/product/vo/HolderAlbumImage.h"

namespace mobile::module::product::vo {

// A sort order of pictures, listed by its locale key. The time orders put
// pictures without a creation time after all others; file names compare
// without regard to letter case. Each comparison is a strict weak order.
class AlbumImageSortOption {
public:
    static const AlbumImageSortOption OLDEST_TO_NEWEST;
    static const AlbumImageSortOption NEWEST_TOL_OLDEST;
    static const AlbumImageSortOption FILENAME_ASCENDING;
    static const AlbumImageSortOption FILENAME_DESCENDING;

    // A new list of the four, in the order above.
    static std::vector<const AlbumImageSortOption*> getSortOptionsList();

    const std::string& getLocale() const { return locale_; }
    const std::string& getStringValue() const { return locale_; }

    // Whether a sorts before b.
    bool before(const IAlbumImageSortItem& a, const IAlbumImageSortItem& b) const;

    // Sorts pictures (pointers to sortable items) in place.
    template <class Ptr>
    void sort(std::vector<Ptr>& items) const {
        std::stable_sort(items.begin(), items.end(), [this](const Ptr& a, const Ptr& b) { return before(*a, *b); });
    }

private:
    enum class Key { Time, Name };
    AlbumImageSortOption(std::string locale, Key key, bool ascending)
        : locale_(std::move(locale)), key_(key), ascending_(ascending) {}

    std::string locale_;
    Key key_;
    bool ascending_;
};

}  // namespace mobile::module::product::vo
