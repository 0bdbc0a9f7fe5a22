// CSubstLine: the replacements of one line as one text built in place.
#include "vi/SubstLine.h"

#include <cstring>

namespace {

// Writes each line break of text[from..] (CR LF, CR or LF, read as
// InsertText reads them) as one LF, in place, so that a CR at the end of one
// replacement and an LF at the start of the next stay two breaks.
void LfBreaksFrom(std::string& text, size_t from) {
    if (std::memchr(text.data() + from, '\r', text.size() - from) == nullptr) return;
    size_t w = from;
    for (size_t j = from; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '\r') {
            text[w++] = '\n';
            if (j + 1 < text.size() && text[j + 1] == '\n') ++j;
        } else {
            text[w++] = c;
        }
    }
    text.resize(w);
}

}  // namespace

void CSubstLine::Reset(bool apart) {
    m_count = 0;
    m_growth = 0;
    m_bulk.clear();
    m_last.clear();
    m_each.clear();
    m_apart = apart;
    m_keptAt = m_textAt = 0;
}

std::string& CSubstLine::Open(std::string_view line, int s, int t) {
    m_growth -= t - s;
    if (m_apart) {
        m_each.push_back({s, t, std::string()});
        return m_each.back().m_text;
    }
    if (m_count == 0) {
        m_bulkStart = s;
    } else {
        // The replacement before this one is no longer the last.
        LfBreaksFrom(m_bulk, m_textAt);
        m_bulkEnd = m_lastEnd;
    }
    m_keptAt = m_bulk.size();
    if (m_count > 0) m_bulk.append(line.substr(size_t(m_lastEnd), size_t(s - m_lastEnd)));
    m_textAt = m_bulk.size();
    m_lastStart = s;
    m_lastEnd = t;
    return m_bulk;
}

void CSubstLine::Close() {
    const size_t n = m_apart ? m_each.back().m_text.size() : m_bulk.size() - m_textAt;
    m_growth += int64_t(n);
    ++m_count;
}

void CSubstLine::Finish() {
    if (m_apart || m_count == 0) return;
    m_last.assign(m_bulk, m_textAt, std::string::npos);
    m_bulk.resize(m_keptAt);
}
