// The full-screen text pages of the terminal front end: the records, the
// command statistics, the chart of the last games and the help. Each draws
// the whole screen from the records of the course on screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CourseLibrary.h"
#include "term/CellScreen.h"

class CQorvexApp;
class CQorvexDoc;
struct CRecordTexts;

enum class ETermPage { None, Records, Stats, Chart, Help, Courses };

void DrawRecordPage(CCellScreen& screen, const CRecordTexts& texts);
// The statistics scroll in one column on a small screen, as the help.
void DrawStatsPage(CCellScreen& screen, CQorvexApp& app, int& top);
// Bars of the time and the keystrokes of the last 20 games, oldest left,
// against the course's par, drawn with block characters.
void DrawChartPage(CCellScreen& screen, const CQorvexApp& app, const CQorvexDoc* doc);
// The help scrolls when it is longer than the screen: top is the first row
// of its list shown, kept in range by the drawing.
void DrawHelpPage(CCellScreen& screen, int& top);
// UTF-8 text broken into lines of at most width cells, between characters.
std::vector<std::string> WrapUtf8(std::string_view utf8, int width);
// The course library, a page of it from course first on: a letter, the
// title and the rank of each course (Shift-JIS), in curriculum order, and
// which courses of how many are shown. rank(i) gives course i's rank; it is
// asked only for the courses shown.
void DrawCoursePage(CCellScreen& screen, const std::vector<CCourseInfo>& courses, size_t first,
                    const std::function<std::string(size_t)>& rank);
// How many courses one page of the course page shows on screen.
size_t CoursePageRows(const CCellScreen& screen);
// The letter that chooses the i-th course of the page shown ('a' onwards, q
// left out), or 0 past the last letter.
char CourseKey(size_t i);

// The eighth-block glyph for a bar cell filled eighths/8 (0 to 8).
const char* BarGlyph(int eighths);
