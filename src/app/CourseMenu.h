// The course library in the window: where the installed courses are found,
// and the ファイル menu's "コース集(&L)" that lists them in curriculum order by
// title, each with the player's rank on it ("-----" when never played).
// Choosing one opens it as Open does, recent files included.
#pragma once

#include <QMenu>
#include <QStringList>
#include <vector>

#include "game/CourseLibrary.h"

class CQorvexShell;

// The folders searched for courses, first match first: $QORVEX_COURSE_DIR,
// share/qorvex/courses beside the program (the build tree and an installed
// prefix alike), then the user's and the system's data folders.
QStringList CourseFolders();

// The courses of the first of those folders that holds any.
std::vector<CCourseInfo> InstalledCourses();

class CCourseMenu : public QMenu {
public:
    CCourseMenu(CQorvexShell& shell, QWidget* parent);

    // Lists the courses anew, with the ranks the records give now.
    void Rebuild();

private:
    CQorvexShell& m_shell;
};
