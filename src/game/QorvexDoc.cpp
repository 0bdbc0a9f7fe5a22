#include "game/QorvexDoc.h"

#include "game/QorvexApp.h"

CQorvexDoc::CQorvexDoc(CQorvexApp& app, CHost& host) : m_app(app), m_host(host) {
    m_undo.SetMergeFlag(&app.m_undoMerge);
}

bool CQorvexDoc::IsGoalReached() const {
    return m_text.Equals(m_target);
}
