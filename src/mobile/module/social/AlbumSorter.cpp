/*
 * Builds date albums from photos in three steps that share one cursor, with each runIteration call
 * handling one item. Parsing gathers the images and their earliest and latest times, which settle
 * the grouping; grouping files each image under a text key; sorting then orders the photos inside
 * each album. processImages leaves the calls to the executor, while sortAll makes the same calls
 * in a loop, and finish hands over the albums in both cases. The sorter and its run are tied only
 * by run_, the ended callback and the cancelled flag, so the flag must be set before the sorter
 * lets go of an unfinished run.
 */
#include "mobile/module/social/AlbumSorter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "common/util/date/DateUtil.h"
#include "ui/localization/ILocaleResolver.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::module::social {

using common::util::date::Date;
using model::domain::Album;

namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// One run: parse, group, then sort, one unit of work per slice.
class AlbumSorter::Run : public util::concurrency::IAsyncTask {
public:
    Run(size_t count, std::function<AlbumImagePtr(size_t)> parseAt, Completion onComplete,
        std::shared_ptr<ui::localization::ILocaleResolver> texts)
        : count_(count), parseAt_(std::move(parseAt)), onComplete_(std::move(onComplete)), texts_(std::move(texts)) {}

    // Read on entry to both runIteration and finish, so a run that is called again after the
    // sorter dropped it does no work and reports nothing.
    bool cancelled = false;
    std::function<void()> ended;  // tells the sorter, which is alive while the run is not cancelled

    bool runIteration() override {
        if (cancelled) return false;
        switch (step_) {
            case Step::Parse: return parseOne();
            case Step::Group: return groupOne();
            case Step::Sort: return sortOne();
        }
        return false;
    }

    void finish() override {
        if (cancelled) return;
        // The sorter drops the run before the completion is called, so running() is already false
        // there and the completion can start another processImages.
        if (ended) ended();
        auto done = std::move(onComplete_);
        std::vector<AlbumPtr> albums = std::move(albums_);
        // Releases the parse closure, with whatever input it captured, and the working lists
        // before the completion runs; the albums keep their own images.
        parseAt_ = nullptr;
        images_.clear();
        byKey_.clear();
        if (done) done(std::move(albums));
    }

private:
    enum class Step { Parse, Group, Sort };

    // Handles one input item per call; a null image is skipped but still advances the cursor. The
    // call that takes the last item, or the first call when count is 0, also picks the grouping
    // and goes straight on to the first image.
    bool parseOne() {
        if (position_ < count_) {
            if (AlbumImagePtr image = parseAt_(position_)) {
                if (image->createdAt && image->createdAt->isValid()) {
                    double t = image->createdAt->time();
                    // Both bounds are set together, so testing earliest_ is enough before reading
                    // latest_ below.
                    earliest_ = earliest_ ? std::min(*earliest_, t) : t;
                    latest_ = latest_ ? std::max(*latest_, t) : t;
                }
                images_.push_back(std::move(image));
            }
            ++position_;
            if (position_ < count_) return true;
        }
        // Divides by 1000 because chooseGrouping takes seconds. With no dated image the span is
        // NaN, which makes its comparisons false and so selects days.
        double span = earliest_ ? (*latest_ - *earliest_) / 1000.0 : std::nan("");
        grouping_ = chooseGrouping(span, images_.size());
        step_ = Step::Group;
        position_ = 0;
        return groupOne();
    }

    // Files one image per call, creating its album when the key is new. After the last image it
    // orders the albums and returns false if there are none, which ends the run without a sort
    // step.
    bool groupOne() {
        if (position_ < images_.size()) {
            const AlbumImagePtr& image = images_[position_];
            bool dated = image->createdAt && image->createdAt->isValid();
            std::string key = dated ? keyOf(grouping_, *image->createdAt) : UNKNOWN_DATE;
            auto it = byKey_.find(key);
            if (it == byKey_.end()) {
                auto album = std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, key);
                // The name comes from the image that opens the album; dates with the same key give
                // the same name, so it does not matter which one arrives first.
                album->name = dated ? nameOf(*image->createdAt, key) : std::string(UNKNOWN_DATE);
                it = byKey_.emplace(key, Entry{album, std::nullopt}).first;
                albums_.push_back(album);
            }
            if (dated) {
                double t = image->createdAt->time();
                it->second.newest = it->second.newest ? std::max(*it->second.newest, t) : t;
            }
            it->second.album->addImage(image);
            ++position_;
            if (position_ < images_.size()) return true;
        }
        orderAlbums();
        step_ = Step::Sort;
        position_ = 0;
        return !albums_.empty();
    }

    bool sortOne() {
        if (position_ >= albums_.size()) return false;
        Album& album = *albums_[position_];
        // Sorts a copy of the list and then gives it to the album as its new source, rather than
        // reordering the existing list in place.
        auto sorted = std::make_shared<std::vector<AlbumImagePtr>>(*album.getImages().source());
        auto timeOf = [](const AlbumImagePtr& i) {
            return i->createdAt && i->createdAt->isValid() ? i->createdAt->time() : -INFINITY;
        };
        // Undated images share one album and compare equal there, so the stable sort keeps them in
        // input order; so do photos with equal times.
        std::stable_sort(sorted->begin(), sorted->end(),
                         [&](const AlbumImagePtr& a, const AlbumImagePtr& b) { return timeOf(a) > timeOf(b); });
        album.setImagesListSource(sorted);
        album.setCoverImage(sorted->empty() ? nullptr : sorted->front());
        ++position_;
        return position_ < albums_.size();
    }

    // Newest first by the newest photo; "Unknown Date" last.
    void orderAlbums() {
        // Finds an album's entry through its external id, which must still be the key it was
        // created with, or at() throws. Albums with equal times stay in order of first appearance.
        auto newest = [this](const AlbumPtr& a) {
            const auto& n = byKey_.at(*a->getExternalId()).newest;
            return n ? *n : -INFINITY;
        };
        std::stable_sort(albums_.begin(), albums_.end(),
                         [&](const AlbumPtr& a, const AlbumPtr& b) { return newest(a) > newest(b); });
    }

    // The fallback serves both when there is no resolver and when the resolver has no text for the
    // key.
    std::string text(const std::string& key, const char* fallback) {
        if (!texts_) return fallback;
        return texts_->getLocalizedText(key, {}, std::string_view(fallback)).value_or(fallback);
    }

    std::string nameOf(const Date& date, const std::string& key) {
        int year = date.fullYear();
        switch (grouping_) {
            case Grouping::Year:
            case Grouping::Day: return key;
            case Grouping::Month: {
                std::string month = common::util::date::DateUtil::getMonthLocale(date.month(), 0);
                // The fallback is the locale key without its first five characters; it points into
                // month, which outlives the call.
                return std::to_string(year) + " - " + text(month, month.c_str() + 5);
            }
            case Grouping::Week: {
                std::string month = common::util::date::DateUtil::getMonthLocale(date.month(), 1);
                // The short key for May has a remainder of "ShortMay", so it is replaced by hand
                // to read as a plain month name.
                std::string fallback = month.substr(5) == "ShortMay" ? "May" : month.substr(5);
                return std::to_string(year) + " - " + text(month, fallback.c_str()) + " " + text("week", "Week") + " " +
                       std::to_string(weekOfMonth(date.date()));
            }
        }
        return key;
    }

    struct Entry {
        AlbumPtr album;
        std::optional<double> newest;
    };

    size_t count_;
    std::function<AlbumImagePtr(size_t)> parseAt_;
    Completion onComplete_;
    std::shared_ptr<ui::localization::ILocaleResolver> texts_;
    Step step_ = Step::Parse;
    // Index into the input, then images_, then albums_; each change of step must reset it to 0.
    size_t position_ = 0;
    std::vector<AlbumImagePtr> images_;
    std::optional<double> earliest_, latest_;
    Grouping grouping_ = Grouping::Day;
    std::vector<AlbumPtr> albums_;
    // Points to the same albums as albums_ and adds the newest time that orderAlbums needs.
    std::map<std::string, Entry> byKey_;
};

AlbumSorter::AlbumSorter() = default;

AlbumSorter::~AlbumSorter() { dispose(); }

void AlbumSorter::init(std::shared_ptr<ui::localization::ILocaleResolver> localizedTexts) {
    texts_ = std::move(localizedTexts);
}

void AlbumSorter::processImages(size_t count, std::function<AlbumImagePtr(size_t)> parseAt, Completion onComplete) {
    dispose();
    auto run = std::make_shared<Run>(count, std::move(parseAt), std::move(onComplete), texts_);
    // Captures the sorter by plain pointer; this holds because the destructor calls dispose(), and
    // a cancelled run never calls ended.
    run->ended = [this] { run_.reset(); };
    run_ = run;
    util::concurrency::AsyncTaskExecutor::schedule(run);
}

std::vector<AlbumSorter::AlbumPtr> AlbumSorter::sortAll(size_t count, std::function<AlbumImagePtr(size_t)> parseAt,
                                                        std::shared_ptr<ui::localization::ILocaleResolver> localizedTexts) {
    std::vector<AlbumPtr> result;
    // The run lives on the stack and finishes before the return, so capturing result by reference
    // is sound. Its ended callback stays empty, as no sorter is involved.
    Run run(count, std::move(parseAt), [&result](std::vector<AlbumPtr> albums) { result = std::move(albums); },
            std::move(localizedTexts));
    while (run.runIteration()) {
    }
    run.finish();
    return result;
}

void AlbumSorter::dispose() {
    if (!run_) return;
    run_->cancelled = true;
    run_.reset();
}

// Compares how far the average album size is from the ideal, one neighbouring pair at a time. For
// 800 photos over 365 days, years give 800 (off by 720), months about 66 (off by 14) and weeks
// about 15 (off by 65), so months win. A span of 0 makes each distance infinite, no comparison
// holds, and days are chosen.
AlbumSorter::Grouping AlbumSorter::chooseGrouping(double spanSeconds, size_t count) {
    double n = static_cast<double>(count);
    double year = std::abs(IDEAL_ALBUM_SIZE - n / (spanSeconds / ONE_YEAR));
    double month = std::abs(IDEAL_ALBUM_SIZE - n / (spanSeconds / ONE_MONTH));
    double week = std::abs(IDEAL_ALBUM_SIZE - n / (spanSeconds / ONE_WEEK));
    double day = std::abs(IDEAL_ALBUM_SIZE - n / (spanSeconds / ONE_DAY));
    if (year < month) return Grouping::Year;
    if (month < week) return Grouping::Month;
    if (week < day) return Grouping::Week;
    return Grouping::Day;
}

// Integer division puts day 7 in week 2 (7 / 7 + 1), and the cap of 3 keeps days 28 to 31 in week
// 4 instead of opening a fifth.
int AlbumSorter::weekOfMonth(int dayOfMonth) { return std::min(dayOfMonth / 7, 3) + 1; }

// month() counts from 0, hence the + 1. The keys only identify albums and are not used for their
// order, so the unpadded months of the coarser groupings do no harm.
std::string AlbumSorter::keyOf(Grouping grouping, const Date& date) {
    std::string year = std::to_string(date.fullYear());
    switch (grouping) {
        case Grouping::Year: return year;
        case Grouping::Month: return year + "-" + std::to_string(date.month() + 1);
        case Grouping::Week:
            return year + "-" + std::to_string(date.month() + 1) + "-W" + std::to_string(weekOfMonth(date.date()));
        case Grouping::Day: return year + "-" + twoDigits(date.month() + 1) + "-" + twoDigits(date.date());
    }
    return year;
}

}  // namespace mobile::module::social
