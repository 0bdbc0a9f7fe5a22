/*
 * Converts between QString and Shift-JIS strings, going through UTF-8 in both directions.
 */
#include "store/UiText.h"

#include <QList>

#include "sys/Cp932.h"

QString SjisToUi(const std::string& sjis) {
    return QString::fromStdString(Cp932ToUtf8(sjis));
}

std::string UiToSjis(const QString& text) {
    std::string out;
    std::string one;
    // Goes by code points, not UTF-16 units, so that a surrogate pair gives one '?' instead of
    // two.
    for (const char32_t cp : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        if (Utf8ToCp932(ch.toStdString(), one))
            out += one;
        else
            out += '?';
    }
    return out;
}
