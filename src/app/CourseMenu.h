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

// The library's courses as found from the program's folder (FindCourses).
std::vector<CCourseInfo> InstalledCourses();

class CCourseMenu : public QMenu {
public:
    CCourseMenu(CQorvexShell& shell, QWidget* parent);

    // Lists the courses anew, with the ranks the records give now.
    void Rebuild();

private:
    CQorvexShell& m_shell;
};
