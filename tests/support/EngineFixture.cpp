/*
 * Builds and reads test texts and sets up an engine whose short names refer to parts owned by its
 * session.
 */
#include "EngineFixture.h"

void FillBuffer(CTextBuffer& buf, const std::vector<std::string>& lines) {
    buf.Reset();
    // Each line goes in front of the last one, which keeps the order and leaves the empty line at
    // the end: "a", "b" gives "a", "b", "".
    for (const std::string& l : lines)
        buf.InsertLine(buf.GetLineCount() - 1, l);
}

std::vector<std::string> BufferLines(const CTextBuffer& buf) {
    std::vector<std::string> out;
    for (int i = 0; i < buf.GetLineCount(); ++i)
        out.emplace_back(buf.GetLine(i));
    return out;
}

CEngine::CEngine(uint32_t seed)
    : host(seed),
      session(host),
      app(session.App()),
      doc(session.Doc()),
      view(&session.View()),
      game(&session.Game()) {}

void CEngine::Load(const std::vector<std::string>& lines, bool edit,
                   const std::vector<std::string>& target) {
    session.LoadEditing(lines, target.empty() ? std::nullopt : std::optional(target));
    doc.m_editQuestion = edit;
}
