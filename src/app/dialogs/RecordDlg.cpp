/*
 * Shows the record figures in read-only fields and offers to copy, clear or detail them. The
 * constructor builds the widgets without any figures; Fill then computes the texts into m_texts,
 * and UpdateControls copies them into the fields and the caption, so Fill belongs before exec().
 * Copying and clearing work on the same m_texts, which keeps them in step with what is shown. The
 * fields sit in m_fields in the order of kFieldOrder, which UpdateControls has to follow.
 */
#include "app/dialogs/RecordDlg.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/CmdStatDlg.h"
#include "app/dialogs/DialogUtil.h"
#include "game/QorvexApp.h"

namespace {

// Order of the figure fields in m_fields.
constexpr CRecordDlg::EField kFieldOrder[8] = {
    CRecordDlg::kBestTime,  CRecordDlg::kBestStroke,   CRecordDlg::kAvgTime,
    CRecordDlg::kAvgStroke, CRecordDlg::kAvgTimeOld,   CRecordDlg::kAvgStrokeOld,
    CRecordDlg::kRank,      CRecordDlg::kStrokePerSec,
};

// Translates a control id into an index of m_fields, as the ids have gaps: kRank (1007) gives 6
// and kStrokePerSec (1010) gives 7. Every EField value is in the table; a new one must be added
// there, or it would share slot 0 with kBestTime.
int FieldSlot(CRecordDlg::EField id) {
    for (int i = 0; i < 8; ++i) {
        if (kFieldOrder[i] == id) return i;
    }
    return 0;
}

struct CRowDef {
    const char* m_label;
    CRecordDlg::EField m_id;
};

}  // namespace

CRecordDlg::CRecordDlg(CQorvexApp& app, CHost& host, QWidget* parent)
    : QDialog(parent), m_app(app), m_host(host) {
    // Set before anything is measured, because the label width, the spacing and the button sizes
    // depend on this font.
    setFont(JapaneseUiFont(font()));
    setObjectName(QStringLiteral("recordDialog"));
    setWindowTitle(QStringLiteral("record dialog"));

    const QFontMetrics fm(font());
    const int unit = fm.height();
    // One label width and one field width for all three groups, so that
    // their columns line up.
    const char* const allLabels[] = {"ベストタイム：",   "最小ストローク：",   "平均タイム：",
                                     "平均ストローク：", "ストローク数／秒：", "段級位："};
    // The eight rows use only these six labels. A row with a longer new label needs it in
    // allLabels too, or the columns of the groups no longer line up.
    int labelWidth = 0;
    for (const char* l : allLabels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromUtf8(l)));
    const QString sample = QStringLiteral("9999.99 (99999)");

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(unit * 2 / 3);
    layout->setContentsMargins(unit * 2 / 3, unit * 2 / 3, unit * 2 / 3, unit * 2 / 3);

    // Builds one titled group and enters its fields into m_fields. The group and its grid are
    // returned so that the caller can add more to them.
    auto addGroup = [&](const char* title, std::initializer_list<CRowDef> rows) {
        auto* group = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(group);
        grid->setHorizontalSpacing(unit / 3);
        grid->setVerticalSpacing(unit / 4);
        // The empty outer columns 0 and 3 take up spare width equally, which keeps label and field
        // centred in the group.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(3, 1);
        grid->setColumnMinimumWidth(1, labelWidth);
        int row = 0;
        for (const CRowDef& r : rows) {
            auto* label = new QLabel(QString::fromUtf8(r.m_label), group);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QLineEdit* edit = MakeFigureField(group, sample);
            edit->setObjectName(QStringLiteral("field%1").arg(int(r.m_id)));
            label->setBuddy(edit);
            // Each of the eight ids must occur in one of the groups: UpdateControls uses all eight
            // pointers without a null test.
            m_fields[FieldSlot(r.m_id)] = edit;
            grid->addWidget(label, row, 1);
            grid->addWidget(edit, row, 2);
            ++row;
        }
        layout->addWidget(group);
        return std::make_pair(group, grid);
    };

    addGroup("過去の栄光", {{"ベストタイム：", kBestTime}, {"最小ストローク：", kBestStroke}});
    auto [recent, recentGrid] = addGroup("最近の１０回", {{"平均タイム：", kAvgTime},
                                                          {"平均ストローク：", kAvgStroke},
                                                          {"ストローク数／秒：", kStrokePerSec},
                                                          {"段級位：", kRank}});
    m_detailsButton = new QPushButton(QString::fromUtf8("詳細(&D)..."), recent);
    m_detailsButton->setObjectName(QStringLiteral("details"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger this one.
    m_detailsButton->setAutoDefault(false);
    // The rows so far are 0 to 3, so rowCount() is 4 and the button gets a row of its own across
    // all four columns.
    recentGrid->addWidget(m_detailsButton, recentGrid->rowCount(), 0, 1, 4, Qt::AlignHCenter);
    addGroup("１１回～２０回前",
             {{"平均タイム：", kAvgTimeOld}, {"平均ストローク：", kAvgStrokeOld}});

    layout->addSpacing(unit / 3);
    m_copyButton = new QPushButton(QStringLiteral("&Copy"), this);
    m_copyButton->setObjectName(QStringLiteral("copy"));
    m_clearButton = new QPushButton(QStringLiteral("Clear &Record"), this);
    m_clearButton->setObjectName(QStringLiteral("clear"));
    m_closeButton = new QPushButton(QString::fromUtf8("閉じる"), this);
    m_closeButton->setObjectName(QStringLiteral("close"));
    int buttonWidth = 0;
    // All three buttons get the width of the widest, which is known only after this first pass.
    for (QPushButton* b : {m_copyButton, m_clearButton, m_closeButton}) {
        b->setAutoDefault(false);
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(unit);
    for (QPushButton* b : {m_copyButton, m_clearButton, m_closeButton}) {
        b->setMinimumWidth(buttonWidth);
        buttons->addWidget(b);
        if (b != m_closeButton) buttons->addStretch();
    }
    layout->addLayout(buttons);
    // The dialog takes exactly the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter and Space close the dialog from the start; the figures are read,
    // not typed into.
    m_closeButton->setAutoDefault(true);
    m_closeButton->setFocus(Qt::OtherFocusReason);

    connect(m_detailsButton, &QPushButton::clicked, this, &CRecordDlg::OnDetails);
    connect(m_copyButton, &QPushButton::clicked, this, &CRecordDlg::OnCopy);
    connect(m_clearButton, &QPushButton::clicked, this, &CRecordDlg::OnClearRecord);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// doc is used for this call only and not kept; later copies and redraws work from m_texts.
void CRecordDlg::Fill(CQorvexDoc* doc) {
    m_texts = MakeRecordTexts(m_app, doc);
    UpdateControls();
}

void CRecordDlg::UpdateControls() {
    // Must list the texts in the same order as kFieldOrder, since index i here is the field at
    // index i there.
    const std::string* texts[8] = {
        &m_texts.m_strBestTime,  &m_texts.m_strBestStroke,   &m_texts.m_strAvgTime,
        &m_texts.m_strAvgStroke, &m_texts.m_strAvgTimeOld,   &m_texts.m_strAvgStrokeOld,
        &m_texts.m_strRank,      &m_texts.m_strStrokePerSec,
    };
    for (int i = 0; i < 8; ++i) {
        m_fields[i]->setText(SjisToQString(*texts[i]));
        // Shows the beginning of a text that is too long for its field, where the cursor would
        // otherwise scroll to the end.
        m_fields[i]->setCursorPosition(0);
    }
    setWindowTitle(QStringLiteral("record dialog (%1)").arg(SjisToQString(m_texts.m_strTitle)));
}

QLineEdit* CRecordDlg::Field(EField id) const {
    return m_fields[FieldSlot(id)];
}

// When ClearRecordWithQuestion returns false, neither the fields nor any listener is touched.
// Otherwise the dialog updates itself first and then emits the signal, through which
// ShowRecordDialog refreshes an open record chart.
void CRecordDlg::OnClearRecord() {
    if (!ClearRecordWithQuestion(m_host, m_app, m_texts)) return;
    UpdateControls();
    emit recordsCleared();
}

// Modal on top of this dialog; exec() returns when it is closed, so a local object is enough.
void CRecordDlg::OnDetails() {
    CCmdStatDlg dlg(m_app, this);
    dlg.exec();
}

// The report is made from the stored texts, not from a new reading of the records, so it matches
// the figures on screen.
void CRecordDlg::OnCopy() {
    CopyRecordReport(m_host, m_texts);
}
