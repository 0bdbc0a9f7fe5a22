// Entry points of the shell's dialogs for the main frame's commands.
//
//   statistics (F8):     ShowRecordDialog(this, app, doc, host);
//   about:               ShowAboutDialog(this);
//   vi command list:     a CViCmdListToggle owned by the frame; connect the
//                        checkable action's triggered() to toggle() and
//                        shownChanged(bool) to the action's setChecked.
//   record chart (F9):   OpenRecordChart(this, app, doc); after every key
//                        (a game may have ended) and every course load:
//                        RefreshRecordChart(this, doc).
#pragma once

#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/CmdStatDlg.h"
#include "app/dialogs/RecordChart.h"
#include "app/dialogs/RecordDlg.h"
#include "app/dialogs/ViCmdListDlg.h"

class CHost;
class CQorvexApp;
class CQorvexDoc;
class QWidget;

// Fills the record dialog from the records of the course on screen and shows
// it modally. doc is the document on screen (null: no rank, no title).
void ShowRecordDialog(QWidget* parent, CQorvexApp& app, CQorvexDoc* doc, CHost& host);

// Shows the about box modally.
void ShowAboutDialog(QWidget* parent);
