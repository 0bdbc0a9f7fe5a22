#include "app/Panes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>

#include "app/GridSurface.h"
#include "app/KeyInput.h"
#include "game/Draw.h"
#include "game/QorvexApp.h"
#include "game/TargetView.h"
#include "vi/ViEditView.h"

QColor PaneBackground() {
    return QColor(255, 255, 255);
}

namespace {

void SetupPane(QWidget* w) {
    w->setFocusPolicy(Qt::StrongFocus);
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAutoFillBackground(false);
    w->setMinimumSize(0, 0);
}

}  // namespace

CEditPane::CEditPane(CViEditView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    SetupPane(this);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setObjectName(QStringLiteral("editPane"));
}

void CEditPane::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), PaneBackground());
    CGridSurface surface(painter);
    m_view.OnDraw(surface);
    painter.end();
    if (++m_paints == 1 && m_firstPaint) m_firstPaint();
}

void CEditPane::FeedKeys(const std::string& bytes) {
    for (const char c : bytes) {
        ++m_keysToEngine;
        m_view.ProcessKey(static_cast<uint8_t>(c), 1);
    }
    // Insert and replace modes take text again: the input method comes back.
    if (m_imOff && (m_view.m_vi.m_mode == kModeInsert || m_view.m_vi.m_mode == kModeReplace)) {
        m_imOff = false;
        setAttribute(Qt::WA_InputMethodEnabled, true);
        if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    if (m_afterKeys) m_afterKeys();
}

void CEditPane::keyPressEvent(QKeyEvent* event) {
    const std::string bytes = KeyToEngineBytes(event->key(), event->modifiers(), event->text());
    if (bytes.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    FeedKeys(bytes);
}

void CEditPane::inputMethodEvent(QInputMethodEvent* event) {
    const std::string bytes = CommitToEngineBytes(event->commitString());
    event->accept();
    if (!bytes.empty()) FeedKeys(bytes);
}

QVariant CEditPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return !m_imOff;
        case Qt::ImCursorRectangle: {
            const int x = ColumnToX(m_view.m_curColumn, m_view.App().m_lineNumber);
            const int y = LineToY(m_view.m_curPos.m_line);
            return QRect(x, y, g_charWidth, g_charHeight);
        }
        case Qt::ImFont:
            return CGridFont::Get().Font();
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void CEditPane::InputMethodOff() {
    QGuiApplication::inputMethod()->reset();
    m_imOff = true;
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void CEditPane::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

CTargetPane::CTargetPane(CTargetView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    SetupPane(this);
    setObjectName(QStringLiteral("targetPane"));
}

void CTargetPane::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), PaneBackground());
    CGridSurface surface(painter);
    m_view.OnDraw(surface);
}

void CTargetPane::keyPressEvent(QKeyEvent* event) {
    // The target pane takes no keys; they do nothing here.
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CTargetPane::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}
