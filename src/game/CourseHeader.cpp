/*
 * Fills a CCourseHeader one line per call and brings course texts into Shift-JIS. Reading just
 * stores the target count; whether it can be played is a separate question that callers put to
 * HeaderProblem.
 */
#include "game/CourseHeader.h"

#include <algorithm>
#include <filesystem>

#include "game/NumText.h"
#include "game/QorvexDoc.h"
#include "vi/MotionTable.h"

void ReadHeaderLine(std::string_view line, CCourseHeader& header) {
    if (line.starts_with("title="))
        header.m_title = line.substr(6);
    else if (line.starts_with("time="))
        header.m_parTime = SafeAtoi(line.substr(5));
    else if (line.starts_with("stroke="))
        header.m_parStroke = SafeAtoi(line.substr(7));
    else if (line.starts_with("targets="))
        header.m_targets = SafeAtoi(line.substr(8));
    else if (line.starts_with("motions="))
        header.m_motionGroups = MotionGroups(line.substr(8));
}

std::string HeaderProblem(const CCourseHeader& header) {
    // Only the upper bound is tested: 1000 passes, 1001 gives the message, and 0 or less passes as
    // the default.
    if (header.m_targets <= CCourseHeader::kMaxTargets) return {};
    return "targets=" + std::to_string(header.m_targets) + " asks for more than the " +
           std::to_string(CCourseHeader::kMaxTargets) + " targets a cursor-movement block may have";
}

std::string SjisOf(const std::string& text, const Utf8ToSjisFn& toSjis) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    std::string sjis;
    // A failed conversion may leave part of its output in sjis, so the fallback returns text
    // itself.
    if (!ascii && toSjis && CQorvexDoc::IsUtf8(text) && toSjis(text, sjis, nullptr)) return sjis;
    return text;
}

std::string FileNameSjis(const std::string& path, const Utf8ToSjisFn& toSjis) {
    return SjisOf(std::filesystem::path(path).filename().string(), toSjis);
}
