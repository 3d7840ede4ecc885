#pragma once

#include "engine/data/DataNode.h"

#include <gtest/gtest.h>

#include <string>

namespace audiotest {

// `read(text)` must refuse the text with a message that holds `message`.
template <class Read>
void ExpectRefused(Read read, const std::string& text, const std::string& message) {
    try {
        read(text);
        ADD_FAILURE() << "accepted: " << text;
    } catch (const engine::DataError& fault) {
        EXPECT_NE(std::string(fault.what()).find(message), std::string::npos) << fault.what();
    }
}

}  // namespace audiotest
