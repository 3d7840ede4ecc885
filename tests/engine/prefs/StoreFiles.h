#pragma once

// Helpers that look at a store's file from outside, as another program would.

#include "engine/core/Log.h"

#include <sqlite3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "strikeline-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects the debug log while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int Count(engine::LogLevel level) const {
        int count = 0;
        for (const Line& line : lines) count += line.level == level;
        return count;
    }
    // Whether one line holds every one of `parts`.
    bool AnyLineHolds(const std::vector<std::string>& parts) const {
        for (const Line& line : lines) {
            bool holdsAll = true;
            for (const std::string& part : parts) holdsAll = holdsAll && line.text.find(part) != std::string::npos;
            if (holdsAll) return true;
        }
        return false;
    }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A second, read-only connection to a store file.
class FileReader {
public:
    explicit FileReader(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    ~FileReader() { sqlite3_close(db_); }

    // "<type>:<value>" of a key as stored in the file, or nothing when the file lacks it.
    std::optional<std::string> Stored(const std::string& key) const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT type || ':' || value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> found;
        if (sqlite3_step(statement) == SQLITE_ROW)
            found = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return found;
    }
    int RowCount() const { return std::stoi(Query("SELECT count(*) FROM prefs")); }
    // The rows set aside as unreadable, "key=type:value" by key, separated by spaces.
    std::string SetAside() const {
        return Query("SELECT group_concat(row, ' ') FROM (SELECT key || '=' || type || ':' || value AS row "
                     "FROM prefs_set_aside ORDER BY key)");
    }
    std::string JournalMode() const { return Query("PRAGMA journal_mode"); }

private:
    std::string Query(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        std::string result;
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }
    sqlite3* db_ = nullptr;
};

// Transactions committed into the write-ahead log since it was last restarted: each
// commit marks its last frame with the database size (zero in the other frames).
inline int CommitsInLog(const std::string& path) {
    const std::string log = ReadBytes(path + "-wal");
    const auto word = [&log](std::size_t at) {
        const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(log[at + i])); };
        return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    };
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (log.size() < kHeader) return 0;
    const std::size_t pageSize = word(8);
    int commits = 0;
    for (std::size_t frame = kHeader; frame + kFrameHeader + pageSize <= log.size(); frame += kFrameHeader + pageSize) {
        const bool current = word(frame + 8) == word(16) && word(frame + 12) == word(20);  // salts
        if (!current) break;
        commits += word(frame + 4) != 0;
    }
    return commits;
}
