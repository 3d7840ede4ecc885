#pragma once

#include "game/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// A shipped data file's text, and a copy with one slip in it, for the readers' refusal tests.
inline std::string ShippedText(const std::string& asset) {
    std::ifstream file(game::AssetPath(asset));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
