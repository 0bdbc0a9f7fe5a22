#include "app/dialogs/DialogUtil.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

#include "sys/Cp932.h"

QString SjisToQString(const std::string& sjis) {
    const std::string utf8 = Cp932ToUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont JapaneseUiFont(const QFont& base) {
    QFont font = base;
    QStringList families = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    for (const QString& f : base.families()) {
        if (!families.contains(f)) families.append(f);
    }
    font.setFamilies(families);
    return font;
}

QLineEdit* MakeFigureField(QWidget* parent, const QString& sample) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFrame(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFocusPolicy(Qt::TabFocus);
    // Width from the font so that the figures fit at any font size.
    const QFontMetrics fm(edit->font());
    const int textWidth = fm.horizontalAdvance(sample) + fm.averageCharWidth() * 2;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    const QSize hint = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt,
                                                       QSize(textWidth, fm.height()), edit);
    edit->setFixedWidth(hint.width());
    return edit;
}
