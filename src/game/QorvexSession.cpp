#include "game/QorvexSession.h"

#include "game/QuestionList.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"

namespace {

// Each line goes in front of the last line, as the document loads texts, so
// the text ends with one extra empty line.
void FillLines(CTextBuffer& buf, const std::vector<std::string>& lines) {
    buf.Reset();
    for (const std::string& l : lines)
        buf.InsertLine(buf.GetLineCount() - 1, l);
}

// The lines of a text as shown: every line, less the final empty line a
// loaded text ends with.
std::vector<std::string> ShownLines(const CTextBuffer& buf) {
    std::vector<std::string> lines;
    for (int i = 0; i < buf.GetLineCount(); ++i)
        lines.emplace_back(buf.GetLine(i));
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

CQorvexSession::CQorvexSession(CHost& host, Utf8ToSjisFn toSjis)
    : m_host(host),
      m_app(host),
      m_doc(m_app, host),
      m_view(m_doc.EditContext(), host),
      m_game(m_app, m_doc, m_view, host),
      m_targetView(m_app, m_doc) {
    m_app.m_pDoc = &m_doc;
    m_doc.m_utf8ToSjis = std::move(toSjis);
}

void CQorvexSession::LoadEditing(const std::vector<std::string>& start,
                                 const std::optional<std::vector<std::string>>& target) {
    FillLines(m_doc.m_text, start);
    FillLines(m_doc.m_target, target.value_or(std::vector<std::string>{}));
    m_doc.m_noTarget = !target.has_value();
    m_doc.m_undo.Clear();
    m_doc.m_editQuestion = true;
    MarkRunning();
}

void CQorvexSession::MarkRunning() {
    m_game.m_playing = true;
    m_game.m_questionNo = 1;
    m_view.ResetCmdState();
    SetCursor(CTextPos(0, 0));
}

void CQorvexSession::LoadOwnQuestion(const std::string& title, CLineList&& start,
                                     CLineList* target) {
    // One editing question of the files' own lines (an empty file is one
    // empty line), taken over rather than copied with a marker each.
    CQuestionList questions;
    questions.AddBlock();
    if (start.empty()) start.Append({});
    questions.AddLines('<', std::move(start));
    if (target) {
        if (target->empty()) target->Append({});
        questions.AddLines('>', std::move(*target));
        target->Clear();
    }
    start.Clear();
    m_doc.OnNewDocument();
    m_doc.m_questions = std::move(questions);
    m_doc.m_order = {0};
    m_doc.m_curQuestion = 0;
    m_doc.LoadQuestion(0);
    m_doc.m_noTarget = target == nullptr;
    m_doc.m_title = title;
    m_doc.m_recordTitle = title;
    m_doc.UpdateAllViews();
}

void CQorvexSession::SetCursor(CTextPos pos) {
    m_view.SetCursor(pos);
}

void CQorvexSession::Type(std::string_view notation) {
    TypeBytes(ParseKeyNotation(notation));
}

void CQorvexSession::TypeBytes(std::string_view keys) {
    for (char c : keys)
        m_view.ProcessKey(static_cast<uint8_t>(c), 1);
}

std::vector<std::string> CQorvexSession::Lines() const {
    return ShownLines(m_doc.m_text);
}
