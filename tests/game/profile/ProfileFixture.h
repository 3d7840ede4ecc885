#pragma once

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/profile/HandleDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// Tables with a distinct value in every place, so a mix-up of ladders or pairs shows. Each
// pair spans two values: a draw that leaves the upper end out always gives the lower one,
// so an enemy's growth adds an exact amount, while a draw that includes it gives either.
inline game::StatTables TestStatTables() {
    return game::StatTables{
        .listStartHP = {400, 500, 600, 700, 800},
        .listStartAttack = {30, 40, 50, 60, 70},
        .listStartDefense = {20, 25, 30, 35, 40},
        .listStartSkill = {50, 60, 70, 80, 90},
        .listExtraCharacterHP = {20, 21},
        .listExtraCharacterNotHP = {2, 3},
        .listExtraInventoryHP = {7, 8},
        .listExtraInventoryNotHP = {3, 4},
        .listExtraRuneHP = {11, 12},
        .listExtraRuneNotHP = {5, 6},
    };
}

// Base stats each character starts with under TestStatTables: HP, Attack, Defense, Skill.
struct StartStats {
    int hp, attack, defense, skill;
};
inline constexpr StartStats kTestStartStats[6] = {
    {600, 50, 30, 70}, {700, 40, 35, 60}, {500, 50, 30, 80},
    {400, 60, 30, 80}, {500, 60, 25, 80}, {500, 50, 35, 70},
};

// A fresh in-memory store made current, the shared random source seeded, and a
// HandleDatabase on the test tables.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(store.get());
        engine::Random::Shared().Seed(20240611);
        database.statTables = TestStatTables();
    }
    void TearDown() override { engine::PreferenceStore::SetCurrent(nullptr); }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    game::HandleDatabase database;
};
