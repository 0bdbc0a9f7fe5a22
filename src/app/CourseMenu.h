// The course library in the window: where the installed courses are found,
// and the ファイル menu's "コース集(&L)" that lists them in curriculum order by
// title, each with the player's rank on it ("-----" when never played).
// Choosing one opens it as Open does, recent files included. Nothing is read
// before the menu is first opened; a library too long for one menu is split
// into submenus of at most kMenuRows entries, each filled when it opens, so
// that no menu runs past the screen's edge.
#pragma once

#include <QMenu>
#include <QStringList>
#include <vector>

#include "game/CourseLibrary.h"

class CQorvexShell;

// The library's courses as found from the program's folder (FindCourses),
// their titles in Shift-JIS.
std::vector<CCourseInfo> InstalledCourses();

class CCourseMenu : public QMenu {
public:
    static constexpr int kMenuRows = 25;

    CCourseMenu(CQorvexShell& shell, QWidget* parent);

    // Lists the courses anew, with the ranks the records give now.
    void Rebuild();

private:
    // Fills menu with the courses [first, last): the courses themselves when
    // they fit, otherwise submenus of equal spans filled when they open.
    void Fill(QMenu* menu, size_t first, size_t last);
    void AddCourse(QMenu* menu, const CCourseInfo& c);

    CQorvexShell& m_shell;
    std::vector<CCourseInfo> m_courses;
};
