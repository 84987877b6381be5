#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"

namespace ui::localization {
class ILocaleResolver;
}

namespace mobile::module::social {

// Turns a flat photo list into date albums, grouping by year, month, week
// of the month or day, whichever gives albums nearest IDEAL_ALBUM_SIZE. The
// work runs on the time-sliced executor one item per slice, so thousands of
// photos never stall a frame.
//
//   sorter.init(localizedTexts);
//   sorter.processImages(images, parser, [](std::vector<AlbumPtr> albums) { ... });
//
// Date albums have remote id -4 and their key as external id; their photos
// are newest first with the newest as cover. Albums come newest first by
// their newest photo, "Unknown Date" (photos without a date) last. A new
// processImages or dispose() cancels a run: it never calls back. Dates are
// read in the device's local time.
class AlbumSorter {
public:
    using AlbumImagePtr = model::domain::AlbumImagePtr;
    using AlbumPtr = model::domain::AlbumPtr;
    using Completion = std::function<void(std::vector<AlbumPtr>)>;

    static constexpr double ONE_DAY = 86400;
    static constexpr double ONE_WEEK = 604800;
    static constexpr double ONE_MONTH = 2592000;
    static constexpr double ONE_YEAR = 31536000;
    static constexpr double IDEAL_ALBUM_SIZE = 80;
    static constexpr const char* UNKNOWN_DATE = "Unknown Date";

    enum class Grouping { Year, Month, Week, Day };

    AlbumSorter();
    ~AlbumSorter();
    AlbumSorter(const AlbumSorter&) = delete;
    AlbumSorter& operator=(const AlbumSorter&) = delete;

    void init(std::shared_ptr<::ui::localization::ILocaleResolver> localizedTexts);

    // `parseAt(i)` gives the image of input item i, or none to skip it.
    void processImages(size_t count, std::function<AlbumImagePtr(size_t)> parseAt, Completion onComplete);
    template <class T>
    void processImages(std::shared_ptr<const std::vector<T>> data, std::function<AlbumImagePtr(const T&)> parser,
                       Completion onComplete) {
        size_t count = data ? data->size() : 0;
        processImages(count, [data, parser = std::move(parser)](size_t i) { return parser((*data)[i]); },
                      std::move(onComplete));
    }
    void dispose();
    // The same run in one plain loop, without the executor (benchmarks).
    static std::vector<AlbumPtr> sortAll(size_t count, std::function<AlbumImagePtr(size_t)> parseAt,
                                         std::shared_ptr<::ui::localization::ILocaleResolver> localizedTexts);
    bool running() const { return static_cast<bool>(run_); }

    // The grouping for a span of seconds over `count` photos (a strict
    // cascade: ties go to the finer grouping; no span gives days).
    static Grouping chooseGrouping(double spanSeconds, size_t count);
    // "2019", "2019-3", "2019-3-W2", "2019-03-07".
    static std::string keyOf(Grouping grouping, const common::util::date::Date& date);
    // Days 1 to 6 are week 1, ..., 21 to 31 week 4.
    static int weekOfMonth(int dayOfMonth);

private:
    class Run;
    std::shared_ptr<::ui::localization::ILocaleResolver> texts_;
    std::shared_ptr<Run> run_;
};

}  // namespace mobile::module::social
