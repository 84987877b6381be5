/*
 * Checks the defaults and limits of two size settings used for images. OnlineSizes keeps its
 * values in static members, so they outlive a test, while UploadSettings hands out a shared box
 * that is replaced, not changed.
 */
#include "mobile/model/transient/ImageSizes.h"

#include <gtest/gtest.h>

#include "mobile/model/UploadSettings.h"

namespace {

using mobile::model::transient::OnlineSizes;
using mobile::model::UploadSettings;

// The first three values go into setSizes(), the last three are the sizes expected afterwards.
struct OnlineSizesCase {
    int s, m, l;
    int small, medium, large;
};

TEST(OnlineSizes, EachValueAtOrBelowZeroKeepsItsOwnDefault) {
    const OnlineSizesCase cases[] = {
        {0, -5, 1200, 160, 400, 1200},
        {1, 0, 0, 1, 400, 600},
        {-1, 401, -600, 160, 401, 600},
        {700, 800, 900, 700, 800, 900},
    };
    for (const auto& c : cases) {
        OnlineSizes::setSizes(c.s, c.m, c.l);
        EXPECT_EQ(OnlineSizes::small, c.small) << c.s;
        EXPECT_EQ(OnlineSizes::medium, c.medium) << c.m;
        EXPECT_EQ(OnlineSizes::large, c.large) << c.l;
    }
    // Zeros bring back the defaults 160, 400 and 600, so later tests do not see the last case's
    // sizes.
    OnlineSizes::setSizes(0, 0, 0);
}

TEST(UploadSettings, UpdateReplacesTheBoxOnlyWhenTheSizeChanges) {
    UploadSettings settings;
    const auto initial = settings.maximumDimensionsForServer();
    EXPECT_EQ(*initial, (common::geometry::Dimensions{4000, 4000}));
    settings.update(4000);
    EXPECT_EQ(settings.maximumDimensionsForServer(), initial);  // the same object
    // A negative size is held at 0 and gives a 0 x 0 box.
    settings.update(-1);
    EXPECT_EQ(*settings.maximumDimensionsForServer(), (common::geometry::Dimensions{0, 0}));
    settings.update(2048);
    EXPECT_EQ(*settings.maximumDimensionsForServer(), (common::geometry::Dimensions{2048, 2048}));
    EXPECT_EQ(*initial, (common::geometry::Dimensions{4000, 4000}));  // an earlier upload keeps its box
}

}  // namespace
