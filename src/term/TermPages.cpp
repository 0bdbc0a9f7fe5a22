/*
 * Draws the full-screen pages (records, command statistics, charts, help and the course list) into
 * a cell screen. Each page clears the screen, puts its title in the top row, fills the body to
 * suit the width and height, and ends with a key hint in the bottom row. No state is kept between
 * calls: the scroll position or first course belongs to the caller, and the scrolling pages write
 * the corrected position back through it. Key handling is left to the caller, which needs
 * CourseKey and CoursePageRows to agree with what the course page shows.
 */
#include "term/TermPages.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/RecordReport.h"
#include "vi/CmdCategory.h"

namespace {

const CCellAttr kPlain{};
const CCellAttr kHeading{ETermColor::Default, ETermColor::Default, false, true, false};
const CCellAttr kKeyHint{ETermColor::Cyan, ETermColor::Default, false, false, false};
const CCellAttr kParAttr{ETermColor::Red, ETermColor::Default, false, true, false};
const CCellAttr kTimeBar{ETermColor::Blue, ETermColor::Default, false, false, false};
const CCellAttr kStrokeBar{ETermColor::Green, ETermColor::Default, false, false, false};

void Footer(CCellScreen& screen, const char* keys) {
    screen.PutUtf8(1, screen.Height() - 1, keys, kKeyHint);
}

void Row(CCellScreen& screen, int row, const char* label, const std::string& sjis) {
    screen.PutUtf8(4, row, label, kPlain);
    screen.PutSjis(24, row, sjis, kHeading);
}

// The first of two texts that fits the screen's width.
const char* Fitting(const CCellScreen& screen, const char* longer, const char* shorter) {
    // The comparison is strict because these texts start at column 1: a text of 79 cells just fits
    // a screen of 80.
    return Utf8Width(longer) < screen.Width() ? longer : shorter;
}

// Draws the rows of a list from row 2 to above the status line, the first
// shown kept in range; true when the list is longer than the room.
template <typename DrawRow>
bool DrawScrolled(CCellScreen& screen, int count, int& top, DrawRow drawRow) {
    // Two rows are kept free at the top and two at the bottom, so a screen of 12 rows shows 8, in
    // rows 2 to 9.
    const int room = std::max(1, screen.Height() - 4);
    // The corrected value goes back to the caller, so a key may move top past either end, and a
    // resize may leave it too large. With 20 rows and room for 8, top ends at 12 at most.
    top = std::clamp(top, 0, std::max(0, count - room));
    for (int i = top; i < count && i < top + room; ++i)
        drawRow(i, 2 + i - top);
    return count > room;
}

void ScrollFooter(CCellScreen& screen, bool scrolls, const char* keys) {
    std::string text = keys;
    if (scrolls) text = "Space/- 次/前  " + text;
    Footer(screen, text.c_str());
}

}  // namespace

void DrawRecordPage(CCellScreen& screen, const CRecordTexts& t) {
    screen.Clear();
    int col = screen.PutUtf8(1, 0, "record (", kHeading);
    col = screen.PutSjis(col, 0, t.m_strTitle, kHeading);
    screen.PutUtf8(col, 0, ")", kHeading);
    screen.PutUtf8(2, 2, "過去の栄光", kHeading);
    Row(screen, 3, "ベストタイム：", t.m_strBestTime);
    Row(screen, 4, "最小ストローク：", t.m_strBestStroke);
    // On the smallest screens the blank row goes, so that the rank stays
    // above the row of a command's message.
    const int recent = screen.Height() < 14 ? 5 : 6;
    screen.PutUtf8(2, recent, "最近の１０回", kHeading);
    Row(screen, recent + 1, "平均タイム：", t.m_strAvgTime);
    Row(screen, recent + 2, "平均ストローク：", t.m_strAvgStroke);
    Row(screen, recent + 3, "ストローク数／秒：", t.m_strStrokePerSec);
    Row(screen, recent + 4, "段級位：", t.m_strRank);
    // This block reaches row 14 and the footer takes the last row, so 16 rows are the least that
    // hold both.
    if (screen.Height() > 15) {
        screen.PutUtf8(2, 12, "１１回～２０回前", kHeading);
        Row(screen, 13, "平均タイム：", t.m_strAvgTimeOld);
        Row(screen, 14, "平均ストローク：", t.m_strAvgStrokeOld);
    }
    Footer(screen, Fitting(screen, "c コピー  x 記録消去  d 詳細  q/Esc 閉じる",
                           "c コピー  x 消去  d 詳細  q 閉じる"));
}

void DrawStatsPage(CCellScreen& screen, CQorvexApp& app, int& top) {
    screen.Clear();
    screen.PutUtf8(1, 0, "command Statistics", kHeading);
    const auto percents = MakeCmdPercentTexts(app);
    // Draws one category as label, percentage and sign. The percentage starts 16 columns after the
    // label, so the figures line up whatever the label's length.
    const auto put = [&](int index, int col, int row) {
        screen.PutSjis(col, row, CmdCategoryLabel(index), kPlain);
        const int end = screen.PutSjis(col + 16, row, percents[index], kHeading);
        screen.PutUtf8(end, row, " %", kPlain);
    };
    // Relies on the categories from kCatCharMotion to kCatExJump being numbered without gaps; both
    // ends are counted.
    const int categories = kCatExJump - kCatCharMotion + 1;
    if (screen.Width() >= 60 && screen.Height() >= 14) {
        // Slots fill the left column first, six to a column: slot 5 lands in row 7 at column 2,
        // slot 7 in row 3 at column 32.
        for (int slot = 0; slot < categories; ++slot)
            put(kCatCharMotion + slot, slot >= 6 ? 32 : 2, 2 + slot % 6);
        put(kCatCountPrefix, 2, 9);
        Footer(screen, "q/Esc 閉じる");
        return;
    }
    // One column, after the categories a blank row and the counts.
    const int rows = categories + 2;
    // Index i == categories matches neither condition, which leaves the blank row before the
    // counts.
    const bool scrolls = DrawScrolled(screen, rows, top, [&](int i, int row) {
        if (i < categories) put(kCatCharMotion + i, 2, row);
        if (i == categories + 1) put(kCatCountPrefix, 2, row);
    });
    ScrollFooter(screen, scrolls, "q/Esc 閉じる");
}

// Gives a block filled from the bottom by that many eighths; values outside 0 to 8 are clamped to
// a blank or a full cell.
const char* BarGlyph(int eighths) {
    static const char* const kGlyphs[9] = {" ",
                                           "\xE2\x96\x81",  // ▁
                                           "\xE2\x96\x82",
                                           "\xE2\x96\x83",
                                           "\xE2\x96\x84",
                                           "\xE2\x96\x85",
                                           "\xE2\x96\x86",
                                           "\xE2\x96\x87",
                                           "\xE2\x96\x88"};  // █
    return kGlyphs[std::clamp(eighths, 0, 8)];
}

namespace {

struct CChartBox {
    int m_top;     // first row of the plot
    int m_height;  // rows of the plot
    int m_left;    // first column of the bars
    int m_step;    // columns per game
};

// Draws one bar chart: values[k] for the games oldest first (negative: no
// game), the par as a red line across.
void DrawBars(CCellScreen& screen, const CChartBox& box, const double* values, double par,
              const CCellAttr& attr) {
    // The scale starts at the par, so the par line stays inside the plot even when all games are
    // below it or there are none.
    double top = par;
    for (int k = 0; k < CQorvexApp::kHistory; ++k)
        top = std::max(top, values[k]);
    // Keeps the divisions below from dividing by zero when the par and all values are zero or
    // less.
    if (top <= 0) top = 1;
    // A tenth of headroom keeps the tallest bar below the top edge. With a par of 30 and a highest
    // value of 50, the scale ends at 55.
    top *= 1.1;
    const int parRow = box.m_top + box.m_height - 1 -
                       std::clamp(static_cast<int>(par / top * box.m_height), 0, box.m_height - 1);
    // The line goes in before the bars, so a bar that reaches the par row covers it there and the
    // line shows on in the gaps.
    for (int c = box.m_left; c < box.m_left + box.m_step * CQorvexApp::kHistory; ++c)
        screen.PutUtf8(c, parRow, "\xE2\x94\x80", kParAttr);  // ─
    for (int k = 0; k < CQorvexApp::kHistory; ++k) {
        if (values[k] < 0) continue;
        // Bar heights are counted in eighths of a row and rounded. For a value of 50 on a scale of
        // 55 and 9 rows this gives 65: eight full cells and one of a single eighth.
        int eighths = static_cast<int>(values[k] / top * box.m_height * 8 + 0.5);
        for (int r = box.m_top + box.m_height - 1; r >= box.m_top && eighths > 0; --r) {
            const int cell = std::min(eighths, 8);
            // The last column of each step stays empty as a gap between games, so a step of 3
            // draws bars 2 wide. A step of 1 has no room for a gap and fills its one column.
            for (int w = 0; w < box.m_step - 1 || (box.m_step == 1 && w == 0); ++w)
                screen.PutChar(box.m_left + k * box.m_step + w, r, BarGlyph(cell), 1, attr);
            eighths -= cell;
        }
    }
}

// Leaves the bracket open after the unit, adds a piece of the par line in its own colour as a
// legend, then closes it.
void ChartLabel(CCellScreen& screen, int row, const char* name, double par, const char* unit) {
    char text[96];
    std::snprintf(text, sizeof text, "%s  (基準 %.0f %s ", name, par, unit);
    const int col = screen.PutUtf8(1, row, text, kHeading);
    const int end = screen.PutUtf8(col, row, "\xE2\x94\x80", kParAttr);
    screen.PutUtf8(end, row, ")", kHeading);
}

}  // namespace

void DrawChartPage(CCellScreen& screen, const CQorvexApp& app, const CQorvexDoc* doc) {
    screen.Clear();
    // Without a document there is no par to read, so fixed values keep the charts drawable.
    const double parTime = doc ? doc->m_parTime : 30;
    const double parStroke = doc ? doc->m_parStroke : 80;
    double times[CQorvexApp::kHistory];
    double strokes[CQorvexApp::kHistory];
    for (int k = 0; k < CQorvexApp::kHistory; ++k) {
        // The history holds the newest game at index 0, while the bars run from left to right in
        // time.
        const int i = CQorvexApp::kHistory - 1 - k;  // oldest first
        const bool empty = app.m_histTime[i] == CQorvexApp::kEmptyTime;
        times[k] = empty ? -1 : app.m_histTime[i];
        // The empty markers become -1, which DrawBars skips. A game with a time but no stroke
        // count still gets its time bar.
        strokes[k] = empty || app.m_histStroke[i] == CQorvexApp::kEmptyStroke
                         ? -1
                         : static_cast<double>(app.m_histStroke[i]);
    }
    const int step = screen.Width() >= 64 ? 3 : screen.Width() >= 44 ? 2 : 1;
    // The five rows taken off cover two labels, the caption, the footer and a spare row. At 24
    // rows each plot has 9: bars in rows 1 to 9 and 11 to 19, labels in rows 0 and 10, the caption
    // in row 20.
    const int plot = (screen.Height() - 5) / 2;
    ChartLabel(screen, 0, "タイム", parTime, "秒");
    DrawBars(screen, {1, plot, 2, step}, times, parTime, kTimeBar);
    ChartLabel(screen, plot + 1, "ストローク", parStroke, "打");
    DrawBars(screen, {plot + 2, plot, 2, step}, strokes, parStroke, kStrokeBar);
    screen.PutUtf8(2, 2 * plot + 2, "古い", kPlain);
    screen.PutUtf8(std::max(2, 2 + step * CQorvexApp::kHistory - 4), 2 * plot + 2, "新しい",
                   kPlain);
    Footer(screen, "q/Esc 閉じる");
}

// Breaks between characters, not words, counting screen cells rather than bytes: at width 5, two
// double-width characters fill a line and a third starts the next. Empty text still gives one
// empty line.
std::vector<std::string> WrapUtf8(std::string_view utf8, int width) {
    std::vector<std::string> lines(1);
    int used = 0;
    // DecodeUtf8 sets n to the bytes of the character, and the step to the next one depends on it.
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        const int w = CellWidth(DecodeUtf8(utf8.substr(i), n));
        // The test for used > 0 puts a character wider than the whole line on a line of its own,
        // without an empty line before it.
        if (used + w > width && used > 0) {
            lines.emplace_back();
            used = 0;
        }
        lines.back() += utf8.substr(i, n);
        used += w;
    }
    return lines;
}

namespace {

struct SHelpKey {
    const char* m_keys;
    const char* m_what;
};

const SHelpKey kHelpKeys[] = {
    {"g / F5", "ゲームを始める"},
    {"F4", "中断"},
    {"F3 / R", "もう一度 (記録なし)"},
    {"!", "最短モード"},
    {"Ctrl-C", "ゲーム中: 中断・ヘルプ・終了"},
    {"F8 / r", "記録"},
    {"F9 / c", "成績グラフ"},
    {"s", "コマンド統計"},
    {"o", "コースを開く (Tab で補完)"},
    {"L", "コース集 (段級位つき)"},
    {"N", "組み込みコース"},
    {"#", "行番号の表示"},
    {"F1 / ?", "このヘルプ"},
    {"Ctrl-Z", "一時停止 (fg で再開)"},
    {"Ctrl-L", "画面を描き直す"},
    {"q", "終了"},
};

const char* const kHelpNotes[] = {
    "英字と記号のキーはゲームをしていないときに使えます。",
    "カーソル移動: 赤い枠までカーソルを動かし ESC か g で確定",
    "編集: 左の文を右の目標と同じにすると次の問題へ",
};

struct SPagePart {
    int m_col;
    std::string m_text;
};
using CPageRow = std::vector<SPagePart>;

// The help's rows for a screen width: the keys in two columns where they
// fit, else one, their texts and the notes wrapped.
std::vector<CPageRow> HelpRows(int width) {
    constexpr int kKeyWidth = 9;
    constexpr int kColumnWidth = 40;
    std::vector<CPageRow> rows;
    const int count = static_cast<int>(std::size(kHelpKeys));
    if (width >= 2 * kColumnWidth) {
        // Rounded up, so an odd entry goes to the left column. The 16 entries now give 8 rows, and
        // row 0 pairs entry 0 with entry 8.
        const int half = (count + 1) / 2;
        for (int i = 0; i < half; ++i) {
            CPageRow row;
            for (int c = 0; c < 2 && i + c * half < count; ++c) {
                const SHelpKey& k = kHelpKeys[i + c * half];
                row.push_back({1 + c * kColumnWidth, k.m_keys});
                row.push_back({1 + c * kColumnWidth + kKeyWidth, k.m_what});
            }
            rows.push_back(row);
        }
    } else {
        for (const SHelpKey& k : kHelpKeys) {
            // The text starts at column 10 and leaves the last column free: at width 40 it may use
            // 29 cells, columns 10 to 38.
            const std::vector<std::string> lines = WrapUtf8(k.m_what, width - kKeyWidth - 2);
            for (size_t l = 0; l < lines.size(); ++l) {
                CPageRow row;
                // Continuation lines carry no key, so a wrapped text still reads as one entry.
                if (l == 0) row.push_back({1, k.m_keys});
                row.push_back({1 + kKeyWidth, lines[l]});
                rows.push_back(row);
            }
        }
    }
    for (const char* note : kHelpNotes) {
        // An empty row sets each note apart from what comes before it.
        rows.emplace_back();
        for (const std::string& line : WrapUtf8(note, width - 2))
            rows.push_back({{1, line}});
    }
    return rows;
}

}  // namespace

void DrawHelpPage(CCellScreen& screen, int& top) {
    screen.Clear();
    const char* title = "qorvex-term: vi のコマンドを練習するゲーム";
    screen.PutUtf8(1, 0, Utf8Width(title) < screen.Width() ? title : "qorvex-term ヘルプ",
                   kHeading);
    // The row count depends on the width, so a resize can change it; DrawScrolled then brings top
    // back into range.
    const std::vector<CPageRow> rows = HelpRows(screen.Width());
    const bool scrolls =
        DrawScrolled(screen, static_cast<int>(rows.size()), top, [&](int i, int row) {
            for (const SPagePart& part : rows[static_cast<size_t>(i)])
                screen.PutUtf8(part.m_col, row, part.m_text, kPlain);
        });
    ScrollFooter(screen, scrolls, "q/Esc 閉じる");
}

char CourseKey(size_t i) {
    // q closes the page, so it chooses no course.
    static const char kKeys[] = "abcdefghijklmnoprstuvwxyz";
    // The array's closing NUL is not a key, hence the minus one. Index 15 gives p and 16 gives r;
    // from 25 on the result is NUL, which ends the count in CoursePageRows.
    return i < sizeof kKeys - 1 ? kKeys[i] : '\0';
}

// The number of courses on one page, limited by the height and by the letters there are: 19 on a
// screen of 24 rows, 25 on one of 40. Paging must step by this number, or courses would be skipped
// or shown twice.
size_t CoursePageRows(const CCellScreen& screen) {
    const size_t rows = static_cast<size_t>(std::max(1, screen.Height() - 5));
    size_t letters = 0;
    while (CourseKey(letters))
        ++letters;
    return std::min(rows, letters);
}

// Lists the courses from first on, each under the letter of its place on this page, not in the
// whole list: the course chosen by a key is first plus the key's index. The rank callback runs
// just for the rows drawn, so a long library costs no more than the page shown.
void DrawCoursePage(CCellScreen& screen, const std::vector<CCourseInfo>& courses, size_t first,
                    const std::function<std::string(size_t)>& rank) {
    screen.Clear();
    screen.PutUtf8(1, 0, "コース集", kHeading);
    if (courses.empty()) screen.PutUtf8(2, 2, "(コースが見つかりません)", kPlain);
    const size_t rows = CoursePageRows(screen);
    // The rank column stays on screen; the titles give way before it.
    const int rankCol = screen.Width() - 7;
    for (size_t k = 0; k < rows && first + k < courses.size(); ++k) {
        const size_t i = first + k;
        const int row = 2 + static_cast<int>(k);
        const char key[] = {CourseKey(k), ')', ' ', '\0'};
        screen.PutUtf8(2, row, key, kKeyHint);
        screen.PutSjis(5, row, courses[i].m_title, kPlain, 0, rankCol - 1);
        screen.PutSjis(rankCol, row, rank(i), kHeading);
    }
    if (courses.size() > rows) {
        const std::string shown = std::to_string(first + 1) + "-" +
                                  std::to_string(std::min(first + rows, courses.size())) + " / " +
                                  std::to_string(courses.size());
        // Sets the range against the right edge, but not left of column 12, where it would run
        // into the title. The text is ASCII, so its byte count is also its width: "1-19 / 42"
        // starts at column 69 of 80.
        screen.PutUtf8(std::max(12, screen.Width() - 2 - static_cast<int>(shown.size())), 0, shown,
                       kPlain);
        const char* keys = "英字でコースを開く  Space/> 次  < 前  q/Esc 閉じる";
        Footer(screen,
               Utf8Width(keys) < screen.Width() ? keys : "英字で開く  Space/> 次  < 前  q 閉じる");
    } else {
        Footer(screen, "英字でコースを開く  q/Esc 閉じる");
    }
}
