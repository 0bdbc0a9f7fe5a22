/*
 * Two widgets show the game on a character grid and turn key presses into bytes for the vi engine.
 * In the edit pane, keys and committed input method text both end in FeedKeys, which runs the
 * engine, updates the scroll and then calls the after-keys callback. The edit pane computes the
 * scroll state of both panes; the target pane reads it through m_lead when it paints. Printable
 * keys typed in the target pane are handed on through m_passKeys.
 */
#include "app/Panes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "app/GridSurface.h"
#include "app/KeyInput.h"
#include "game/Draw.h"
#include "game/GameController.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"
#include "vi/ViEditView.h"

QColor PaneBackground() {
    return QColor(255, 255, 255);
}

namespace {

// A frame along the inside of the widget's edge.
void DrawEdgeFrame(QPainter& painter, const QWidget* w, QRgb color, int width) {
    const QRect r = w->rect();
    const QColor c = QColor::fromRgb(color);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    // QRect::bottom() is top + height - 1, hence the + 1: at height 100 and width 2 the strip
    // starts at 98 and covers rows 98 and 99.
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
}

void SetupPane(QWidget* w) {
    w->setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the widget before a paint, so each paintEvent must fill the exposed
    // rectangle itself first.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAutoFillBackground(false);
    w->setMinimumSize(0, 0);
}

}  // namespace

CEditPane::CEditPane(CViEditView& view, CGameController& game, QWidget* parent)
    : QWidget(parent), m_view(view), m_game(game) {
    SetupPane(this);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setObjectName(QStringLiteral("editPane"));
}

bool CEditPane::LineNumbers() const {
    return m_view.Context().m_lineNumbers;
}

namespace {

// Whole grid cells a pane shows below the top margin and across.
CPaneCells CellsOf(const QWidget* w) {
    // Division drops a partly visible cell: 90 pixels at a step of 20 give 4 lines. A pane
    // squeezed to nothing still counts as one cell.
    return {std::max(1, (w->height() - LineToY(0)) / g_lineStep),
            std::max(1, w->width() / g_charWidth)};
}

}  // namespace

void CEditPane::UpdateScroll() {
    const CPaneCells edit = CellsOf(this);
    const CPaneScrolls old = m_scrolls;
    // Until a target pane is set, the edit pane's own size stands in for it.
    FollowGame(m_scrolls, m_game, edit, m_target ? CellsOf(m_target) : edit);
    // paintEvent calls this too, so an update() without a change would make every paint request
    // another.
    if (m_scrolls == old) return;
    update();
    if (m_target) m_target->update();
    if (m_scrollChanged) m_scrollChanged();
}

void CEditPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScroll();
}

void CEditPane::paintEvent(QPaintEvent* event) {
    // A change that came without keys (a new game, a new question) moves the
    // scroll here; the whole pane is then repainted.
    UpdateScroll();
    QPainter painter(this);
    painter.fillRect(event->rect(), PaneBackground());
    CGridSurface surface(painter, m_scrolls.m_edit, LineNumbers(), event->rect());
    m_game.OnDraw(surface);
    if (hasFocus()) DrawEdgeFrame(painter, this, kFocusFrameColor, kFocusFrameWidth);
    if (m_flashing) DrawEdgeFrame(painter, this, kBellFrameColor, kBellFrameWidth);
    // The painter is closed before the callback runs, so that code never meets a painter still
    // active on this widget.
    painter.end();
    if (++m_paints == 1 && m_firstPaint) m_firstPaint();
}

void CEditPane::Flash() {
    m_flashing = true;
    const int serial = ++m_flashSerial;
    update();
    // A later beep restarts the flash; only its own timer ends it.
    QTimer::singleShot(kBellFlashMs, this, [this, serial] {
        // Two quick beeps take serials 1 and 2: the first timer finds 1 against 2 and leaves the
        // frame on, the second clears it.
        if (serial != m_flashSerial) return;
        m_flashing = false;
        update();
    });
}

void CEditPane::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CEditPane::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CEditPane::FeedKeys(const std::string& bytes) {
    for (const char c : bytes) {
        ++m_keysToEngine;
        m_view.ProcessKey(static_cast<uint8_t>(c), 1);
    }
    // Insert and replace modes take text again: the input method comes back.
    if (m_imOff && (m_view.m_vi.m_mode == kModeInsert || m_view.m_vi.m_mode == kModeReplace)) {
        // Cleared before the update below, because that makes Qt ask inputMethodQuery, which
        // answers from this flag.
        m_imOff = false;
        setAttribute(Qt::WA_InputMethodEnabled, true);
        if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    // Scroll and callback run once for the whole string, in this order, so the callback finds the
    // scroll already current.
    UpdateScroll();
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
    // An event that only changes the composition commits nothing and must not trigger the
    // after-keys work.
    if (!bytes.empty()) FeedKeys(bytes);
}

QVariant CEditPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return !m_imOff;
        case Qt::ImCursorRectangle: {
            const int x = ColumnToX(m_view.m_curColumn, LineNumbers());
            const int y = LineToY(m_view.m_curPos.m_line);
            // The grid position is shifted by the scroll, so the input method's window sits by the
            // cursor as shown.
            return QRect(ScrolledX(m_scrolls.m_edit, x, LineNumbers()),
                         ScrolledY(m_scrolls.m_edit, y), g_charWidth, g_charHeight);
        }
        case Qt::ImFont:
            return CGridFont::Get().Font();
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void CEditPane::InputMethodOff() {
    // A composition in progress is dropped while the pane still has its input method; FeedKeys
    // turns it back on.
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
    const CPaneScrolls scrolls = m_lead ? m_lead->Scrolls() : CPaneScrolls{};
    const bool lineNumbers = TargetPaneLineNumbers(scrolls, m_lead && m_lead->LineNumbers());
    CGridSurface surface(painter, scrolls.m_target, lineNumbers, event->rect());
    m_view.OnDraw(surface, scrolls.m_targetApart);
    if (hasFocus()) DrawEdgeFrame(painter, this, kFocusFrameColor, kFocusFrameWidth);
}

void CTargetPane::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Printable keys are meant for the edit pane; control keys do nothing
    // here.
    const std::string bytes = KeyToEngineBytes(event->key(), event->modifiers(), event->text());
    // Unsigned, since a byte from 0x80 up could be negative as a char and fail the test below. No
    // bytes gives 0, which is not passed on.
    const uint8_t first = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
    if (first >= 0x20 && first != 0x7F && m_passKeys) m_passKeys(bytes);
}

void CTargetPane::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CTargetPane::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CTargetPane::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}
