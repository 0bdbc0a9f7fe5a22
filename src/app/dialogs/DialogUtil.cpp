/*
 * Helpers the dialogs share: text conversion, a font whose first face draws a true backslash,
 * window placement and read-only figure fields. Both placement functions measure the anchor's
 * top-level window, choose a spot from it and pass that through KeptOnScreen as the last step.
 */
#include "app/dialogs/DialogUtil.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

#include "sys/Cp932.h"
#include "vi/CmdCategory.h"

QString SjisToQString(const std::string& sjis) {
    const std::string utf8 = Cp932ToUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString BackslashFace() {
    // Looked up once, at the first call, which must come after the application object exists
    // because the font database needs it. The first installed name wins; with none installed the
    // result is empty and callers leave it out.
    static const QString face = [] {
        const QStringList present = QFontDatabase::families();
        for (const char* f : {"DejaVu Sans", "Noto Sans", "Liberation Sans", "FreeSans"})
            if (present.contains(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QString();
    }();
    return face;
}

QFont JapaneseUiFont(const QFont& base) {
    QFont font = base;
    QStringList families;
    if (!BackslashFace().isEmpty()) families.append(BackslashFace());
    families << QStringLiteral("IPAPGothic") << QStringLiteral("IPAGothic");
    // The base font's own families follow as fallbacks, without repeats: a base of IPAGothic and
    // Foo adds only Foo.
    for (const QString& f : base.families()) {
        if (!families.contains(f)) families.append(f);
    }
    font.setFamilies(families);
    return font;
}

QString CategoryLabel(int index) {
    return SjisToQString(CmdCategoryLabel(index));
}

namespace {

QRect ScreenOf(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// QRect's right() is the last pixel inside: on a screen from 0 to 1919, a window 400 wide gets x
// of at most 1519. For a window larger than the screen, std::max keeps clamp's upper bound from
// falling below the lower, and the top left corner stays visible.
QPoint KeptOnScreen(QPoint at, const QSize& size, const QRect& screen) {
    at.setX(
        std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    at.setY(
        std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
    return at;
}

}  // namespace

void PlaceBeside(QWidget* window, const QWidget* anchor) {
    const QWidget* main = anchor->window();
    const QRect frame = main->frameGeometry();
    const QRect screen = ScreenOf(main);
    // The window's frame around its contents, kept when it is resized.
    const QSize margins = window->frameGeometry().size() - window->size();
    QSize size = window->frameGeometry().size().expandedTo(window->sizeHint() + margins);
    // A gap between the two: a window not shown yet does not know the
    // frame the window manager will give it.
    constexpr int kGap = 8;
    const int right = screen.right() - frame.right() - kGap;
    const int left = frame.left() - screen.left() - kGap;
    const int below = screen.bottom() - frame.bottom() - kGap;
    QPoint at(frame.right() + 1 + kGap, frame.top());
    // A side is enough if it holds the full width or at least kPlaceMinWidth. The right is taken
    // when the window fits there whole, otherwise the roomier side. With too little room beside
    // and below, the first position stands and KeptOnScreen pushes the window back over the main
    // one.
    if (std::max(right, left) >= std::min(size.width(), kPlaceMinWidth)) {
        // Beside the main window, on the side with room, narrowed to it.
        const bool onRight = right >= size.width() || right >= left;
        size.setWidth(std::min(size.width(), onRight ? right : left));
        at.setX(onRight ? frame.right() + 1 + kGap : frame.left() - kGap - size.width());
    } else if (below >= std::min(size.height(), kPlaceMinHeight)) {
        // Under it, as wide as it.
        size = QSize(std::min(size.width(), frame.width()), std::min(size.height(), below));
        at = QPoint(frame.left(), frame.bottom() + 1 + kGap);
    }
    // resize() takes the size without the frame, so the margins come off again.
    window->resize(size - margins);
    // A window that cannot be as narrow as the room keeps its own width.
    window->move(KeptOnScreen(at, window->size() + margins, screen));
}

void CentreOn(QWidget* window, const QWidget* anchor) {
    const QWidget* main = anchor->window();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const QPoint at = main->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    window->move(KeptOnScreen(at, size, ScreenOf(main)));
}

// The sample is only measured, not shown. The style adds its frame and padding to the text width,
// and the result is fixed, so a font set on the field later does not widen it.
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
