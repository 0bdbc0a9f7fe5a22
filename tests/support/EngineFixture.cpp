#include "EngineFixture.h"

#include "text/Dbcs.h"
#include "vi/KeyNotation.h"

void FillBuffer(CTextBuffer& buf, const std::vector<std::string>& lines) {
    buf.Reset();
    for (const std::string& l : lines)
        buf.InsertLineBefore(buf.GetLastLineHandle(), l);
}

std::vector<std::string> BufferLines(const CTextBuffer& buf) {
    std::vector<std::string> out;
    for (int i = 0; i < buf.GetLineCount(); ++i)
        out.push_back(buf.GetLine(i));
    return out;
}

CEngine::CEngine(uint32_t seed) : host(seed), app(host), doc(app, host) {
    app.m_pDoc = &doc;
    view = std::make_unique<CViEditView>(app, doc, host);
}

void CEngine::Load(const std::vector<std::string>& lines, bool edit,
                   const std::vector<std::string>& target) {
    FillBuffer(doc.m_text, lines);
    if (target.empty())
        FillBuffer(doc.m_target, {"\x01never reached"});
    else
        FillBuffer(doc.m_target, target);
    doc.m_undo.Clear();
    doc.m_editQuestion = edit;
    view->m_lineCount = doc.m_text.GetLineCount();
    view->m_playing = true;
    view->m_questionNo = 1;
    view->ResetCmdState();
    SetCursor(0, 0);
}

void CEngine::SetCursor(int line, int column) {
    view->m_curPos = CTextPos(line, column);
    view->m_curColumn = view->m_svCurColumn = GetDisplayColumn(doc.m_text.GetLine(line), column);
}

void CEngine::Keys(const std::string& notation) {
    for (char c : ParseKeyNotation(notation))
        view->ProcessKey(static_cast<uint8_t>(c), 1);
}

std::vector<std::string> CEngine::Lines() const {
    std::vector<std::string> out = BufferLines(doc.m_text);
    if (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}
