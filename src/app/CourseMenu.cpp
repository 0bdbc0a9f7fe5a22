/*
 * Lists the installed courses in a menu that is rebuilt each time it is about to open. Rebuild
 * reads the courses into m_courses; Fill then adds one action per course, or submenus that call
 * Fill for their own range when opened. Submenus keep only indexes into m_courses, so those
 * indexes hold until the next Rebuild.
 */
#include "app/CourseMenu.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "app/Shell.h"
#include "store/UiText.h"
#include "sys/Cp932.h"

std::vector<CCourseInfo> InstalledCourses() {
    return FindCourses(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                       [](std::string_view utf8, std::string& sjis, size_t* bad) {
                           return Utf8ToCp932(utf8, sjis, bad);
                       });
}

namespace {

// Qt takes a single & as a mnemonic mark; doubled, it shows as itself.
QString MenuText(const std::string& sjis) {
    return SjisToUi(sjis).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

CCourseMenu::CCourseMenu(CQorvexShell& shell, QWidget* parent)
    : QMenu(QStringLiteral("コース集(&L)"), parent), m_shell(shell) {
    setObjectName(QStringLiteral("courseMenu"));
    connect(this, &QMenu::aboutToShow, this, &CCourseMenu::Rebuild);
}

void CCourseMenu::Rebuild() {
    clear();
    m_courses = InstalledCourses();
    if (m_courses.empty()) {
        addAction(QStringLiteral("(コースが見つかりません)"))->setEnabled(false);
        return;
    }
    Fill(this, 0, m_courses.size());
}

void CCourseMenu::Fill(QMenu* menu, size_t first, size_t last) {
    const size_t rows = kMenuRows;
    if (last - first <= rows) {
        for (size_t i = first; i < last; ++i)
            AddCourse(menu, m_courses[i]);
        return;
    }
    // Widens the span until at most 25 submenus cover the range. 60 courses keep span 25 and give
    // 1-25, 26-50 and 51-60; 1000 courses need span 625, and those two submenus split again when
    // opened.
    size_t span = rows;
    while (span * rows < last - first)
        span *= rows;
    for (size_t from = first; from < last; from += span) {
        const size_t to = std::min(from + span, last);
        QMenu* sub = menu->addMenu(QStringLiteral("%1-%2  %3")
                                       .arg(from + 1)
                                       .arg(to)
                                       .arg(MenuText(m_courses[from].m_title)));
        connect(sub, &QMenu::aboutToShow, this, [this, sub, from, to] {
            if (sub->isEmpty()) Fill(sub, from, to);
        });
    }
}

void CCourseMenu::AddCourse(QMenu* menu, const CCourseInfo& c) {
    const std::string rank =
        CourseRank(m_shell.Host(), c.m_fileNameSjis, c.m_path, c.m_parTime, c.m_parStroke);
    QAction* a = menu->addAction(MenuText(c.m_title) + QLatin1Char('\t') + SjisToUi(rank));
    a->setObjectName(QStringLiteral("course:") + QString::fromStdString(c.m_fileName));
    // The action keeps its own copy of the path, independent of m_courses.
    const QString path = QFile::decodeName(QByteArray::fromStdString(c.m_path));
    connect(a, &QAction::triggered, this, [this, path] { m_shell.OpenDocumentFile(path); });
}
