// The status and error messages of the vi engine and of the game, as the
// host shows them: Shift-JIS bytes (src/vi/Messages.cpp holds each with its
// Japanese beside it). A message the player can see is written here once, so
// that a text changes in one place.
#pragma once

#include <string>

// The ex command line and its line addresses.
extern const char kMsgBadAddress[];  // a line address that does not parse or lies outside the text
extern const char kMsgBadPattern[];  // a pattern line address whose pattern does not compile
extern const char kMsgUnknownCommand[];  // an unknown ex command; the command as typed follows

// Searches.
extern const char kMsgNoPattern[];  // n, N or an empty pattern before any search
extern const char kMsgNoMatch[];    // a search that found nothing

// :substitute and :global.
extern const char kMsgSubSyntax[];       // a :s that does not parse
extern const char kMsgBadLines[];        // a :s range outside the text
extern const char kMsgTooLarge[];        // a :s whose replacements would add too much text
extern const char kMsgGlobalTooLarge[];  // a :g whose commands together would add too much text
extern const char kMsgNested[];          // :g or :v inside :g or :v
extern const char kMsgGlobalSyntax[];    // a :g or :v that does not parse
extern const char kMsgBadRegex[];        // a :g or :v pattern that does not compile

// Key mappings.
extern const char kMsgAmbiguous[];         // a :map whose keys start or extend another mapping
extern const char kMsgRecursiveMapping[];  // a mapping reached again from its own expansion
extern const char kMsgNoSuchMapping[];     // :unmap of keys that are not mapped

// Operators and ex commands whose line range cannot be taken (the two texts
// differ by the full stop, as players know them).
extern const char kMsgInvalidRange[];
extern const char kMsgInvalidExRange[];

// The game.
extern const char kPressG[];      // a key pressed while no game runs
extern const char kAborted[];     // the game was aborted (before kPressG)
extern const char kNextCourse[];  // a dan rank reached; the next course's title follows
// Another course is to be loaded while a game runs (No, the default, goes on
// with the game).
extern const char kLeaveGameQuestion[];
// The result beat the best time, the fewest keystrokes, or both.
extern const char kNewBestTime[];
extern const char kNewBestStroke[];
extern const char kNewBestBoth[];

// The mark of a cursor route in the message pane and the review: "最短"
// (shortest: no route over the solver's keys is shorter) or "最良" (best
// found: the search stopped before it was done, a shorter one may exist).
extern const char kMsgShortestRoute[];
extern const char kMsgBestRoute[];
// "数えずに" (without counting): before the shortest route that needs no
// count above 9, beside a shortest route that does.
extern const char kMsgWithoutCounting[];

// Again: a question played once more from its start, kept in no record.
extern const char kMsgAgain[];            // the question pane while it is played
extern const char kMsgReachedShortest[];  // solved in at most the shortest route's keys
extern const char kMsgReachedBest[];      // solved in at most the best found route's keys
extern const char kMsgStrokesToGo[];      // "あと": before the keys over the route's
extern const char kMsgNothingToPlayAgain[];
// Best only: the question pane's label of such a game, the setting's state.
extern const char kMsgBestOnly[];    // "最短モード"
extern const char kMsgSettingOn[];   // "オン"
extern const char kMsgSettingOff[];  // "オフ"
extern const char
    kMsgDash[];  // "―", between the shortest and kMsgAgain  // F3 before any question was solved

// Drills.
extern const char kMsgDrillNeedsCursorQuestion[];  // F2 on an editing question
extern const char kMsgNoDrillTargets[];            // no category offers ten targets on the text
// A drill started: kMsgDrillStart, the drilled keys, kMsgDrillWith, the
// number of questions, kMsgDrillQuestions.
extern const char kMsgDrillStart[];
extern const char kMsgDrillWith[];
extern const char kMsgDrillQuestions[];

// The target pane's title: "目標".
extern const char kTargetTitle[];
// "目標: N 行": the title while the target pane shows a cursor question's
// target apart from the edit pane (line from 1).
std::string TargetApartTitle(int line);
// "目標 ↓ N 行 M 桁": where the target lies from the edit pane's view, arrows
// given in Shift-JIS (line and display column from 1).
std::string TargetIndicatorMessage(const std::string& arrows, int line, int column);

// The records.
extern const char kClearRecordQuestion[];  // the question of the clear button
extern const char kOpenClipboardFailed[];  // the clipboard could not be opened
extern const char kSetClipboardFailed[];   // the clipboard did not take the text

// "N line(s) yanked." of yy and Y: singular for one line.
std::string LinesYankedMessage(int lines);
// "N lines yanked." of a linewise operator range, "N charactors yanked." of
// a characterwise one (the spelling is the one players have always seen).
std::string RangeYankedMessage(int count, bool linewise);
// "N箇所を置換しました (S sec.)。" of :s: replacements made and seconds taken.
std::string ReplacedMessage(int count, double seconds);
// The store did not take the records; error says why.
std::string RecordsNotSavedMessage(const std::string& error);

// The message of a pattern compile error code of CRegex, or nullptr for 0
// and unknown codes.
const char* RegexErrorMessage(int code);
// The same as a string: empty for 0 and unknown codes.
std::string RegexErrorText(int code);
