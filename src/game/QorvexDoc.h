// The single document: the course being played, its two texts, the undo
// history of the edit text, the questions and the play order.
#pragma once

#include <string>
#include <vector>

#include "text/TextBuffer.h"
#include "text/Undo.h"

class CQorvexApp;
class CHost;
class CViEditView;

class CQorvexDoc {
public:
    CQorvexDoc(CQorvexApp& app, CHost& host);

    bool IsGoalReached() const;
    int GetLineCount() const { return m_text.GetLineCount(); }

    bool m_editQuestion = false;
    int m_curQuestion = 0;
    int m_parTime = 30;
    int m_parStroke = 80;
    std::vector<int> m_order;  // empty when absent
    CTextBuffer m_text;
    CTextBuffer m_target;
    CUndoManager m_undo;
    CTextPos m_targetPos;
    std::vector<std::vector<std::string>> m_questions;
    std::string m_title;

    CViEditView* m_pView = nullptr;  // the edit pane, for change notifications

private:
    CQorvexApp& m_app;
    CHost& m_host;
};
