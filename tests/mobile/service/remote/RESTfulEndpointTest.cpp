/*
 * Checks that route templates are filled from left to right, that each value is encoded as it goes
 * in, and that bad input fails with a fixed text.
 */
#include "mobile/service/remote/RESTfulEndpoint.h"

#include <gtest/gtest.h>

#include "support/ErrorText.h"

namespace mobile::service::remote {
namespace {

using platform::Value;

TEST(RESTfulEndpoint, ValuesTakeThePlaceholdersInOrder) {
    RESTfulEndpoint e("/{customerId}/album/{albumId}/images");
    EXPECT_EQ(e.placeholderCount(), 2u);
    EXPECT_EQ(e.route({7, "y"}), "/7/album/y/images");
    EXPECT_EQ(RESTfulEndpoint("/album/images/upload/status").route(), "/album/images/upload/status");
    // Placeholders may touch, as nothing is put between their values; the minus sign belongs to
    // -2.
    EXPECT_EQ(RESTfulEndpoint("{a}{b}").route({1.5, -2}), "1.5-2");
}

// Each value is one path segment: it can add no segment, query or fragment.
TEST(RESTfulEndpoint, ValuesArePercentEncodedAsOneSegment) {
    RESTfulEndpoint e("/{platform}/store_code/{code}");
    // The dots stay as they are, but the slash becomes %2F, so the value cannot climb out of its
    // segment.
    EXPECT_EQ(e.route({"MobileIOS", "../admin?x=1#f"}), "/MobileIOS/store_code/..%2Fadmin%3Fx%3D1%23f");
    EXPECT_EQ(e.route({"a b", "\xc3\xa9"}), "/a%20b/store_code/%C3%A9");
}

// A malformed template fails in the constructor, a wrong number of values only when the route is
// built.
TEST(RESTfulEndpoint, MalformedTemplatesAndCountsFailWithTheirText) {
    EXPECT_EQ(test_support::errorOf([] { RESTfulEndpoint(""); }), "The paramRoute cannot be an empty string or null");
    EXPECT_EQ(test_support::errorOf([] { RESTfulEndpoint("/{a}/{b"); }),
              "Invalid paramRoute: expected closing } for parameter");
    RESTfulEndpoint two("/{a}/{b}");
    EXPECT_EQ(test_support::errorOf([&] { two.route({7}); }), "Incorrect number of params: expected 2, got 1");
    EXPECT_EQ(test_support::errorOf([&] { two.route({1, 2, 3}); }), "Incorrect number of params: expected 2, got 3");
}

}  // namespace
}  // namespace mobile::service::remote
