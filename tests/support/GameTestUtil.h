// Small helpers shared by the game, document, checker and bad-input tests: temporary
// course files and a document wired to the code-page converter.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "sys/Cp932.h"

// A fresh temporary folder, removed with the object. Its name carries a
// random part, so that two runs of the same test at once (a plain and a
// sanitizer build, or two checkouts) never share or remove each other's files.
class CTempDir {
public:
    CTempDir() {
        static int counter = 0;
        static const unsigned run = std::random_device{}();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("qorvex-") + (info ? info->name() : "t") + "-" +
                           std::to_string(run) + "-" + std::to_string(++counter);
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Writes bytes to a file of the folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = m_path / name;
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p.string();
    }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void UseConverter(CQorvexDoc& doc) {
    doc.m_utf8ToSjis = [](std::string_view u, std::string& s, size_t* bad) {
        return Utf8ToCp932(u, s, bad);
    };
}

// Lines joined with LF, each followed by one.
inline std::string FileOf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}
