// The messages of the engine and the game in Shift-JIS, the Japanese of
// each beside it.
#include "vi/Messages.h"

#include <cstdio>

#include "regex/Regex.h"

// The ex command line and its line addresses.
// "行番号指定に誤りがあります。"
const char kMsgBadAddress[] =
    "\x8D\x73\x94\xD4\x8D\x86\x8E\x77\x92\xE8\x82\xC9\x8C\xEB\x82\xE8"
    "\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// "パターン指定が不正です。"
const char kMsgBadPattern[] =
    "\x83\x70\x83\x5E\x81\x5B\x83\x93\x8E\x77\x92\xE8\x82\xAA\x95\x73"
    "\x90\xB3\x82\xC5\x82\xB7\x81\x42";
// "不明なコマンドです: " and the command as typed.
const char kMsgUnknownCommand[] = "\x95s\x96\xBE\x82\xC8\x83R\x83}\x83\x93\x83h\x82\xC5\x82\xB7: ";

// Searches.
// "検索パターンが指定されていません。"
const char kMsgNoPattern[] =
    "\x8C\x9F\x8D\xF5\x83p\x83^\x81[\x83\x93\x82\xAA\x8Ew\x92\xE8\x82\xB3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "検索パターンがマッチしませんでした。"
const char kMsgNoMatch[] =
    "\x8C\x9F\x8D\xF5\x83p\x83^\x81[\x83\x93\x82\xAA\x83}\x83\x62\x83`\x82"
    "\xB5\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";

// :substitute and :global.
// "構文に誤りがあります。 :[x,y]s/<pat>/<rep>/[2-9][g][c]"
const char kMsgSubSyntax[] =
    "\x8D\x5C\x95\xB6\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8\x82"
    "\xDC\x82\xB7\x81\x42 :[x,y]s/<pat>/<rep>/[2-9][g][c]";
// "行番号が不正です。"
const char kMsgBadLines[] = "\x8Ds\x94\xD4\x8D\x86\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81\x42";
// "置換後のテキストが大きすぎます。"
const char kMsgTooLarge[] =
    "\x92u\x8A\xB7\x8C\xE3\x82\xCC\x83\x65\x83L\x83X\x83g\x82\xAA\x91\xE5\x82\xAB\x82"
    "\xB7\x82\xAC\x82\xDC\x82\xB7\x81\x42";
// "(g|v) コマンドの結果のテキストが大きすぎます。"
const char kMsgGlobalTooLarge[] =
    "(g|v) \x83R\x83\x7D\x83\x93\x83h\x82\xCC\x8C\x8B\x89\xCA\x82\xCC\x83"
    "e\x83L\x83X\x83g\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81"
    "B";
// "(g|v) コマンドで (g|v) コマンドは指定できません。"
const char kMsgNested[] =
    "(g|v) \x83R\x83}\x83\x93\x83h\x82\xC5 (g|v) \x83R\x83}\x83\x93\x83h\x82"
    "\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "構文に誤りがあります。:(g|v)/regexp/ex-command"
const char kMsgGlobalSyntax[] =
    "\x8D\x5C\x95\xB6\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB7\x81\x42:(g|v)/regexp/ex-command";
// "正規表現が不正です。"
const char kMsgBadRegex[] =
    "\x90\xB3\x8BK\x95\x5C\x8C\xBB\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81"
    "\x42";

// Key mappings.
// "ambiguous mapping です。"
const char kMsgAmbiguous[] = "ambiguous mapping \x82\xC5\x82\xB7\x81\x42";
// Letters, spaces and the full stop have the same bytes in ASCII and Shift-JIS, so the English
// texts need no escapes.
const char kMsgRecursiveMapping[] = "recursive mapping.";
const char kMsgNoSuchMapping[] = "No such mapping.";

// The game.
// "g でスタートします。" (press g to start)
const char kPressG[] = "g \x82\xC5\x83\x58\x83\x5E\x81\x5B\x83\x67\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "中断しました。" (aborted)
const char kAborted[] = "\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// "段位に届きました。次のコース: " (a dan rank reached: the next course of the
// library follows)
const char kNextCourse[] =
    "\x92\x69\x88\xCA\x82\xC9\x93\xCD\x82\xAB\x82\xDC\x82\xB5\x82\xBD\x81\x42\x8E\x9F"
    "\x82\xCC\x83\x52\x81\x5B\x83\x58\x3A\x20";
// "ゲームの途中です。中断して別のコースを開きますか?" (a game runs: abort it
// and open another course?)
const char kLeaveGameQuestion[] =
    "\x83\x51\x81\x5b\x83\x80\x82\xcc\x93\x72\x92\x86\x82\xc5\x82\xb7\x81\x42\x92\x86\x92"
    "\x66\x82\xb5\x82\xc4\x95\xca\x82\xcc\x83\x52\x81\x5b\x83\x58\x82\xf0\x8a\x4a\x82\xab"
    "\x82\xdc\x82\xb7\x82\xa9?";
// "ベストタイムを更新しました。" (a new best time)
const char kNewBestTime[] =
    "\x83\x78\x83\x58\x83\x67\x83\x5E\x83\x43\x83\x80\x82\xF0\x8D\x58\x90\x56\x82\xB5\x82"
    "\xDC\x82\xB5\x82\xBD\x81\x42";
// "ベストストロークを更新しました。" (a new best keystroke count)
const char kNewBestStroke[] =
    "\x83\x78\x83\x58\x83\x67\x83\x58\x83\x67\x83\x8D\x81\x5B\x83\x4E\x82\xF0\x8D\x58\x90"
    "\x56\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// "ベストタイムとベストストロークを更新しました。" (both bests beaten)
const char kNewBestBoth[] =
    "\x83\x78\x83\x58\x83\x67\x83\x5E\x83\x43\x83\x80\x82\xC6\x83\x78\x83\x58\x83\x67\x83"
    "\x58\x83\x67\x83\x8D\x81\x5B\x83\x4E\x82\xF0\x8D\x58\x90\x56\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42";

// The records.
// "記録をクリアしていいですか？"
const char kClearRecordQuestion[] =
    "\x8BL\x98^\x82\xF0\x83N\x83\x8A\x83"
    "A\x82\xB5\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H";
// "OpenClipboard に失敗しました。"
const char kOpenClipboardFailed[] =
    "OpenClipboard \x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B";
// "クリップボードにデータをセット出来ませんでした。"
const char kSetClipboardFailed[] =
    "\x83N\x83\x8A\x83"
    "b\x83v\x83{\x81[\x83h\x82\xC9\x83"
    "f\x81[\x83^\x82\xF0\x83Z\x83"
    "b\x83g\x8Fo\x97\x88\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B";

// Operators and ex commands on lines.
const char kMsgInvalidRange[] = "Invalid range.";
const char kMsgInvalidExRange[] = "Invalid range";

// "最短" (shortest), "最良" (best found)
const char kMsgShortestRoute[] = "\x8D\xC5\x92\x5A";
const char kMsgBestRoute[] = "\x8D\xC5\x97\xC7";
// "数えずに" (without counting)
const char kMsgWithoutCounting[] = "\x90\x94\x82\xA6\x82\xB8\x82\xC9";

// "もう一度" (once more)
const char kMsgAgain[] = "\x82\xE0\x82\xA4\x88\xEA\x93\x78";
// "最短に届きました" (the shortest reached)
const char kMsgReachedShortest[] =
    "\x8D\xC5\x92\x5A\x82\xC9\x93\xCD\x82\xAB\x82\xDC\x82\xB5\x82\xBD";
// "最良に届きました" (the best found reached)
const char kMsgReachedBest[] = "\x8D\xC5\x97\xC7\x82\xC9\x93\xCD\x82\xAB\x82\xDC\x82\xB5\x82\xBD";
// "あと" (to go)
const char kMsgStrokesToGo[] = "\x82\xA0\x82\xC6";
// "最短モード" (best only), "オン" (on), "オフ" (off), "―"
const char kMsgBestOnly[] = "\x8D\xC5\x92\x5A\x83\x82\x81\x5B\x83\x68";
const char kMsgSettingOn[] = "\x83\x49\x83\x93";
const char kMsgSettingOff[] = "\x83\x49\x83\x74";
const char kMsgDash[] = "\x81\x5C";
// "もう一度遊ぶ問題がありません" (no question to play again)
const char kMsgNothingToPlayAgain[] =
    "\x82\xE0\x82\xA4\x88\xEA\x93\x78\x97\x56\x82\xD4\x96\xE2\x91\xE8\x82\xAA\x82\xA0"
    "\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// Drills.
const char kMsgDrillNeedsCursorQuestion[] =
    "Drills play on a cursor-movement course; this question is an editing one.";
const char kMsgNoDrillTargets[] = "This text offers no drill targets.";
// "ドリル: " (drill:), " で " (with), " 問" (questions)
const char kMsgDrillStart[] = "\x83\x68\x83\x8A\x83\x8B: ";
// The spaces on both sides belong to the message, because the pieces are joined around the keys
// and the number: keys w and 10 questions read "ドリル: w で 10 問".
const char kMsgDrillWith[] = " \x82\xC5 ";
const char kMsgDrillQuestions[] = " \x96\xE2";

// "目標" (target)
const char kTargetTitle[] = "\x96\xDA\x95\x57";

std::string TargetApartTitle(int line) {
    char msg[64];
    // "目標: %d 行"
    std::snprintf(msg, sizeof msg, "%s: %d \x8D\x73", kTargetTitle, line);
    return msg;
}

std::string TargetIndicatorMessage(const std::string& arrows, int line, int column) {
    char msg[96];
    // "目標 %s %d 行 %d 桁"
    std::snprintf(msg, sizeof msg, "%s %s %d \x8D\x73 %d \x8C\x85", kTargetTitle, arrows.c_str(),
                  line, column);
    return msg;
}

std::string LinesYankedMessage(int lines) {
    // A 32-bit int prints at most 11 characters with its sign, so the text stays far below 64
    // bytes.
    char msg[64];
    // %s receives "s" or an empty string, so one format serves both forms: 3 gives "3 lines
    // yanked."
    std::snprintf(msg, sizeof msg, "%d line%s yanked.", lines, lines > 1 ? "s" : "");
    return msg;
}

std::string RangeYankedMessage(int count, bool linewise) {
    char msg[64];
    // Either format holds exactly one %d, so the same argument fits whichever linewise picks. A
    // conversion added to one text has to go into the other too.
    std::snprintf(msg, sizeof msg, linewise ? "%d lines yanked." : "%d charactors yanked.", count);
    return msg;
}

namespace {

// "%d箇所を置換しました (%5.2f sec.)。"
const char kMsgReplaced[] =
    "%d\x89\xD3\x8F\x8A\x82\xF0\x92u\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82"
    "\xBD (%5.2f sec.)\x81\x42";

}  // namespace

// The arguments must keep the order and types of kMsgReplaced: an int for %d, then a double for
// %5.2f. The seconds are padded to five characters, so 0.5 prints as " 0.50" and 12.5 as "12.50".
std::string ReplacedMessage(int count, double seconds) {
    char msg[160];
    std::snprintf(msg, sizeof msg, kMsgReplaced, count, seconds);
    return msg;
}

// error is appended as it stands, so it should read as the rest of a sentence: the text
// CRecordingHost::EndProfileUpdate sets gives "can't save the records: the settings store is
// read-only".
std::string RecordsNotSavedMessage(const std::string& error) {
    return "can't save the records: " + error;
}

// The result points to a string literal, which lives as long as the program and must not be freed
// or changed. Callers must test for nullptr before using it as text; RegexErrorText does that for
// them.
const char* RegexErrorMessage(int code) {
    switch (code) {
        case ReErrSyntax:  // "正規表現に誤りがあります"
            return "\x90\xB3\x8BK\x95\\\x8C\xBB\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8"
                   "\x82\xDC\x82\xB7";
        case ReErrTooLong:  // "正規表現が長すぎる"
            // K can follow \x8B directly because it is not a hex digit. A digit or a letter from A
            // to F would be read as part of the escape, and the literal would have to be split
            // there.
            return "\x90\xB3\x8BK\x95\\\x8C\xBB\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xE9";
        case ReErrNoOpenBracket:  // "] に対応する [ がありません"
            return "] \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 [ \x82\xAA\x82\xA0\x82\xE8\x82\xDC"
                   "\x82\xB9\x82\xF1";
        case ReErrNoCloseBracket:  // "[ に対応する ] がありません"
            return "[ \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 ] \x82\xAA\x82\xA0\x82\xE8\x82\xDC"
                   "\x82\xB9\x82\xF1";
        case ReErrNoOpenGroup:  // "\) または | に対応する \( がありません"
            // Each doubled backslash puts one backslash in the text, so the player reads \) and
            // \(. The message names | as well, because this one code covers either of them lacking
            // its \(.
            return "\\) \x82\xDC\x82\xBD\x82\xCD | \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 \\( "
                   "\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
        case ReErrNoCloseGroup:  // "\( に対応する \) がありません"
            return "\\( \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 \\) "
                   "\x82\xAA\x82\xA0\x82\xE8\x82\xDC"
                   "\x82\xB9\x82\xF1";
        case ReErrNoOperand:  // "* + ? の直前に正規表現がありません"
            return "* + ? \x82\xCC\x92\xBC\x91O\x82\xC9\x90\xB3\x8BK\x95\\\x8C\xBB\x82\xAA\x82\xA0"
                   "\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
        default:
            // Zero lands here just as a code without a case does, so nullptr alone does not tell
            // the two apart.
            return nullptr;
    }
}

std::string RegexErrorText(int code) {
    const char* text = RegexErrorMessage(code);
    // A std::string must not be built from a null pointer, so the test comes first.
    return text != nullptr ? std::string(text) : std::string();
}
