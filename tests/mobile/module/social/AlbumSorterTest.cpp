/*
 * Feeds made-up photos to the album sorter and checks how it groups, names, orders and covers the
 * albums. Results come through a callback, so the fixture starts a run and turns the main frame
 * loop until the albums arrive. Its text resolver echoes the key it is asked for, so an expected
 * name in angle brackets shows which key was used. The sorter gets that resolver before its first
 * run.
 */
#include <gtest/gtest.h>

#include "common/util/date/Date.h"
#include "mobile/module/social/AlbumSorter.h"
#include "platform/core/FrameLoop.h"
#include "support/TurnUntil.h"
#include "ui/localization/ILocaleResolver.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using common::util::date::Date;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::model::domain::AlbumPtr;
using mobile::module::social::AlbumSorter;
using util::concurrency::AsyncTaskExecutor;

namespace {

// Texts as "<key>" so names show which key they came from.
class KeyTexts : public ui::localization::ILocaleResolver {
public:
    platform::Signal<>& languageChanged() override { return changed_; }
    std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale, const ui::localization::LocaleParams&,
                                                std::optional<std::string_view>) override {
        return "<" + std::string(locale.value_or("")) + ">";
    }
    std::string localizeObject(const ui::localization::LocaleParam&) override { return {}; }

private:
    platform::Signal<> changed_;
};

AlbumImagePtr photoAt(std::optional<Date> date, const std::string& id = "") {
    auto image = std::make_shared<AlbumImage>();
    image->createdAt = date;
    image->externalSourceId = id;
    return image;
}

// Months count from 1 here but from 0 in fromLocal: local(2019, 3, 7) passes month 2 and means
// noon on 7 March.
Date local(int y, int m, int d, int h = 12) { return Date::fromLocal(y, m - 1, d, h); }

class AlbumSorterTest : public ::testing::Test {
protected:
    AlbumSorterTest() {
        // The execution time is static, so it reaches past this test; the destructor puts the
        // default back.
        AsyncTaskExecutor::setExecutionTime(1000);
        sorter.init(std::make_shared<KeyTexts>());
    }
    ~AlbumSorterTest() override {
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }
    // The optional tells an empty album list from no answer yet. If no answer comes, the
    // expectation fails and the caller gets an empty list.
    std::vector<AlbumPtr> sort(std::vector<AlbumImagePtr> photos) {
        auto list = std::make_shared<const std::vector<AlbumImagePtr>>(std::move(photos));
        std::optional<std::vector<AlbumPtr>> result;
        sorter.processImages<AlbumImagePtr>(list, [](const AlbumImagePtr& p) { return p; },
                                            [&](std::vector<AlbumPtr> albums) { result = std::move(albums); });
        EXPECT_TRUE(test_support::stepUntil([&] { return result.has_value(); },
                                            [] { platform::FrameLoop::main().runFrame(); }));
        return result.value_or(std::vector<AlbumPtr>{});
    }
    std::vector<std::string> names(const std::vector<AlbumPtr>& albums) {
        std::vector<std::string> out;
        for (auto& a : albums) out.push_back(a->name);
        return out;
    }
    AlbumSorter sorter;
};

// `count` photos evenly over `days` days from 1 March 2019.
std::vector<AlbumImagePtr> spread(int count, double days) {
    std::vector<AlbumImagePtr> photos;
    double start = local(2019, 3, 1, 0).time();
    // Dividing by count - 1 puts the last photo at the very end of the span: 10 photos over 1 day
    // lie 2 h 40 min apart. The max keeps a single photo from dividing by zero.
    for (int i = 0; i < count; ++i)
        photos.push_back(photoAt(Date(start + days * 86400000.0 * i / std::max(count - 1, 1))));
    return photos;
}

}  // namespace

TEST_F(AlbumSorterTest, ChoosesTheGroupingNearestTheIdealSize) {
    // The same span changes its grouping with the count: over 730 days, 100 photos make about 50 a
    // year, while 1000 make 500 a year but some 41 a month. Over 6.5 days, 200 photos make about
    // 30 a day and 80 only about 12.
    struct Case {
        int count;
        double days;
        AlbumSorter::Grouping grouping;
    } cases[] = {
        {100, 730, AlbumSorter::Grouping::Year},
        {1000, 730, AlbumSorter::Grouping::Month},
        {80, 6.5, AlbumSorter::Grouping::Week},
        {200, 6.5, AlbumSorter::Grouping::Day},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlbumSorter::chooseGrouping(c.days * AlbumSorter::ONE_DAY, c.count), c.grouping) << c.count;
    // A zero span, as when photos share one moment, and a NaN span both fall back to days.
    EXPECT_EQ(AlbumSorter::chooseGrouping(0, 5), AlbumSorter::Grouping::Day);
    EXPECT_EQ(AlbumSorter::chooseGrouping(std::nan(""), 5), AlbumSorter::Grouping::Day);
}

TEST_F(AlbumSorterTest, KeysAndWeeksOfTheMonth) {
    Date d = local(2019, 3, 7);
    EXPECT_EQ(AlbumSorter::keyOf(AlbumSorter::Grouping::Year, d), "2019");
    EXPECT_EQ(AlbumSorter::keyOf(AlbumSorter::Grouping::Month, d), "2019-3");
    EXPECT_EQ(AlbumSorter::keyOf(AlbumSorter::Grouping::Week, d), "2019-3-W2");
    EXPECT_EQ(AlbumSorter::keyOf(AlbumSorter::Grouping::Day, d), "2019-03-07");
    // The pairs fit day / 7 + 1 capped at 4: day 6 gives 1, day 7 gives 2, and day 28 would give 5
    // but stays in 4. So week 1 has six days and week 4 runs from the 21st to the month's end.
    std::pair<int, int> weeks[] = {{1, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {20, 3}, {21, 4}, {28, 4}, {31, 4}};
    for (auto [day, week] : weeks) EXPECT_EQ(AlbumSorter::weekOfMonth(day), week) << day;
}

TEST_F(AlbumSorterTest, MonthAlbumsAreNamedAndOrderedNewestFirst) {
    auto albums = sort(spread(1000, 730));
    // 730 days from 1 March 2019 end on 28 February 2021, which touches 24 calendar months. The
    // assertion also guards front() and back() below.
    ASSERT_GE(albums.size(), 24u);
    EXPECT_EQ(albums.front()->getExternalId().value_or(""), "2021-2");
    EXPECT_EQ(albums.front()->name, "2021 - <monthFebruary>");
    EXPECT_EQ(albums.back()->name, "2019 - <monthMarch>");
    for (auto& album : albums) {
        EXPECT_EQ(album->getRemoteId(), -4);
        const auto& images = *album->getImages().source();
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(album->getCoverImage(), images.front());
        for (size_t i = 1; i < images.size(); ++i) EXPECT_GE(images[i - 1]->createdAt->time(), images[i]->createdAt->time());
    }
}

TEST_F(AlbumSorterTest, WeekAlbumsUseShortMonthNames) {
    std::vector<AlbumImagePtr> photos;
    // The hours run from 1 to 20, two photos to each. Day 20 falls in week 3 and day 26 in week 4,
    // and 80 photos over nearly seven days are grouped by week.
    for (int i = 0; i < 40; ++i) photos.push_back(photoAt(local(2019, 5, 20, 1 + i % 20)));
    for (int i = 0; i < 40; ++i) photos.push_back(photoAt(local(2019, 5, 26, 1 + i % 20)));
    auto albums = sort(photos);
    EXPECT_EQ(names(albums), (std::vector<std::string>{"2019 - <monthShortMay> <week> 4", "2019 - <monthShortMay> <week> 3"}));
}

TEST_F(AlbumSorterTest, UndatedPhotosGoLastIntoUnknownDate) {
    auto first = photoAt(local(2019, 3, 7, 9));
    auto twice = photoAt(local(2019, 3, 8, 9));
    // Date(0) is a real date and lands in 1970, not among the undated photos. The two undated ones
    // are separate objects, so both are counted, unlike the repeated pointer.
    auto albums = sort({photoAt(std::nullopt), first, twice, twice, photoAt(std::nullopt), photoAt(Date(0))});
    std::vector<std::string> expected = {"2019", "1970", "Unknown Date"};
    // Six photos over 49 years: years are nearest the ideal size.
    EXPECT_EQ(names(albums), expected);
    EXPECT_EQ(albums[0]->getImageCount(), 2);  // the same photo sits once
    EXPECT_EQ(albums[0]->getCoverImage(), twice);
    EXPECT_EQ(albums[2]->getExternalId().value_or(""), "Unknown Date");
    EXPECT_EQ(albums[2]->getImageCount(), 2);
}

TEST_F(AlbumSorterTest, AnEmptyListGivesNoAlbumsAndANewRunReplacesTheOld) {
    EXPECT_TRUE(sort({}).empty());
    int oldCalls = 0;
    auto list = std::make_shared<const std::vector<AlbumImagePtr>>(spread(50, 3));
    // No frame is turned between this start and the next sort(), so the first run is still pending
    // when the second replaces it. The extra frames afterwards would expose a late callback.
    sorter.processImages<AlbumImagePtr>(list, [](const AlbumImagePtr& p) { return p; },
                                        [&](std::vector<AlbumPtr>) { ++oldCalls; });
    EXPECT_EQ(sort(spread(10, 1)).size() > 0, true);
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().runFrame();
    EXPECT_EQ(oldCalls, 0);
    sorter.processImages<AlbumImagePtr>(list, [](const AlbumImagePtr& p) { return p; },
                                        [&](std::vector<AlbumPtr>) { ++oldCalls; });
    sorter.dispose();
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().runFrame();
    EXPECT_EQ(oldCalls, 0);
    EXPECT_FALSE(sorter.running());
}
