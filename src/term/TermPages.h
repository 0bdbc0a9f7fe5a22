// The full-screen text pages of the terminal front end: the records, the
// command statistics, the chart of the last games and the help. Each draws
// the whole screen from the records of the course on screen.
#pragma once

#include <string>
#include <vector>

#include "game/CourseLibrary.h"
#include "term/CellScreen.h"

class CQorvexApp;
class CQorvexDoc;
struct CRecordTexts;

enum class ETermPage { None, Records, Stats, Chart, Help, Courses };

void DrawRecordPage(CCellScreen& screen, const CRecordTexts& texts);
void DrawStatsPage(CCellScreen& screen, CQorvexApp& app);
// Bars of the time and the keystrokes of the last 20 games, oldest left,
// against the course's par, drawn with block characters.
void DrawChartPage(CCellScreen& screen, const CQorvexApp& app, const CQorvexDoc* doc);
void DrawHelpPage(CCellScreen& screen);
// The course library: a letter, the title and the rank (Shift-JIS) of each
// course, in curriculum order.
void DrawCoursePage(CCellScreen& screen, const std::vector<CCourseInfo>& courses,
                    const std::vector<std::string>& ranks);
// The letter that chooses course i on the course page ('a' onwards, q
// left out), or 0 past the last letter.
char CourseKey(size_t i);

// The eighth-block glyph for a bar cell filled eighths/8 (0 to 8).
const char* BarGlyph(int eighths);
