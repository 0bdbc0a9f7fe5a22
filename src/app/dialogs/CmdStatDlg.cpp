/*
 * Shows one read-only percent field for each command category, in two halves and a separate row
 * for the count prefix. The constructor lays out the fields first, storing each in m_fields under
 * its category index, and then fills them from the texts computed for the application's records.
 * The figures are read once, so an open dialog does not follow later games.
 */
#include "app/dialogs/CmdStatDlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/DialogUtil.h"
#include "game/RecordReport.h"

namespace {

QFrame* SunkenLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

CCmdStatDlg::CCmdStatDlg(CQorvexApp& app, QWidget* parent) : QDialog(parent) {
    setFont(JapaneseUiFont(font()));
    setObjectName(QStringLiteral("cmdStatDialog"));
    setWindowTitle(QStringLiteral("command Statistics"));

    const QFontMetrics fm(font());
    // Spacing is derived from the font height: a height of 18 gives margins of 12, a layout
    // spacing of 9 and a gap of 36 between the halves.
    const int unit = fm.height();
    int labelWidth = 0;
    // The widest label of all categories sets both label columns, so the two halves line up alike.
    for (int i = 0; i < CCmdStat::kCount; ++i)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(CategoryLabel(i)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(unit * 2 / 3, unit * 2 / 3, unit * 2 / 3, unit * 2 / 3);
    layout->setSpacing(unit / 2);

    // Columns: label, field, "%" for the left half, a gap, then the same for
    // the right half.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(unit / 4);
    grid->setVerticalSpacing(unit / 4);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnMinimumWidth(4, labelWidth);
    grid->setColumnMinimumWidth(3, unit * 2);
    // Fills three grid cells from the given column on: label, field and percent sign. Storing by
    // category index lets Field and the final loop find a field wherever it stands.
    auto addRow = [&](QGridLayout* g, int index, int row, int column) {
        auto* label = new QLabel(CategoryLabel(index), this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QLineEdit* edit = MakeFigureField(this, QStringLiteral("100.00"));
        edit->setObjectName(QStringLiteral("percent%1").arg(index));
        label->setBuddy(edit);
        m_fields[index] = edit;
        g->addWidget(label, row, column);
        g->addWidget(edit, row, column + 1);
        g->addWidget(new QLabel(QStringLiteral("%"), this), row, column + 2);
    };
    // h j k l down to % on the left, G down to the ex line jumps on the right.
    for (int index = kCatCharMotion; index <= kCatBracket; ++index)
        addRow(grid, index, index - kCatCharMotion, 0);
    for (int index = kCatGotoLine; index <= kCatExJump; ++index)
        addRow(grid, index, index - kCatGotoLine, 4);
    // The count-prefix row between two sunken rules, in the same grid so that
    // its field lines up with the left column.
    grid->setRowMinimumHeight(8, unit / 3);
    // Spans all seven columns, 0 to 6.
    grid->addWidget(SunkenLine(this), 9, 0, 1, 7);
    addRow(grid, kCatCountPrefix, 10, 0);
    grid->addWidget(SunkenLine(this), 11, 0, 1, 7);
    layout->addLayout(grid);
    layout->addSpacing(unit / 3);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto texts = MakeCmdPercentTexts(app);
    // Uses every index without a null check, so each category needs an addRow call above.
    for (int i = 0; i < CCmdStat::kCount; ++i)
        m_fields[i]->setText(SjisToQString(texts[i]));
}
