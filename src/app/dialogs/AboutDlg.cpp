/*
 * Builds the whole about box in its constructor: an icon, centred lines of text and an OK button,
 * stacked in one vertical layout. The dialog is the parent of the widgets and deletes them, so no
 * member keeps them; their object names let them be looked up.
 */
#include "app/dialogs/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/dialogs/DialogUtil.h"
#include "version/QorvexVersion.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setFont(JapaneseUiFont(font()));
    setWindowTitle(QStringLiteral("Qorvex"));
    setObjectName(QStringLiteral("aboutDialog"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(24, 14, 24, 14);

    // The main window's icon (a dialog's windowIcon() falls back to its
    // parent's), else the application's.
    QIcon icon = windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    // One and a half times the style's large icon, multiplied before the division to keep the
    // half: 32 gives 48, 33 gives 49.
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize) * 3 / 2;
    iconLabel->setPixmap(icon.pixmap(QSize(side, side), devicePixelRatio()));
    iconLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(iconLabel);
    layout->addSpacing(6);

    const QString lines[] = {
        QStringLiteral("Qorvex build #025"),
        QStringLiteral("4-Jun-1998"),
        QStringLiteral("version %1").arg(QLatin1String(kQorvexVersion)),
        QString::fromUtf8("vi のコマンドを遊びながら覚える練習ゲーム"),
    };
    int n = 0;
    for (const QString& text : lines) {
        auto* label = new QLabel(text, this);
        // Counted up before use, so the names run from line1 to line4.
        label->setObjectName(QStringLiteral("line%1").arg(++n));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addSpacing(10);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
    // Ties the dialog to its layout's size hint: it grows with the font and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
