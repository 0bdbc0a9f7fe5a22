#include "app/CourseMenu.h"

#include <QCoreApplication>
#include <QFile>

#include "app/Shell.h"
#include "store/UiText.h"

std::vector<CCourseInfo> InstalledCourses() {
    return FindCourses(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

CCourseMenu::CCourseMenu(CQorvexShell& shell, QWidget* parent)
    : QMenu(QStringLiteral("コース集(&L)"), parent), m_shell(shell) {
    setObjectName(QStringLiteral("courseMenu"));
    connect(this, &QMenu::aboutToShow, this, &CCourseMenu::Rebuild);
    Rebuild();
}

void CCourseMenu::Rebuild() {
    clear();
    const std::vector<CCourseInfo> courses = InstalledCourses();
    if (courses.empty()) {
        addAction(QStringLiteral("(コースが見つかりません)"))->setEnabled(false);
        return;
    }
    for (const CCourseInfo& c : courses) {
        const std::string rank =
            CourseRank(m_shell.Host(), UiToSjis(QString::fromStdString(c.m_fileName)), c.m_path,
                       c.m_parTime, c.m_parStroke);
        const QString text =
            QString::fromStdString(c.m_title).replace(QLatin1Char('&'), QStringLiteral("&&")) +
            QLatin1Char('\t') + SjisToUi(rank);
        QAction* a = addAction(text);
        a->setObjectName(QStringLiteral("course:") + QString::fromStdString(c.m_fileName));
        const QString path = QFile::decodeName(QByteArray::fromStdString(c.m_path));
        connect(a, &QAction::triggered, this, [this, path] { m_shell.OpenDocumentFile(path); });
    }
}
