// Exercise files: arbitrary bytes opened as a .qvx course. A file that does
// not load must leave the course on screen exactly as it was; a file that
// loads is played: every question (up to a bound) is loaded, drawn, and
// given a short key sequence, with the engine's invariants after every key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzEngine.h"

namespace {

// Questions played per input; a course of a million questions still loads
// whole, but playing each would only repeat the same paths.
constexpr int kMaxPlayed = 64;

// A few sequences that move, edit, undo, search, substitute, repeat and
// submit; chosen per question by the question's index.
const char* const kPlays[] = {
    "wwbe$0x", "ddpu",       "cwnew\x1b.", "ihello\x1bU", ":s/./X/g\r", ":g/e/d\r",
    "/e\rnN",  "3jk2lG\x1b", "yyPJ>>",     "ra~xu",       "g",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzEngine e;
    e.StartBuiltin();
    e.game->OnGameAbort();
    const std::string before = e.Text();
    const std::string titleBefore = e.doc.m_title;

    CTempFile file(".qvx");
    FUZZ_CHECK(file.Write(data, size), "cannot write %s", file.Path().c_str());
    const size_t boxes = e.host.m_boxes.size();
    if (!e.doc.OnOpenDocument(file.Path())) {
        FUZZ_CHECK(e.host.m_boxes.size() == boxes + 1, "a refused file showed %zu messages",
                   e.host.m_boxes.size() - boxes);
        FUZZ_CHECK(!e.host.m_boxes.back().empty(), "a refused file showed an empty message");
        FUZZ_CHECK(e.Text() == before && e.doc.m_title == titleBefore,
                   "a refused file changed the course on screen");
        return 0;
    }
    FUZZ_CHECK(e.host.m_boxes.size() == boxes, "a loaded file showed a message: %s",
               e.host.m_boxes.back().c_str());
    FUZZ_CHECK(e.doc.m_title.find('/') == std::string::npos, "the title %s holds a '/'",
               e.doc.m_title.c_str());
    e.game->OnInitialUpdate();
    e.CheckInvariants();

    const int n = e.doc.GetQuestionCount();
    FUZZ_CHECK(static_cast<int>(e.doc.m_order.size()) == n, "%zu entries in the order for %d",
               e.doc.m_order.size(), n);
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int k : e.doc.m_order) {
        FUZZ_CHECK(k >= 0 && k < n && !seen[static_cast<size_t>(k)],
                   "the order is no permutation of %d questions", n);
        seen[static_cast<size_t>(k)] = true;
    }

    // Every question in play order: load it as a game would and play it.
    e.game->OnGameStart();
    e.CheckInvariants();
    const int played = n < kMaxPlayed ? n : kMaxPlayed;
    for (int q = 0; q < played; ++q) {
        e.doc.m_undo.Clear();
        e.doc.m_curQuestion = q;
        e.doc.LoadQuestion(e.doc.m_order[static_cast<size_t>(q)]);
        if (!e.doc.m_editQuestion) e.doc.ChooseTarget();
        e.doc.UpdateAllViews();
        e.game->m_playing = true;
        e.CheckInvariants();
        if (!e.doc.m_editQuestion) {
            const CTextPos t = e.doc.m_targetPos;
            FUZZ_CHECK(t.m_line >= 0 && t.m_line < e.doc.GetLineCount(), "target line %d of %d",
                       t.m_line, e.doc.GetLineCount());
            std::string_view line = e.doc.m_text.GetLine(t.m_line);
            FUZZ_CHECK(
                t.m_column >= 0 && (t.m_column < static_cast<int>(line.size()) || t.m_column == 0),
                "target column %d in a line of %zu bytes", t.m_column, line.size());
        }
        e.Draw();
        e.Keys(kPlays[static_cast<size_t>(q) % (sizeof kPlays / sizeof kPlays[0])]);
        e.Draw();
        e.Settle();
    }
    return 0;
}
