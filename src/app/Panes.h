// The two panes of the main window: Qt widgets that forward keys to the
// engine and paint through the core's drawing routines.
#pragma once

#include <QWidget>
#include <functional>

class CViEditView;
class CTargetView;

// The panes' background: white, whatever the desktop's colour scheme, since
// the text is drawn in black and "[EOF]" in blue.
QColor PaneBackground();

class CEditPane : public QWidget {
    Q_OBJECT
public:
    CEditPane(CViEditView& view, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {400, 360}; }

    // Feeds engine bytes as typed keys, each with repeat count 1.
    void FeedKeys(const std::string& bytes);

    // Ends any composition and switches the input method off until insert
    // mode begins again.
    void InputMethodOff();
    bool InputMethodEnabled() const { return testAttribute(Qt::WA_InputMethodEnabled); }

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
    bool focusNextPrevChild(bool) override { return false; }

private:
    CViEditView& m_view;
    bool m_imOff = false;
    int m_keysToEngine = 0;
    int m_paints = 0;
};

class CTargetPane : public QWidget {
    Q_OBJECT
public:
    CTargetPane(CTargetView& view, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {100, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CTargetView& m_view;
};
