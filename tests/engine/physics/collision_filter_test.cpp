/*
 * Runs a table of filter pairs through shapesCollide and contactIsReported. Each pair is asked in
 * both argument orders, so an answer that depends on which shape comes first fails. Collision and
 * report are expected separately because neither implies the other.
 */
#include "engine/physics/collision_filter.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

struct FilterCase {
    const char* name;
    CollisionFilter a, b;
    bool collide, report;
};

class CollisionFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CollisionFilterTest, DecidesCollisionAndReportIndependentlyAndSymmetrically) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(shapesCollide(c.a, c.b), c.collide);
    EXPECT_EQ(shapesCollide(c.b, c.a), c.collide);
    EXPECT_EQ(contactIsReported(c.a, c.b), c.report);
    EXPECT_EQ(contactIsReported(c.b, c.a), c.report);
}

// The filter's values are group, category, collision mask and test mask. In one_side_refuses the
// second mask 0b10 misses category 0b01, and one refusal is enough. In reported_without_colliding
// both collision masks are 0, yet test mask 0b10 meets category 0b10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionFilterTest,
    ::testing::Values(
        FilterCase{"defaults", {}, {}, true, false},
        FilterCase{"both_masks_accept", {0, 0b01, 0b10, 0}, {0, 0b10, 0b01, 0}, true, false},
        FilterCase{"one_side_refuses", {0, 0b01, 0b10, 0}, {0, 0b10, 0b10, 0}, false, false},
        FilterCase{"positive_group_overrides_masks", {3, 0b01, 0, 0}, {3, 0b10, 0, 0}, true, false},
        FilterCase{"negative_group_overrides_masks", {-3, 0b01, 0b11, 0}, {-3, 0b10, 0b11, 0}, false, false},
        FilterCase{"different_groups_use_masks", {1, 0b01, 0b10, 0}, {2, 0b10, 0}, false, false},
        FilterCase{"test_mask_on_one_side_reports", {0, 0b01, 0xFFFFFFFF, 0b10}, {0, 0b10, 0xFFFFFFFF, 0}, true, true},
        FilterCase{
            "test_mask_missing_the_category", {0, 0b01, 0xFFFFFFFF, 0b100}, {0, 0b10, 0xFFFFFFFF, 0b10}, true, false},
        FilterCase{"reported_without_colliding", {0, 0b01, 0, 0b10}, {0, 0b10, 0, 0}, false, true}),
    tb::test::ownName);

} // namespace
} // namespace tb
