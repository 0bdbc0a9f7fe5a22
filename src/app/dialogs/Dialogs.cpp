#include "app/dialogs/Dialogs.h"

void ShowRecordDialog(QWidget* parent, CQorvexApp& app, CQorvexDoc* doc, CHost& host) {
    CRecordDlg dlg(app, host, parent);
    dlg.Fill(doc);
    // An open record chart shows the cleared records at once.
    QObject::connect(&dlg, &CRecordDlg::recordsCleared, &dlg,
                     [parent, doc] { RefreshRecordChart(parent, doc); });
    dlg.exec();
}

void ShowAboutDialog(QWidget* parent) {
    CAboutDlg dlg(parent);
    dlg.exec();
}
