#include "app/dialogs/Dialogs.h"

void ShowRecordDialog(QWidget* parent, CQorvexApp& app, CQorvexDoc* doc, CHost& host) {
    CRecordDlg dlg(app, host, parent);
    dlg.Fill(doc);
    dlg.exec();
}

void ShowAboutDialog(QWidget* parent) {
    CAboutDlg dlg(parent);
    dlg.exec();
}
