// The reference card of the cursor motions with the list of the editing and
// ex commands under it, a window of its own beside the main window, and the
// frame's toggle for it.
#pragma once

#include <QDialog>
#include <QObject>

class CViCmdListDlg : public QDialog {
    Q_OBJECT
public:
    // No parent: the card is a top-level window that stays on screen when
    // the main window is minimised, and does not keep the program running
    // once the main window has closed.
    CViCmdListDlg();

signals:
    // Emitted when the card is closed by its button, Esc or the window's
    // close box; the card is hidden, not destroyed.
    void closedByUser();

public:
    void done(int result) override;
};

// Owned by the main frame: creates the card on first use, shows and hides it,
// and reports the state for the menu item's check mark.
class CViCmdListToggle : public QObject {
    Q_OBJECT
public:
    explicit CViCmdListToggle(QObject* parent = nullptr);
    ~CViCmdListToggle() override;

    bool isShown() const { return m_viCmdListShown; }
    void setAnchor(QWidget* anchor) { m_anchor = anchor; }
    CViCmdListDlg* dialog() const { return m_pViCmdListDlg; }

public slots:
    // Hides the card when shown, otherwise (creating it the first time)
    // shows it, beside the anchor's window when there is one, without
    // taking the keyboard from it.
    void toggle();

signals:
    // For a checkable menu action: connect to QAction::setChecked.
    void shownChanged(bool shown);

private:
    void SetShown(bool shown);
    void ClosedByUser();

    CViCmdListDlg* m_pViCmdListDlg = nullptr;
    bool m_viCmdListShown = false;
    QWidget* m_anchor = nullptr;
};
