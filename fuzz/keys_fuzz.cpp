// Keys: an arbitrary byte sequence typed into a running game.
//
// Input: byte 0 chooses the text and byte 1 the settings, the rest are the
// keys (at most kMaxKeys), fed one at a time through ProcessKey. After every
// key the engine's invariants hold (CFuzzEngine::CheckInvariants). At the end
// the open mode is left, undo back to the beginning gives the start text byte
// for byte, and redoing the records that were done at the end gives the
// final text byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzEngine.h"

namespace {

constexpr size_t kMaxKeys = 4096;
// The engine caps what one command adds (16 MB), not the text: a run of
// counted repeats can grow it without end, which only measures memory and
// time (and :s on one long line takes time that grows with the square of
// its length). Keys stop once the text is this large.
constexpr size_t kMaxTextBytes = size_t{256} << 10;

size_t TextBytes(const CTextBuffer& text) {
    size_t n = 0;
    for (int i = 0; i < text.GetLineCount(); ++i)
        n += text.GetLine(i).size() + 1;
    return n;
}

// Lines of an editing question with double-byte text: hiragana, a kanji, a
// full-width space, katakana whose second byte is '\', tabs, brackets.
const std::vector<std::string> kSjisLines = {
    "\x82\xA0\x82\xA2\x82\xA4 abc def",
    "\tint x = 1; // \x8A\xBF\x8E\x9A",
    "",
    "  (a [b] {c})\x81\x40"
    "end",
    "\x83\x5C\x83\x5C\\n word.word,word",
    "last line",
};

// A small course with editing and cursor questions whose targets can be
// reached, so that solved questions and the end of a game are exercised.
const char kCourse[] =
    "time=20\nstroke=40\n\n"
    "<abc\n>abd\n\n"
    "<one two\n<three\n>one\n>three\n\n"
    " move here\n \x82\xA0\x82\xA2\n\n"
    "<\x82\xA0x\n>\x82\xA0\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t setup = data[0];
    const uint8_t flags = data[1];
    data += 2;
    size -= 2;
    if (size > kMaxKeys) size = kMaxKeys;

    CFuzzEngine e(1u + setup);
    e.app.m_undoMerge = (flags & 1) == 0;
    e.app.m_lineNumber = (flags & 2) != 0;

    // The history holds only what the keys did when the question stays the
    // same all along; a solved question clears it.
    bool historyIsComplete = true;
    switch (setup % 4) {
        case 0:  // the built-in course: cursor questions, text is read-only
            e.StartBuiltin();
            break;
        case 1:
            e.LoadEditing(kSjisLines);
            break;
        case 2:
            e.LoadEditing({});
            break;
        default: {
            CTempFile file(".qvx");
            FUZZ_CHECK(file.Write(reinterpret_cast<const uint8_t*>(kCourse), sizeof kCourse - 1),
                       "cannot write %s", file.Path().c_str());
            FUZZ_CHECK(e.doc.OnOpenDocument(file.Path()), "the fixed course does not load");
            e.game->OnInitialUpdate();
            e.game->OnGameStart();
            e.CheckInvariants();
            break;
        }
    }

    const std::string start = e.Text();
    const int startQuestion = e.game->m_questionNo;
    const bool startPlaying = e.game->m_playing;
    for (size_t i = 0; i < size; ++i) {
        e.Key(data[i]);
        if (e.game->m_questionNo != startQuestion || e.game->m_playing != startPlaying)
            historyIsComplete = false;
        if ((i & 63) == 63) e.Draw();
        if (TextBytes(e.doc.m_text) > kMaxTextBytes) break;
    }
    e.Draw();
    e.Settle();
    if (e.game->m_questionNo != startQuestion || e.game->m_playing != startPlaying)
        historyIsComplete = false;
    if (!historyIsComplete || !e.game->m_playing) return 0;

    // The history may hold undone records after the done ones (the keys
    // ended with u): redo as many records as were done at the end.
    const std::string final = e.Text();
    CUndoManager& undo = e.doc.m_undo;
    const int records = undo.GetRecordCount();
    const int done = undo.GetDoneCount();
    FUZZ_CHECK(done >= 0 && done <= records, "%d records done of %d", done, records);
    // u and U by key, as the player would; each takes one record.
    for (int k = 0; undo.CanUndo(); ++k) {
        FUZZ_CHECK(k < done, "undo goes on past the %d done records", done);
        e.Key('u');
        if (e.game->m_questionNo != startQuestion) return 0;  // undo reached the target
    }
    FUZZ_CHECK(e.Text() == start, "undo to the beginning gives\n%s\ninstead of\n%s",
               e.Text().c_str(), start.c_str());
    for (int k = 0; k < done; ++k) {
        FUZZ_CHECK(undo.CanRedo(), "only %d of %d records can be redone", k, done);
        e.Key('U');
        if (e.game->m_questionNo != startQuestion) return 0;
    }
    FUZZ_CHECK(e.Text() == final, "redo to the end gives\n%s\ninstead of\n%s", e.Text().c_str(),
               final.c_str());
    // The rest of the history still replays and undoes cleanly.
    while (undo.CanRedo())
        e.Key('U');
    e.Draw();
    return 0;
}
