#pragma once

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A shipped data file (a path under the assets folder) as JSON, for tests that break one
// entry of it at a time.
inline nlohmann::ordered_json ShippedJson(std::string_view relative) {
    std::ifstream in(game::AssetPath(relative));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

// Each edit of a shipped file, read back by `read`, must be refused with a message that
// starts with the case's message.
struct RefusedEdit {
    const char* edit;
    std::function<void(nlohmann::ordered_json&)> apply;
    const char* message;
};

inline void ExpectEachRefused(std::string_view relative, const std::vector<RefusedEdit>& edits,
                              const std::function<void(const nlohmann::ordered_json&)>& read) {
    for (const RefusedEdit& edit : edits) {
        SCOPED_TRACE(edit.edit);
        nlohmann::ordered_json file = ShippedJson(relative);
        edit.apply(file);
        try {
            read(file);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& fault) {
            EXPECT_EQ(std::string(fault.what()).rfind(edit.message, 0), 0u) << fault.what();
        }
    }
}

}  // namespace test_support
