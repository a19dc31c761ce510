/*
 * Fills small caches under hand-chosen frame numbers to check which entries go when the byte
 * budget or the idle limit is passed, and that the byte and entry counts follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosts/sdl/LruCache.h"

namespace {

struct Blob {
    size_t size;
    size_t bytes() const { return size; }
};

using Cache = hosts::LruCache<std::string, Blob>;

TEST(LruCacheTest, OverBudgetDropsTheLeastRecentlyUsedFirst) {
    Cache cache(300, 1000);
    cache.Insert("a", {100}, 1);
    cache.Insert("b", {100}, 2);
    cache.Insert("c", {100}, 3);
    ASSERT_NE(cache.Find("a", 4), nullptr);  // a is now the most recent
    // This makes 400 bytes against a budget of 300: b goes, last used in frame 2, while a was
    // touched in frame 4.
    cache.Insert("d", {100}, 5);
    EXPECT_EQ(cache.Find("b", 5), nullptr);
    EXPECT_NE(cache.Find("a", 5), nullptr);
    EXPECT_NE(cache.Find("c", 5), nullptr);
    EXPECT_EQ(cache.bytes(), 300u);
}

TEST(LruCacheTest, WhatTheCurrentFrameUsesStaysEvenOverBudget) {
    Cache cache(150, 1000);
    cache.Insert("a", {100}, 7);
    cache.Insert("b", {100}, 7);
    EXPECT_NE(cache.Find("a", 7), nullptr);
    EXPECT_NE(cache.Find("b", 7), nullptr);
    cache.Insert("c", {10}, 8);  // the next frame makes room, as little as needed
    EXPECT_EQ(cache.Find("a", 8), nullptr);
    EXPECT_NE(cache.Find("b", 8), nullptr);
    EXPECT_EQ(cache.bytes(), 110u);
}

TEST(LruCacheTest, IdleEntriesGoAndReplacingAKeyKeepsTheCountRight) {
    Cache cache(1000, 10);
    cache.Insert("old", {1}, 1);
    cache.Insert("busy", {1}, 1);
    // busy is found in each of these frames, old not since frame 1, which by frame 12 is 11 frames
    // against a limit of 10.
    for (uint64_t frame = 2; frame <= 12; ++frame) {
        ASSERT_NE(cache.Find("busy", frame), nullptr);
        cache.DropIdle(frame);
    }
    EXPECT_EQ(cache.Find("old", 12), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    // The 5 bytes take the place of the old 1; adding them would give 6.
    cache.Insert("busy", {5}, 13);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 5u);
    cache.Clear();
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
