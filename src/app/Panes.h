// The two panes of the main window: Qt widgets that forward keys to the
// engine and paint through the core's drawing routines.
#pragma once

#include <QWidget>
#include <functional>

#include "game/PaneScroll.h"

class CGameController;
class CViEditView;
class CTargetView;
class CTargetPane;

// The panes' background: white, whatever the desktop's colour scheme, since
// the text is drawn in black and "[EOF]" in blue.
QColor PaneBackground();

// The frame of the pane that has the focus (2 pixels), and the frame the
// visible bell flashes on the edit pane (4 pixels).
constexpr QRgb kFocusFrameColor = 0xFF3A7BD5;
constexpr int kFocusFrameWidth = 2;
constexpr QRgb kBellFrameColor = 0xFFFF8C00;
constexpr int kBellFrameWidth = 4;
constexpr int kBellFlashMs = 150;

class CEditPane : public QWidget {
    Q_OBJECT
public:
    CEditPane(CViEditView& view, CGameController& game, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {400, 360}; }

    // Feeds engine bytes as typed keys, each with repeat count 1.
    void FeedKeys(const std::string& bytes);

    // Ends any composition and switches the input method off until insert
    // mode begins again.
    void InputMethodOff();
    bool InputMethodEnabled() const { return testAttribute(Qt::WA_InputMethodEnabled); }

    // The visible bell: the frame flashes for kBellFlashMs.
    void Flash();
    bool Flashing() const { return m_flashing; }

    // Both panes scroll together: the edit pane keeps the cursor and the
    // target in view, and the target pane follows it line for line, or shows
    // a cursor question's target apart when the edit pane cannot (FollowGame).
    void SetTargetPane(CTargetPane* target) { m_target = target; }
    CScrollPos Scroll() const { return m_scrolls.m_edit; }
    const CPaneScrolls& Scrolls() const { return m_scrolls; }
    bool LineNumbers() const;
    // Recomputes the scroll for the view's state; repaints both panes when it
    // moved.
    void UpdateScroll();
    // Called when the scroll of either pane changed (the target pane's
    // title follows it).
    std::function<void()> m_scrollChanged;

    // Bytes that reached the engine so far (tests).
    int KeysToEngine() const { return m_keysToEngine; }
    int Paints() const { return m_paints; }

    // Called after every key the engine processed (command states, input
    // method).
    std::function<void()> m_afterKeys;
    // Called once, after the first paint.
    std::function<void()> m_firstPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CViEditView& m_view;
    CGameController& m_game;
    CTargetPane* m_target = nullptr;
    CPaneScrolls m_scrolls;
    bool m_imOff = false;
    bool m_flashing = false;
    int m_flashSerial = 0;
    int m_keysToEngine = 0;
    int m_paints = 0;
};

class CTargetPane : public QWidget {
    Q_OBJECT
public:
    CTargetPane(CTargetView& view, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {100, 100}; }

    // Receives the engine bytes of printable keys typed here: the target
    // pane takes no keys, and a player typing in it means the edit pane.
    std::function<void(const std::string& bytes)> m_passKeys;
    // The pane whose scroll this one shows.
    const CEditPane* m_lead = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CTargetView& m_view;
};
