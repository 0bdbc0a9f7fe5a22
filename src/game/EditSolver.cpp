// A* search over engine states for the shortest solution of an editing
// question. A state's text is a list of line ids in shared chunks: a
// command that changes one line makes one new chunk and shares the rest.
// Each edge is typed into one scratch engine loaded with the state; the
// engine's own undo takes the change back before the next edge.
#include "game/EditSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <queue>
#include <set>
#include <unordered_map>
#include <vector>

#include "game/EditCandidates.h"
#include "vi/ViEditView.h"

namespace {

constexpr char kEsc = 27;
// A text of up to this many lines gets NG edges to every line.
constexpr int kAllLinesUpTo = 40;

// ---------------------------------------------------------------------------
// Interned strings: every line, register and remembered text once.

class CStrings {
public:
    uint32_t Id(std::string_view s) {
        const auto it = m_ids.find(s);
        if (it != m_ids.end()) return it->second;
        const auto id = static_cast<uint32_t>(m_store.size());
        m_store.emplace_back(s);
        m_ids.emplace(std::string_view(m_store.back()), id);
        uint64_t mask[2] = {0, 0};
        for (const char c : m_store.back()) {
            const uint8_t b = static_cast<uint8_t>(c);
            // Bytes 0 to 63 go to the first word and 64 to 127 to the second. For a, which is 97,
            // 97 >> 6 is 1 and 97 & 63 is 33, so bit 33 of the second word is set. Bytes from 128
            // on leave no mark.
            if (b < 128) mask[b >> 6] |= uint64_t{1} << (b & 63);
        }
        m_masks.push_back({mask[0], mask[1]});
        return id;
    }
    const std::string& Str(uint32_t id) const { return m_store[id]; }
    // The ASCII bytes string id holds, a bit each.
    const std::pair<uint64_t, uint64_t>& Mask(uint32_t id) const { return m_masks[id]; }
    size_t Bytes() const { return m_bytes; }

private:
    // A deque keeps its elements in place when it grows at the end. The keys of m_ids are views
    // into these strings, and callers hold references from Str while new strings are added; a
    // vector would break both.
    std::deque<std::string> m_store;
    std::unordered_map<std::string_view, uint32_t> m_ids;
    std::deque<std::pair<uint64_t, uint64_t>> m_masks;
    size_t m_bytes = 0;
};

// ---------------------------------------------------------------------------
// A text as chunks of line ids.

constexpr size_t kChunkLines = 64;

// Never changed once MakeChunk has returned it, which is what allows many states to share one
// chunk. The mask joins the byte masks of its lines, so the heuristic need not look at single
// lines.
struct CChunk {
    std::vector<uint32_t> m_ids;
    uint64_t m_hash = 0;
    std::pair<uint64_t, uint64_t> m_mask{0, 0};
};
using ChunkPtr = std::shared_ptr<const CChunk>;

struct CLines {
    std::vector<ChunkPtr> m_chunks;
    int m_count = 0;
    uint64_t m_hash = 0;
    std::pair<uint64_t, uint64_t> m_mask{0, 0};
};
using LinesPtr = std::shared_ptr<const CLines>;

// Each step depends on the value so far, so the order in which values are mixed in counts: two
// swapped ids in a chunk give another hash in general.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

ChunkPtr MakeChunk(std::vector<uint32_t> ids, const CStrings& strings) {
    auto c = std::make_shared<CChunk>();
    c->m_ids = std::move(ids);
    for (const uint32_t id : c->m_ids) {
        c->m_hash = Mix(c->m_hash, id);
        c->m_mask.first |= strings.Mask(id).first;
        c->m_mask.second |= strings.Mask(id).second;
    }
    return c;
}

LinesPtr MakeLines(std::vector<ChunkPtr> chunks) {
    auto t = std::make_shared<CLines>();
    t->m_chunks = std::move(chunks);
    for (const ChunkPtr& c : t->m_chunks) {
        t->m_count += static_cast<int>(c->m_ids.size());
        t->m_hash = Mix(t->m_hash, c->m_hash);
        t->m_mask.first |= c->m_mask.first;
        t->m_mask.second |= c->m_mask.second;
    }
    return t;
}

void AppendChunks(std::vector<ChunkPtr>& out, const std::vector<uint32_t>& ids, size_t from,
                  size_t to, const CStrings& strings) {
    while (from < to) {
        // Full chunks come first and the rest goes in the last one: 150 lines give chunks of 64,
        // 64 and 22. An empty range adds no chunk.
        const size_t n = std::min(kChunkLines, to - from);
        out.push_back(MakeChunk(std::vector<uint32_t>(ids.begin() + static_cast<long>(from),
                                                      ids.begin() + static_cast<long>(from + n)),
                                strings));
        from += n;
    }
}

std::vector<uint32_t> Flatten(const CLines& t) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(t.m_count));
    for (const ChunkPtr& c : t.m_chunks)
        out.insert(out.end(), c->m_ids.begin(), c->m_ids.end());
    return out;
}

// t with lines [from, to) replaced by ids; the chunks the change does not
// touch are shared.
LinesPtr Replace(const CLines& t, int from, int to, const std::vector<uint32_t>& ids,
                 const CStrings& strings) {
    const size_t chunks = t.m_chunks.size();
    std::vector<ChunkPtr> out;
    size_t c = 0;
    int first = 0;  // the first line of chunk c
    // The chunks wholly before the change stay; so does the last one when
    // lines are only added after it.
    while (c < chunks) {
        const int n = static_cast<int>(t.m_chunks[c]->m_ids.size());
        if (first + n > from || (first + n == from && c + 1 == chunks)) break;
        out.push_back(t.m_chunks[c]);
        first += n;
        ++c;
    }
    std::vector<uint32_t> middle;
    const int base = first;
    // Collects the chunks the change touches. At least one is taken even when from equals to, so
    // that an insertion has lines to go between. Afterwards from - base and to - base are indexes
    // into middle.
    while (c < chunks && (first < to || middle.empty())) {
        const std::vector<uint32_t>& own = t.m_chunks[c]->m_ids;
        middle.insert(middle.end(), own.begin(), own.end());
        first += static_cast<int>(own.size());
        ++c;
    }
    const auto at = middle.begin() + (from - base);
    middle.erase(at, middle.begin() + (to - base));
    middle.insert(middle.begin() + (from - base), ids.begin(), ids.end());
    // Only the touched part is cut into chunks again. It is not evened out with its neighbours, so
    // after deletions a chunk in the middle of a text may hold fewer than 64 lines.
    AppendChunks(out, middle, 0, middle.size(), strings);
    for (; c < chunks; ++c)
        out.push_back(t.m_chunks[c]);
    return MakeLines(std::move(out));
}

bool SameLines(const CLines& a, const CLines& b) {
    if (&a == &b) return true;
    if (a.m_count != b.m_count || a.m_hash != b.m_hash) return false;
    if (a.m_chunks.size() == b.m_chunks.size()) {
        bool same = true;
        for (size_t i = 0; i < a.m_chunks.size() && same; ++i)
            same = a.m_chunks[i] == b.m_chunks[i] || a.m_chunks[i]->m_ids == b.m_chunks[i]->m_ids;
        if (same) return true;
    }
    return Flatten(a) == Flatten(b);
}

// ---------------------------------------------------------------------------
// A state of the search.

struct CState {
    LinesPtr m_text;
    CTextPos m_pos;
    int m_svColumn = 0;
    uint32_t m_register = 0;
    bool m_registerLinewise = false;
    char m_findCmd = 0;
    char m_findChar = 0;
    bool m_searchForward = true;
    uint32_t m_search = 0;
    uint32_t m_dotKeys = 0;
    int m_dotCount = 0;
    uint32_t m_insertText = 0;
    uint32_t m_subPattern = 0;
    uint32_t m_subReplace = 0;
};

bool operator==(const CState& a, const CState& b) {
    return a.m_pos == b.m_pos && a.m_svColumn == b.m_svColumn && a.m_register == b.m_register &&
           a.m_registerLinewise == b.m_registerLinewise && a.m_findCmd == b.m_findCmd &&
           a.m_findChar == b.m_findChar && a.m_searchForward == b.m_searchForward &&
           a.m_search == b.m_search && a.m_dotKeys == b.m_dotKeys && a.m_dotCount == b.m_dotCount &&
           a.m_insertText == b.m_insertText && a.m_subPattern == b.m_subPattern &&
           a.m_subReplace == b.m_subReplace && SameLines(*a.m_text, *b.m_text);
}

struct CStateHash {
    size_t operator()(const CState& s) const {
        uint64_t h = s.m_text->m_hash;
        h = Mix(h, static_cast<uint32_t>(s.m_pos.m_line));
        h = Mix(h, static_cast<uint32_t>(s.m_pos.m_column));
        h = Mix(h, static_cast<uint32_t>(s.m_svColumn));
        h = Mix(h, s.m_register * 2u + s.m_registerLinewise);
        // Packs the find command into bits 0 to 7, its character into bits 8 to 15 and the search
        // direction into bit 16. The casts to uint8_t keep a negative char from filling the higher
        // bits.
        h = Mix(h, static_cast<uint8_t>(s.m_findCmd) | static_cast<uint8_t>(s.m_findChar) << 8 |
                       uint32_t{s.m_searchForward} << 16);
        h = Mix(h, s.m_search);
        h = Mix(h, s.m_dotKeys);
        h = Mix(h, static_cast<uint32_t>(s.m_dotCount));
        h = Mix(h, s.m_insertText);
        h = Mix(h, uint64_t{s.m_subPattern} << 32 | s.m_subReplace);
        return static_cast<size_t>(h);
    }
};

// The cost of a solution, compared as a whole: keystrokes, then commands,
// then ex commands (the plain edits are preferred).
using Cost = uint64_t;
// Keys lie from bit 40 up, commands in bits 20 to 39 and ex commands below, so a plain integer
// comparison ranks them in that order: 5 keys in 1 command beat 5 keys in 2. Costs can be added as
// they are while commands and ex commands each stay under 2 to the power of 20.
Cost MakeCost(uint64_t keys, uint64_t commands, uint64_t ex) {
    return keys << 40 | commands << 20 | ex;
}
int KeysOf(Cost c) {
    return static_cast<int>(c >> 40);
}

// ---------------------------------------------------------------------------
// The scratch engine.

class CQuietHost final : public CHost {
public:
    void Beep() override { ++m_beeps; }
    void SetStatusMessage(const std::string&) override {}
    void SetIndicator(EIndicator, const std::string&) override {}
    void MessageBoxOk(const std::string&) override { ++m_beeps; }
    bool MessageBoxYesNo(const std::string&) override { return false; }
    void InvalidateRect(EPane, const CPixelRect&) override {}
    void InvalidateBand(EPane, int, int) override {}
    void InvalidateAll(EPane) override {}
    void UpdateNow(EPane) override {}
    void StartTimer(int) override {}
    void StopTimer() override {}
    int64_t ClockMs() override { return 0; }
    int Rand() override { return 0; }
    bool PollInterruptKey() override { return false; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void InputMethodOff() override {}
    int GetProfileInt(const std::string&, const std::string&, int def) override { return def; }
    std::string GetProfileString(const std::string&, const std::string&,
                                 const std::string& def) override {
        return def;
    }
    bool WriteProfileInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    EClipboardResult SetClipboardText(const std::string&) override {
        return EClipboardResult::SetFailed;
    }
    // Refused keys and ex errors (a message box) since the last edge began.
    int m_beeps = 0;
};

// The game's goal test as the solve needs it: after which typed key a
// completed command made the texts equal first.
class CSolveHooks final : public CGameHooks {
public:
    // Keeps references to both buffers, so the target given to the search must outlive it.
    CSolveHooks(const CTextBuffer& text, const CTextBuffer& target)
        : m_text(text), m_target(target) {}
    bool GameKeyEntry(uint8_t) override { return true; }
    void GameCountCategory(int) override {}
    void GameCountedMotion() override {}
    void GoalTest() override {
        // The edge's last key is tested by the search itself, on line ids;
        // only that a completed command asked is noted.
        if (m_typed >= m_length)
            m_testedLast = true;
        else if (m_goalAt < 0 && m_text.Equals(m_target))
            m_goalAt = m_typed;
    }
    void SubmitPos() override {}

    int m_typed = 0;   // keys of the edge typed so far, the current one included
    int m_length = 0;  // keys of the edge
    int m_goalAt = -1;
    bool m_testedLast = false;  // the edge's last key completed a change

private:
    const CTextBuffer& m_text;
    const CTextBuffer& m_target;
};

class CScratch {
public:
    // Members are built in the order they are declared: the context after the buffers and flags it
    // is made from, the view after context and host. The hooks come last, so the view can be given
    // them only in the body.
    CScratch(const CTextBuffer& target, CStrings& strings)
        : m_strings(strings),
          m_ctx{m_text, m_undo, m_editable, m_undoMerge, m_lineNumbers, m_title, m_path},
          m_view(m_ctx, m_host),
          m_hooks(m_text, target) {
        m_undo.SetMergeFlag(&m_undoMerge);
        m_view.SetGameHooks(&m_hooks);
    }

    // Loads state s (its lines given as ids): the text only when it is not
    // the one loaded already.
    void Load(const CState& s, const std::vector<uint32_t>& ids) {
        // The text must be back at the loaded one before the pointers are compared, or a state
        // that shares it would start from the last edge's changes.
        TakeBack();
        // Compares pointers, not lines. As m_loaded shares ownership, the address cannot be reused
        // for another text meanwhile.
        if (m_loaded != s.m_text) {
            std::vector<std::string> lines;
            lines.reserve(ids.size());
            for (const uint32_t id : ids)
                lines.push_back(m_strings.Str(id));
            m_text.SetLines(lines);
            m_loaded = s.m_text;
        }
        m_state = s;
        Restore();
    }

    // Back to the loaded state: the edge's changes undone by the engine's
    // own undo, the remembered things set again.
    void Restore() {
        // Undoing comes first because the cursor position set below belongs to the loaded text.
        // Then the command state is reset, since the last edge may have stopped inside an
        // insertion or a half-typed command.
        TakeBack();
        CViEditView& v = m_view;
        v.ResetCmdState();
        v.SetCursor(m_state.m_pos, m_state.m_svColumn);
        v.m_register = m_strings.Str(m_state.m_register);
        v.m_vi.m_registerLinewise = m_state.m_registerLinewise;
        v.m_lastFindCmd = m_state.m_findCmd;
        v.m_lastFindChar = m_state.m_findChar;
        v.m_searchPattern = m_strings.Str(m_state.m_search);
        v.m_searchForward = m_state.m_searchForward;
        v.m_dotKeys = m_strings.Str(m_state.m_dotKeys);
        v.m_dotCount = m_state.m_dotCount;
        v.m_insertText = m_strings.Str(m_state.m_insertText);
        v.m_subPattern = m_strings.Str(m_state.m_subPattern);
        v.m_subReplace = m_strings.Str(m_state.m_subReplace);
        v.ClearPendingInput();
        // Cleared last, so that what Clean, InInsert and Edge read afterwards comes from the next
        // keys alone.
        m_host.m_beeps = 0;
        m_hooks.m_goalAt = -1;
        m_hooks.m_testedLast = false;
    }

    // Loads a whole buffer and a start state, for one run of keys.
    void LoadRun(const CTextBuffer& text, const CEditStart& start) {
        m_text.CopyFrom(text);
        CViEditView& v = m_view;
        v.ResetCmdState();
        CTextPos pos = start.m_pos;
        ClampToText(m_text, pos);
        v.SetCursor(pos, start.m_svColumn);
        v.m_register = start.m_register;
        v.m_vi.m_registerLinewise = start.m_registerLinewise;
        v.m_lastFindCmd = start.m_lastFindCmd;
        v.m_lastFindChar = start.m_lastFindChar;
        v.m_searchPattern = start.m_searchPattern;
        v.m_searchForward = start.m_searchForward;
        v.m_dotKeys = start.m_dotKeys;
        v.m_dotCount = start.m_dotCount;
        v.m_insertText = start.m_insertText;
        v.m_subPattern = start.m_subPattern;
        v.m_subReplace = start.m_subReplace;
    }

    // The last edge's changes undone.
    void TakeBack() {
        // An edge that stopped in the middle of a change can leave its undo group open; it is
        // closed so that its records can be undone with the rest.
        if (m_undo.IsGroupOpen()) m_undo.EndGroup();
        CTextPos p;
        while (m_undo.CanUndo())
            m_undo.Undo(m_text, p);
        // With the records dropped, Changed speaks only of the edge typed next.
        m_undo.Clear();
    }

    // Types keys from the loaded state (after Restore).
    void Type(std::string_view keys) {
        m_hooks.m_length = static_cast<int>(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            // Set before the key is processed, because the engine calls GoalTest from within
            // ProcessKey and the hook reads the number of the current key there.
            m_hooks.m_typed = static_cast<int>(i) + 1;
            m_view.ProcessKey(static_cast<uint8_t>(keys[i]));
        }
    }
    // The edge ended as a complete command, nothing refused.
    bool Clean() const {
        return m_host.m_beeps == 0 && m_view.m_vi.m_mode == kModeCommand &&
               m_view.m_vi.m_operator == 0 && !(m_view.m_vi.m_flags & CF_CONTINUE);
    }
    bool InInsert() const {
        return m_host.m_beeps == 0 &&
               (m_view.m_vi.m_mode == kModeInsert || m_view.m_vi.m_mode == kModeReplace);
    }
    bool Changed() const { return m_undo.GetRecordCount() > 0; }

    CStrings& m_strings;
    CTextBuffer m_text;
    CUndoManager m_undo;
    bool m_editable = true;
    bool m_undoMerge = true;
    bool m_lineNumbers = false;
    std::string m_title;
    std::string m_path;
    CEditContext m_ctx;
    CQuietHost m_host;
    CViEditView m_view;
    CSolveHooks m_hooks;
    LinesPtr m_loaded;
    CState m_state;
};

// ---------------------------------------------------------------------------
// The search.

struct CNode {
    CState m_state;
    int m_parent = -1;
    Cost m_cost = 0;
    uint32_t m_keysAt = 0;
    uint32_t m_keysSize = 0;
};

struct CEntry {
    Cost m_f;
    uint32_t m_seq;
    int m_node;
    // Used with std::greater, this makes the priority queue give the lowest estimate first. Equal
    // estimates come out in the order they were pushed, so runs that are not cut short by time
    // repeat exactly.
    bool operator>(const CEntry& o) const { return m_f != o.m_f ? m_f > o.m_f : m_seq > o.m_seq; }
};

// A count of 1 is left out, as it would cost a key and change nothing.
std::string Count(int n) {
    return n <= 1 ? std::string() : std::to_string(n);
}

// Typed text: a line break as Enter.
std::string Typed(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n') c = '\r';
    return out;
}

// Solve takes the cheapest open state, and Expand loads it into the scratch engine and offers it
// motions, changes and ex commands. Each of these is one Edge: it is typed, read back by Extract,
// and either recorded by Found or queued by Push. The expansion methods rely on m_parentIds and
// the loaded scratch state belonging to the same node.
class CEditSearch {
public:
    CEditSearch(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                const CEditLimits& limits)
        : m_limits(limits), m_scratch(target, m_strings) {
        // Taken first so that id 0, the default of the text ids in CState, is an entry of the
        // table.
        m_strings.Id("");
        for (int i = 0; i < target.GetLineCount(); ++i)
            m_targetIds.push_back(m_strings.Id(target.GetLine(i)));
        std::vector<ChunkPtr> chunks;
        AppendChunks(chunks, m_targetIds, 0, m_targetIds.size(), m_strings);
        m_targetLines = MakeLines(std::move(chunks));
        std::vector<uint32_t> ids;
        for (int i = 0; i < text.GetLineCount(); ++i)
            ids.push_back(m_strings.Id(text.GetLine(i)));
        chunks.clear();
        AppendChunks(chunks, ids, 0, ids.size(), m_strings);
        m_start.m_text = MakeLines(std::move(chunks));
        m_start.m_pos = start.m_pos;
        ClampToText(text, m_start.m_pos);
        m_start.m_svColumn = start.m_svColumn;
        m_start.m_register = m_strings.Id(start.m_register);
        m_start.m_registerLinewise = start.m_registerLinewise;
        m_start.m_findCmd = start.m_lastFindCmd;
        m_start.m_findChar = start.m_lastFindChar;
        m_start.m_search = m_strings.Id(start.m_searchPattern);
        m_start.m_searchForward = start.m_searchForward;
        m_start.m_dotKeys = m_strings.Id(start.m_dotKeys);
        m_start.m_dotCount = start.m_dotCount;
        m_start.m_insertText = m_strings.Id(start.m_insertText);
        m_start.m_subPattern = m_strings.Id(start.m_subPattern);
        m_start.m_subReplace = m_strings.Id(start.m_subReplace);
        // The break after each line also lets a yanked text that ends in a break be found at the
        // last line.
        for (const uint32_t id : m_targetIds)
            m_targetText += m_strings.Str(id) + "\n";
        for (const uint32_t id : m_targetIds)
            for (const char c : m_strings.Str(id)) {
                const uint8_t b = static_cast<uint8_t>(c);
                // Space, control bytes and bytes beyond ASCII are left out, so lacking them does
                // not raise the lower bound.
                if (b > 0x20 && b < 0x7F) m_needed[b >> 6] |= uint64_t{1} << (b & 63);
            }
    }

    CRoute Solve();

private:
    int Heuristic(const CState& s) const;
    void Expand(int node);
    // Types keys (one command) from the loaded state of node and takes
    // what it gives: a solution, a new state, or nothing.
    void Edge(int node, const std::string& keys, int ex = 0);
    // An insert, append, change or replace command: keys open the typing,
    // then each text the difference offers at the cursor is typed and ESC.
    void TypingEdges(int node, const std::string& keys);
    void Push(int parent, const CState& s, Cost cost, const std::string& keys);
    void Found(int parent, Cost cost, std::string_view keys);
    bool OutOfTime();
    CState Extract();
    CLinesView CurrentView() const;
    CLinesView TargetView() const;

    void MotionEdges(int node);
    void ChangeEdges(int node);
    void ExEdges(int node);
    std::vector<std::string> OperatorMotions(const CState& s) const;

    CEditLimits m_limits;
    CStrings m_strings;
    CScratch m_scratch;
    std::vector<uint32_t> m_targetIds;
    LinesPtr m_targetLines;
    uint64_t m_needed[2] = {0, 0};
    std::string m_targetText;  // the target's lines, each followed by a line break
    CState m_start;
    std::vector<CNode> m_nodes;
    // The node by which each state was reached most cheaply so far. When a better one replaces it,
    // the old node's queue entry stays behind and Solve skips it.
    std::unordered_map<CState, int, CStateHash> m_best;
    std::priority_queue<CEntry, std::vector<CEntry>, std::greater<CEntry>> m_queue;
    std::string m_keys;
    uint32_t m_seq = 0;
    std::vector<uint32_t> m_parentIds;  // the expanded state's lines
    // Higher than any real cost, so the first solution is always taken and no state is cut off
    // before there is one.
    Cost m_solutionCost = ~Cost{0};
    int m_solutionParent = -1;
    std::string m_solutionKeys;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();
    uint32_t m_edges = 0;
    bool m_stopped = false;  // the time ran out in the middle of an expansion
};

// A lower bound of the keys still needed: every printable byte of the
// target that neither the text nor a remembered text holds must be typed,
// and typing needs a command key; any other difference needs one key.
int CEditSearch::Heuristic(const CState& s) const {
    if (SameLines(*s.m_text, *m_targetLines)) return 0;
    // Bytes in the register, the repeat keys, the inserted text and the last replacement count as
    // present, since a short command can bring them back. If the target needs q and z and only q
    // is at hand, the bound is 1 for z and 1 for a command, so 2.
    uint64_t have[2] = {s.m_text->m_mask.first, s.m_text->m_mask.second};
    for (const uint32_t id : {s.m_register, s.m_dotKeys, s.m_insertText, s.m_subReplace}) {
        have[0] |= m_strings.Mask(id).first;
        have[1] |= m_strings.Mask(id).second;
    }
    const int missing =
        __builtin_popcountll(m_needed[0] & ~have[0]) + __builtin_popcountll(m_needed[1] & ~have[1]);
    return missing + 1;
}

void CEditSearch::Found(int parent, Cost cost, std::string_view keys) {
    // At equal cost the solution found first stays.
    if (cost >= m_solutionCost) return;
    m_solutionCost = cost;
    m_solutionParent = parent;
    m_solutionKeys = std::string(keys);
}

void CEditSearch::Push(int parent, const CState& s, Cost cost, const std::string& keys) {
    // Each further edge costs at least one key, so a state that already needs as many keys as the
    // solution cannot lead to a better one.
    if (KeysOf(cost) >= KeysOf(m_solutionCost)) return;
    const auto it = m_best.find(s);
    // This also drops commands that did nothing: they lead back to the expanded state at a higher
    // cost.
    if (it != m_best.end() && m_nodes[static_cast<size_t>(it->second)].m_cost <= cost) return;
    m_nodes.push_back({s, parent, cost, static_cast<uint32_t>(m_keys.size()),
                       static_cast<uint32_t>(keys.size())});
    m_keys += keys;
    const int n = static_cast<int>(m_nodes.size() - 1);
    if (it != m_best.end())
        it->second = n;
    else
        m_best.emplace(s, n);
    // The estimate is added to the keys alone. A state 3 keys from the start with 2 still needed
    // is queued as 5 keys, with its commands and ex commands as counted so far.
    m_queue.push({cost + MakeCost(static_cast<uint64_t>(Heuristic(s)), 0, 0), m_seq++, n});
}

// Reads the scratch text live: the line count is taken at the call, while the lines come from
// whatever the engine holds when they are read.
CLinesView CEditSearch::CurrentView() const {
    const CTextBuffer& t = m_scratch.m_text;
    return {t.GetLineCount(), [&t](int n) { return t.GetLine(n); }};
}

CLinesView CEditSearch::TargetView() const {
    return {static_cast<int>(m_targetIds.size()),
            [this](int n) { return std::string_view(m_strings.Str(m_targetIds[n])); }};
}

// The scratch engine's state after an edge, its text as the expanded
// state's lines with the changed run replaced.
CState CEditSearch::Extract() {
    const CViEditView& v = m_scratch.m_view;
    CState s = m_scratch.m_state;
    if (m_scratch.Changed()) {
        const CTextBuffer& t = m_scratch.m_text;
        const int n = t.GetLineCount();
        const int np = static_cast<int>(m_parentIds.size());
        int a = 0;
        while (a < n && a < np && t.GetLine(a) == m_strings.Str(m_parentIds[a]))
            ++a;
        int b = 0;
        while (b < n - a && b < np - a &&
               t.GetLine(n - 1 - b) == m_strings.Str(m_parentIds[np - 1 - b]))
            ++b;
        // An edge may change the text and change it back. Then no run is left, and the state keeps
        // its parent's text.
        if (a < n - b || a < np - b) {
            std::vector<uint32_t> ids;
            for (int i = a; i < n - b; ++i)
                ids.push_back(m_strings.Id(t.GetLine(i)));
            s.m_text = Replace(*s.m_text, a, np - b, ids, m_strings);
        }
    }
    s.m_pos = v.m_curPos;
    s.m_svColumn = v.m_svCurColumn;
    // Most edges change none of the remembered texts: those are compared
    // before they are looked up.
    auto id = [this](uint32_t was, const std::string& now) {
        return m_strings.Str(was) == now ? was : m_strings.Id(now);
    };
    s.m_register = id(s.m_register, v.m_register);
    s.m_registerLinewise = v.m_vi.m_registerLinewise;
    s.m_findCmd = v.m_lastFindCmd;
    s.m_findChar = v.m_lastFindChar;
    s.m_search = id(s.m_search, v.m_searchPattern);
    s.m_searchForward = v.m_searchForward;
    s.m_dotKeys = id(s.m_dotKeys, v.m_dotKeys);
    s.m_dotCount = v.m_dotCount;
    s.m_insertText = id(s.m_insertText, v.m_insertText);
    s.m_subPattern = id(s.m_subPattern, v.m_subPattern);
    s.m_subReplace = id(s.m_subReplace, v.m_subReplace);
    return s;
}

void CEditSearch::Edge(int node, const std::string& keys, int ex) {
    // The clock is read at every 64th edge only. Once the time is up, m_stopped makes the
    // remaining edges of the expansion return at once, so the loops that call this need no test of
    // their own.
    if ((++m_edges & 63) == 0 && OutOfTime()) m_stopped = true;
    if (m_stopped) return;
    m_scratch.Restore();
    m_scratch.Type(keys);
    const Cost cost = m_nodes[static_cast<size_t>(node)].m_cost +
                      MakeCost(keys.size(), 1, static_cast<uint64_t>(ex));
    const int goalAt = m_scratch.m_hooks.m_goalAt;
    if (goalAt >= 0) {
        // The target was reached before the last key, so only the keys up to there are paid for
        // and kept. Nothing is queued from an edge that has already solved the question.
        const Cost early = m_nodes[static_cast<size_t>(node)].m_cost +
                           MakeCost(static_cast<uint64_t>(goalAt), 1, static_cast<uint64_t>(ex));
        Found(node, early, std::string_view(keys).substr(0, static_cast<size_t>(goalAt)));
        return;
    }
    if (!m_scratch.Clean()) return;
    CState s = Extract();
    // A yank is of use only for text the target holds.
    if (keys.find('y') != std::string::npos && !m_scratch.Changed() &&
        m_targetText.find(m_scratch.m_view.m_register) == std::string::npos)
        return;
    // The game tests the texts only after a completed change: a motion on a
    // text equal to the target solves nothing.
    if (m_scratch.m_hooks.m_testedLast && SameLines(*s.m_text, *m_targetLines)) {
        Found(node, cost, keys);
        return;
    }
    Push(node, s, cost, keys);
}

// Works in two steps: keys alone are typed to see where the cursor stands and what is still
// missing, then each text is tried from the start as an Edge of its own. For cw with ab missing
// that edge is c, w, a, b and ESC: 5 keys, one command.
void CEditSearch::TypingEdges(int node, const std::string& keys) {
    if (m_stopped) return;
    m_scratch.Restore();
    m_scratch.Type(keys);
    const int goalAt = m_scratch.m_hooks.m_goalAt;
    if (goalAt >= 0) {
        Found(node,
              m_nodes[static_cast<size_t>(node)].m_cost +
                  MakeCost(static_cast<uint64_t>(goalAt), 1, 0),
              std::string_view(keys).substr(0, static_cast<size_t>(goalAt)));
        return;
    }
    if (!m_scratch.InInsert()) return;
    const std::vector<std::string> texts =
        InsertTexts(FindGaps(CurrentView(), TargetView()), m_scratch.m_view.m_curPos);
    for (const std::string& t : texts) {
        if (t.size() > 64) continue;
        Edge(node, keys + Typed(t) + kEsc);
    }
}

// The motions an operator takes, with the counts worth trying.
std::vector<std::string> CEditSearch::OperatorMotions(const CState& s) const {
    std::vector<std::string> out;
    for (const char* m : {"w", "b", "e", "W", "B", "E", "h", "l", "0", "^", "$", "j", "k", "+", "-",
                          "G", "{", "}", "%"})
        out.push_back(m);
    for (int n = 2; n <= 5; ++n)
        for (const char m : {'w', 'b', 'e', 'W', 'B', 'E', 'h', 'l', 'j', 'k'})
            out.push_back(std::to_string(n) + m);
    // Aims for f and t are taken from the cursor line, each byte once. The count 2 is added only
    // where the byte occurs at least twice.
    const std::string& line = m_strings.Str(m_parentIds[static_cast<size_t>(s.m_pos.m_line)]);
    bool seen[128] = {};
    for (const char c : line) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b >= 128 || seen[b] || !(b == '\t' || (b >= 0x20 && b <= 0x7E))) continue;
        seen[b] = true;
        const bool twice = std::count(line.begin(), line.end(), c) > 1;
        for (const char f : {'f', 't', 'F', 'T'}) {
            out.push_back(std::string(1, f) + c);
            if (twice) out.push_back(std::string("2") + f + c);
        }
    }
    if (s.m_findCmd) {
        out.push_back(";");
        out.push_back(",");
    }
    const std::string& search = m_strings.Str(s.m_search);
    if (!search.empty()) {
        out.push_back("n");
        out.push_back("N");
    }
    return out;
}

void CEditSearch::MotionEdges(int node) {
    // A copy, not a reference: Edge adds to m_nodes, which may move all nodes in memory.
    const CState s = m_nodes[static_cast<size_t>(node)].m_state;
    const int lines = s.m_text->m_count;
    for (const char* m : {"h", "l", "j", "k", "w", "b", "e", "W", "B", "E", "0",
                          "^", "$", "+", "-", "G", "{", "}", "%", "H", "M", "L"})
        Edge(node, m);
    for (int n = 2; n <= 9; ++n)
        for (const char m : {'h', 'l', 'j', 'k', 'w', 'b', 'e', 'W', 'B', 'E', '+', '-', '{', '}'})
            Edge(node, std::to_string(n) + m);
    // NG to every line of a short text; in a longer one to the lines where
    // it differs from the target and the line on either side.
    int first = 0;
    while (first < lines && first < static_cast<int>(m_targetIds.size()) &&
           m_parentIds[static_cast<size_t>(first)] == m_targetIds[static_cast<size_t>(first)])
        ++first;
    int last = lines - 1;
    for (int t = static_cast<int>(m_targetIds.size()) - 1;
         last > first && t >= 0 &&
         m_parentIds[static_cast<size_t>(last)] == m_targetIds[static_cast<size_t>(t)];
         --t)
        --last;
    for (int n = 1; n <= lines; ++n)
        if (lines <= kAllLinesUpTo || (n >= first && n <= last + 2))
            Edge(node, std::to_string(n) + 'G');
    const std::string& line = m_strings.Str(m_parentIds[static_cast<size_t>(s.m_pos.m_line)]);
    bool seen[128] = {};
    for (const char c : line) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b >= 128 || seen[b] || !(b == '\t' || (b >= 0x20 && b <= 0x7E))) continue;
        seen[b] = true;
        const auto times = static_cast<int>(std::count(line.begin(), line.end(), c));
        for (const char f : {'f', 't', 'F', 'T'})
            for (int n = 1; n <= 3 && n <= times; ++n)
                Edge(node, Count(n) + f + c);
    }
    if (s.m_findCmd)
        for (int n = 1; n <= 3; ++n) {
            Edge(node, Count(n) + ';');
            Edge(node, Count(n) + ',');
        }
    if (!m_strings.Str(s.m_search).empty())
        for (int n = 1; n <= 3; ++n) {
            Edge(node, Count(n) + 'n');
            Edge(node, Count(n) + 'N');
        }
}

void CEditSearch::ChangeEdges(int node) {
    const CState s = m_nodes[static_cast<size_t>(node)].m_state;
    const int lines = s.m_text->m_count;
    const int len =
        static_cast<int>(m_strings.Str(m_parentIds[static_cast<size_t>(s.m_pos.m_line)]).size());
    // The lines from the cursor's to the last, both included. On index 7 of 10 lines this is 3, so
    // dd, 2dd and 3dd are tried.
    const int below = lines - s.m_pos.m_line;
    // One x is tried even on an empty line; whether it is refused is left to the engine. The cap
    // of 30 keeps long lines from flooding the search with edges.
    for (int n = 1; n <= std::max(1, len - s.m_pos.m_column) && n <= 30; ++n)
        Edge(node, Count(n) + 'x');
    for (int n = 1; n <= s.m_pos.m_column && n <= 30; ++n)
        Edge(node, Count(n) + 'X');
    Edge(node, "D");
    for (int n = 1; n <= below && n <= 30; ++n) {
        Edge(node, Count(n) + "dd");
        Edge(node, Count(n) + "yy");
        Edge(node, Count(n) + 'Y');
        Edge(node, Count(n) + ">>");
        Edge(node, Count(n) + "<<");
        TypingEdges(node, Count(n) + "cc");
    }
    const std::vector<std::string> motions = OperatorMotions(s);
    for (const std::string& m : motions) {
        // Every motion is tried under all three operators. Deleting and yanking are complete at
        // once, while changing goes through TypingEdges, which adds the text.
        Edge(node, "d" + m);
        Edge(node, "y" + m);
        TypingEdges(node, "c" + m);
    }
    for (const char* m : {"j", "k", "G", "}", "{"}) {
        Edge(node, std::string(">") + m);
        Edge(node, std::string("<") + m);
    }
    // A register of several lines is put once a command: a count would only
    // multiply a text already too long.
    const bool oneLine = m_strings.Str(s.m_register).find('\n') == std::string::npos;
    for (int n = 1; n <= 9; ++n) {
        if (n == 1 || oneLine) {
            Edge(node, Count(n) + 'p');
            Edge(node, Count(n) + 'P');
        }
        if (!m_strings.Str(s.m_dotKeys).empty()) Edge(node, Count(n) + '.');
    }
    for (const char* k : {"i", "a", "I", "A", "o", "O", "C", "S", "R"})
        TypingEdges(node, k);
    for (int n = 1; n <= std::max(1, len - s.m_pos.m_column) && n <= 30; ++n)
        TypingEdges(node, Count(n) + 's');
    // r with the characters the target is missing.
    m_scratch.Restore();
    std::set<char> chars;
    for (const CGap& g : FindGaps(CurrentView(), TargetView()))
        for (const char c : g.m_missing)
            if (static_cast<uint8_t>(c) >= 0x20 && static_cast<uint8_t>(c) <= 0x7E) chars.insert(c);
    for (const char c : chars)
        for (int n = 1; n <= std::max(1, len - s.m_pos.m_column) && n <= 9; ++n)
            Edge(node, Count(n) + 'r' + c);
}

void CEditSearch::ExEdges(int node) {
    // The pairs and patterns below are worked out from the engine's text, which has to be the
    // expanded state's again after the edges before.
    m_scratch.Restore();
    const CLinesView cur = CurrentView();
    const CLinesView tgt = TargetView();
    const std::vector<CSubstPair> pairs = SubstitutePairs(cur, tgt);
    const std::vector<std::string> globals = GlobalDeletePatterns(cur, tgt);
    // The closing slash and an empty replacement may be left out.
    for (size_t i = 0; i < pairs.size() && i < 24; ++i) {
        const std::string& rep = pairs[i].m_replacement;
        const std::string body = "s/" + pairs[i].m_pattern + (rep.empty() ? "" : "/" + rep);
        // Each pair is tried on the cursor line and on the whole text, with and without g. An
        // empty replacement needs no second slash at the end of the line, but with g both have to
        // be typed: s/ab against s/ab//g.
        for (const char* range : {"", "%"}) {
            Edge(node, std::string(":") + range + body + "\r", 1);
            Edge(node, std::string(":") + range + body + (rep.empty() ? "//g\r" : "/g\r"), 1);
        }
    }
    if (!m_strings.Str(m_nodes[static_cast<size_t>(node)].m_state.m_subPattern).empty())
        for (const char* k : {":s\r", ":%s\r", ":sg\r", ":%sg\r"})
            Edge(node, k, 1);
    for (const std::string& p : globals)
        Edge(node, ":g/" + p + "/d\r", 1);
    Edge(node, ":v/./d\r", 1);
    // :d and :pu on the lines where the texts differ.
    int prefix = 0;
    while (prefix < cur.m_count && prefix < tgt.m_count && cur.m_line(prefix) == tgt.m_line(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < cur.m_count - prefix && suffix < tgt.m_count - prefix &&
           cur.m_line(cur.m_count - 1 - suffix) == tgt.m_line(tgt.m_count - 1 - suffix))
        ++suffix;
    const int last = std::min(cur.m_count - suffix, prefix + 12);
    for (int a = prefix; a < last; ++a)
        for (int b = a; b < last; ++b)
            Edge(node,
                 ":" + std::to_string(a + 1) + (a == b ? "" : "," + std::to_string(b + 1)) + "d\r",
                 1);
    if (!m_strings.Str(m_nodes[static_cast<size_t>(node)].m_state.m_register).empty())
        for (int a = prefix; a <= last; ++a)
            Edge(node, ":" + std::to_string(a) + "pu\r", 1);
}

// The line ids are laid out flat before anything is typed, because the edge methods and Extract
// look lines up in them by number. The reference s must not be used after the first edge, which
// may move the nodes.
void CEditSearch::Expand(int node) {
    const CState& s = m_nodes[static_cast<size_t>(node)].m_state;
    m_parentIds = Flatten(*s.m_text);
    m_scratch.Load(s, m_parentIds);
    MotionEdges(node);
    ChangeEdges(node);
    ExEdges(node);
}

bool CEditSearch::OutOfTime() {
    // The flag may be set from another thread. It only asks the search to stop and guards no other
    // data, so relaxed order is enough.
    if (m_limits.m_cancel && m_limits.m_cancel->load(std::memory_order_relaxed)) return true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - m_began)
                        .count();
    return ms > m_limits.m_maxMs;
}

CRoute CEditSearch::Solve() {
    CRoute r;
    // The start is a node without keys. It is not itself tested against the target, since only a
    // completed change can solve the question.
    Push(-1, m_start, 0, std::string());
    int expanded = 0;
    bool proven = true;
    while (!m_queue.empty()) {
        const CEntry e = m_queue.top();
        // The lowest estimate in the queue is a lower bound for all that is still open. Once it
        // reaches the cost of the solution, nothing better can come from there.
        if (e.m_f >= m_solutionCost) break;
        m_queue.pop();
        const CNode& n = m_nodes[static_cast<size_t>(e.m_node)];
        const auto it = m_best.find(n.m_state);
        if (it == m_best.end() || it->second != e.m_node) continue;  // a cheaper copy came
        // Checked before each expansion as well as inside it. A solution found by then is still
        // returned, only not as proven.
        if (++expanded > m_limits.m_maxStates || OutOfTime()) {
            proven = false;
            break;
        }
        Expand(e.m_node);
        if (m_stopped) {
            proven = false;
            break;
        }
    }
    if (m_solutionParent < 0 && m_solutionKeys.empty()) return r;
    std::vector<int> parts;
    // The parents lead from the last node back to the start, so the nodes are collected first and
    // their keys joined in reverse. The keys of the solving edge belong to no node and are added
    // at the end.
    for (int n = m_solutionParent; n >= 0; n = m_nodes[static_cast<size_t>(n)].m_parent)
        parts.push_back(n);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        r.m_keys.append(m_keys, m_nodes[static_cast<size_t>(*it)].m_keysAt,
                        m_nodes[static_cast<size_t>(*it)].m_keysSize);
    r.m_keys += m_solutionKeys;
    r.m_keystrokes = static_cast<int>(r.m_keys.size());
    r.m_found = true;
    // True when the search ended by itself and not at a limit. It speaks of the commands and
    // counts the expansion tries, not of every key sequence the engine accepts.
    r.m_proven = proven;
    return r;
}

}  // namespace

CEditStart EditStartOf(const CViEditView& v) {
    CEditStart s;
    // Fills the part of s that it shares with cursor questions in one assignment; the lines below
    // add what only editing needs.
    static_cast<CRouteStart&>(s) = v.RouteStart();
    s.m_register = v.m_register;
    s.m_registerLinewise = v.m_vi.m_registerLinewise;
    s.m_dotKeys = v.m_dotKeys;
    s.m_dotCount = v.m_dotCount;
    s.m_insertText = v.m_insertText;
    s.m_subPattern = v.m_subPattern;
    s.m_subReplace = v.m_subReplace;
    return s;
}

CRoute SolveEdit(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                 const CEditLimits& limits) {
    // A new search for each call, so nothing is carried over between questions. The time limit
    // counts from here, as the object notes the time when it is built.
    auto search = std::make_unique<CEditSearch>(text, start, target, limits);
    return search->Solve();
}

int SolvesIn(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
             std::string_view keys) {
    CStrings strings;
    auto scratch = std::make_unique<CScratch>(target, strings);
    scratch->LoadRun(text, start);
    // Every completed command is tested, the last key's too.
    scratch->m_hooks.m_length = static_cast<int>(keys.size()) + 1;
    for (size_t i = 0; i < keys.size(); ++i) {
        scratch->m_hooks.m_typed = static_cast<int>(i) + 1;
        scratch->m_view.ProcessKey(static_cast<uint8_t>(keys[i]));
        // Stops at the first key that makes the texts equal, even when later keys would change the
        // text again. The result counts keys from 1, and -1 means that none did.
        if (scratch->m_hooks.m_goalAt >= 0) return scratch->m_hooks.m_goalAt;
    }
    return -1;
}
