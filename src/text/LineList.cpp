#include "text/LineList.h"

#include <algorithm>
#include <cstddef>

void CLineList::Clear() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_ends.clear();
    m_ends.shrink_to_fit();
}

void CLineList::Append(std::string_view line) {
    m_bytes.append(line);
    m_ends.push_back(static_cast<uint32_t>(m_bytes.size()));
    m_bytes += '\0';
}

void CLineList::Adopt(std::string&& bytes) {
    Clear();
    m_bytes = std::move(bytes);
    size_t lines = 0;
    for (char c : m_bytes)
        lines += c == '\n';
    m_ends.reserve(lines + 1);
    // Copy each line down over the CRs dropped before it; the write position
    // never passes the read position.
    size_t out = 0;
    size_t start = 0;
    const size_t n = m_bytes.size();
    while (start < n) {
        size_t end = m_bytes.find('\n', start);
        if (end == std::string::npos) end = n;
        size_t stop = end;
        if (stop > start && m_bytes[stop - 1] == '\r') --stop;
        if (out != start)
            std::copy(m_bytes.begin() + static_cast<std::ptrdiff_t>(start),
                      m_bytes.begin() + static_cast<std::ptrdiff_t>(stop),
                      m_bytes.begin() + static_cast<std::ptrdiff_t>(out));
        out += stop - start;
        m_ends.push_back(static_cast<uint32_t>(out));
        if (out < n) m_bytes[out] = '\0';
        ++out;
        start = end + 1;
    }
    // A last line without LF gets its separator added.
    if (out > n)
        m_bytes += '\0';
    else
        m_bytes.resize(out);
}

std::vector<uint32_t> CLineList::KeepRuns(size_t from) {
    std::vector<uint32_t> runEnds;
    size_t out = 0;      // lines kept so far
    size_t outByte = 0;  // where the next kept line's bytes go
    bool inRun = false;
    size_t start = from < m_ends.size() ? Start(from) : 0;
    for (size_t i = from; i < m_ends.size(); ++i) {
        // Read before anything is written: the write positions (line out,
        // byte outByte) never pass the read positions.
        const size_t end = m_ends[i];
        const size_t len = end - start;
        if (len == 0) {
            if (inRun) runEnds.push_back(static_cast<uint32_t>(out));
            inRun = false;
        } else {
            inRun = true;
            if (outByte != start)
                std::copy(m_bytes.begin() + static_cast<std::ptrdiff_t>(start),
                          m_bytes.begin() + static_cast<std::ptrdiff_t>(end + 1),
                          m_bytes.begin() + static_cast<std::ptrdiff_t>(outByte));
            outByte += len;
            m_ends[out++] = static_cast<uint32_t>(outByte);
            ++outByte;
        }
        start = end + 1;
    }
    if (inRun) runEnds.push_back(static_cast<uint32_t>(out));
    m_ends.resize(out);
    m_bytes.resize(outByte);
    return runEnds;
}
