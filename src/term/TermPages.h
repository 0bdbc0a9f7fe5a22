// The full-screen text pages of the terminal front end: the records, the
// command statistics, the chart of the last games and the help. Each draws
// the whole screen from the records of the course on screen.
#pragma once

#include "term/CellScreen.h"

class CQorvexApp;
class CQorvexDoc;
struct CRecordTexts;

enum class ETermPage { None, Records, Stats, Chart, Help };

void DrawRecordPage(CCellScreen& screen, const CRecordTexts& texts);
void DrawStatsPage(CCellScreen& screen, CQorvexApp& app);
// Bars of the time and the keystrokes of the last 20 games, oldest left,
// against the course's par, drawn with block characters.
void DrawChartPage(CCellScreen& screen, const CQorvexApp& app, const CQorvexDoc* doc);
void DrawHelpPage(CCellScreen& screen);

// The eighth-block glyph for a bar cell filled eighths/8 (0 to 8).
const char* BarGlyph(int eighths);
