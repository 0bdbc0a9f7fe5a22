// The header of a course file: its lines up to the first empty one (after a
// byte-order mark). The game reads it when it opens a course, the library
// when it lists one, both through ReadHeaderLine; keys other than these are
// ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// UTF-8 to Shift-JIS conversion, injected by the shell, the checker and the
// tests (the core itself has no code-page tables). False when a character
// has no Shift-JIS form; badOffset then receives its byte offset.
using Utf8ToSjisFn =
    std::function<bool(std::string_view utf8, std::string& sjis, size_t* badOffset)>;

struct CCourseHeader {
    static constexpr int kDefaultTargets = 10;
    // The most targets= may ask of a cursor-movement block: a game of more
    // is no game, and the checker solves every one of them.
    static constexpr int kMaxTargets = 1000;

    std::string m_title;              // title=, the file's bytes
    int m_parTime = 30;               // time=
    int m_parStroke = 80;             // stroke=
    int m_targets = kDefaultTargets;  // targets=; 0 or less: the default
    // motions=: the command categories the course teaches, bit c for
    // category c (MotionGroups of vi/MotionTable.h); 0 when not given.
    uint32_t m_motionGroups = 0;
};

// Takes one line of the header (not the empty line that ends it).
void ReadHeaderLine(std::string_view line, CCourseHeader& header);

// Why a header cannot be played (for the player), or empty when it can.
std::string HeaderProblem(const CCourseHeader& header);

// The file name of path in Shift-JIS (as the course's records' title takes
// it): converted when it is UTF-8 and toSjis converts it.
std::string FileNameSjis(const std::string& path, const Utf8ToSjisFn& toSjis);

// text in Shift-JIS: converted by toSjis when it is UTF-8 with other than
// ASCII bytes (and toSjis is given), otherwise as it is.
std::string SjisOf(const std::string& text, const Utf8ToSjisFn& toSjis);
