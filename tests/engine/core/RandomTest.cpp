/*
 * Checks the bounds and repeatability of the random draws. Seeds are fixed, so a run gives the
 * same result as the one before it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    std::set<int> negative;
    for (int i = 0; i < 500; ++i) negative.insert(random.Range(-2, 0));
    EXPECT_EQ(negative, (std::set<int>{-2, -1}));
}

TEST(Random, RealDrawsStayWithinBothBounds) {
    Random random(11);
    float low = 1e9f;
    float high = -1e9f;
    // About 50 of the 100000 draws should fall within 0.001 of either end, so a range that stops
    // short would show.
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Range(-1.0f, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, -0.999f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random first(42);
    Random second(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = first.NextU32();
        EXPECT_EQ(value, second.NextU32());
        // Adds one per mismatch; a few chance matches are tolerated.
        differences += value != other.NextU32();
    }
    EXPECT_GT(differences, 90);
}
