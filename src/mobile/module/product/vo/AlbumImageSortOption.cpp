/*
 * Defines the picture orders as shared constants, each a locale key, a sort key and a direction.
 * before() does the comparing and sort() hands it to a stable sort, so pictures that tie keep
 * their order.
 */
#include "mobile/module/product/vo/AlbumImageSortOption.h"

#include <cctype>

namespace mobile::module::product::vo {

const AlbumImageSortOption AlbumImageSortOption::OLDEST_TO_NEWEST("sortOldestToNewest", Key::Time, true);
const AlbumImageSortOption AlbumImageSortOption::NEWEST_TOL_OLDEST("sortNewestToOldest", Key::Time, false);
const AlbumImageSortOption AlbumImageSortOption::FILENAME_ASCENDING("sortFilenameAsc", Key::Name, true);
const AlbumImageSortOption AlbumImageSortOption::FILENAME_DESCENDING("sortFilenameDesc", Key::Name, false);

std::vector<const AlbumImageSortOption*> AlbumImageSortOption::getSortOptionsList() {
    return {&OLDEST_TO_NEWEST, &NEWEST_TOL_OLDEST, &FILENAME_ASCENDING, &FILENAME_DESCENDING};
}

namespace {

// <0, 0, >0 as a sorts before, with or after b, letter case aside.
int compareNames(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // std::tolower needs a value in unsigned char range; a plain char above 127 can be
        // negative.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    // A name that is a prefix of the other comes first. Digits compare as characters, so "img10"
    // precedes "img2".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

bool AlbumImageSortOption::before(const IAlbumImageSortItem& a, const IAlbumImageSortItem& b) const {
    if (key_ == Key::Name) {
        const int c = compareNames(a.fileName(), b.fileName());
        // Descending tests c > 0 and not the negation of c < 0, which would put equal names before
        // each other and break the sort's ordering rule.
        return ascending_ ? c < 0 : c > 0;
    }
    const auto ta = a.createdTimestamp();
    const auto tb = b.createdTimestamp();
    // Undated pictures go last in both directions.
    if (!ta || !tb) return ta.has_value() && !tb.has_value();
    return ascending_ ? *ta < *tb : *ta > *tb;
}

}  // namespace mobile::module::product::vo
