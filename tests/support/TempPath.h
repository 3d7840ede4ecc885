#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

// A path in the temporary folder that belongs to this test process: other runs of the suite
// on the same machine may use the same names meanwhile.
inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

}  // namespace test_support
