#include "vi/ViEditView.h"

#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"

CViEditView::CViEditView(CQorvexApp& app, CQorvexDoc& doc, CHost& host)
    : m_app(app), m_doc(doc), m_host(host) {
    m_doc.m_pView = this;
    m_lineCount = m_doc.m_text.GetLineCount();
}

CViEditView::~CViEditView() {
    if (m_doc.m_pView == this) m_doc.m_pView = nullptr;
}

CTextBuffer& CViEditView::Text() {
    return m_doc.m_text;
}
