// The command statistics dialog: the share in percent of each of the 13
// command categories over the last ten games.
#pragma once

#include <QDialog>

#include "game/CmdStat.h"

class CQorvexApp;
class QLineEdit;

class CCmdStatDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCmdStatDlg(CQorvexApp& app, QWidget* parent = nullptr);

    // The field of a counter index 0 to 12.
    QLineEdit* Field(int index) const { return m_fields[index]; }

private:
    QLineEdit* m_fields[CCmdStat::kCount] = {};
};
