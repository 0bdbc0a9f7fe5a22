// Compile: the anchors pass, the tokenizer and the recursive-descent parser.
#include <cstring>

#include "regex/RegexProgram.h"
#include "text/Dbcs.h"

namespace {

// Turns a pattern into a syntax tree and then into the tables the matcher uses. Compile resets the
// program and takes the anchors and word marks off the two ends by looking at bytes; anywhere else
// the parser reads those signs as ordinary characters. The parser keeps one token of lookahead in
// m_tok, and its methods leave the first token they do not consume there for their caller. An
// error is kept in m_error and ends the parse through null nodes. The finished tree goes to
// BuildAutomaton, whose positions BuildTables then reads.
enum {
    TkEnd = 0,
    TkChar = 1,
    TkAny = 2,
    TkSetOpen = 5,
    TkSetClose = 6,
    TkStar = 7,
    TkPlus = 8,
    TkQuestion = 9,
    TkGroupOpen = 10,
    TkGroupClose = 11,
    TkAlt = 12,
};

// An operator token also carries its own byte in m_value, which lets a bracket take it as a plain
// member. m_escaped tells "\-" from the '-' that makes a range. A fresh token is TkEnd, so
// returning early from Next means the end of the pattern.
struct CToken {
    int m_kind = TkEnd;
    uint16_t m_value = 0;
    bool m_escaped = false;
};

int HexDigit(uint8_t b) {
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    return -1;
}

using NodePtr = std::unique_ptr<CRegexNode>;

NodePtr MakeNode(int kind) {
    NodePtr n = std::make_unique<CRegexNode>();
    n->m_kind = kind;
    return n;
}

// Tokenizer and parser over the pattern bytes left by the anchors pass.
class CParser {
public:
    CParser(const uint8_t* p, const uint8_t* end) : m_p(p), m_end(end) {}

    // Next must load the first token before any parse method looks at m_tok. Outside a group a
    // stray "\)" or '|' is an error, so a successful parse has used up the whole pattern.
    NodePtr ParseTop() {
        Next();
        return ParseSequence(false);
    }
    int GetError() const { return m_error; }

private:
    // A character starting at m_p (double-byte aware) as one code.
    uint16_t ReadChar() {
        // The caller has checked that a byte is left. The bytes 0x82 0xA0 become the one code
        // 0x82A0, while a lead byte without a valid trail byte stands for itself.
        const uint8_t b = *m_p++;
        if (IsLeadByte(b) && m_p < m_end && IsTrailByte(*m_p)) return uint16_t(b << 8 | *m_p++);
        return b;
    }

    void Next() {
        m_tok = CToken();
        if (m_p >= m_end) return;
        const uint8_t b = *m_p;
        if (b == '\\') {
            ++m_p;
            if (m_p >= m_end) return;  // a trailing backslash ends the pattern
            const uint8_t e = *m_p;
            m_tok.m_escaped = true;
            m_tok.m_value = '\\';
            if (e == '(') {
                ++m_p;
                m_tok.m_kind = TkGroupOpen;
            } else if (e == ')') {
                ++m_p;
                m_tok.m_kind = TkGroupClose;
            } else if (e == 'x' || e == 'X') {
                ++m_p;
                uint16_t v = 0;
                // Takes as many hex digits as follow, up to four: "\x41" gives 0x41, but "\x41b"
                // gives 0x41B and not 'A' followed by 'b'. With no digit the code stays 0, which
                // the tables never let match.
                for (int n = 0; n < 4 && m_p < m_end && HexDigit(*m_p) >= 0; ++n, ++m_p)
                    v = uint16_t(v * 16 + HexDigit(*m_p));
                m_tok.m_kind = TkChar;
                m_tok.m_value = v;
            } else if (e == 'b') {
                ++m_p;
                m_tok.m_kind = TkChar;
                m_tok.m_value = 8;
            } else if (e == 't') {
                ++m_p;
                m_tok.m_kind = TkChar;
                m_tok.m_value = 9;
            } else {
                m_tok.m_kind = TkChar;
                m_tok.m_value = ReadChar();
            }
            return;
        }
        m_tok.m_value = b;
        switch (b) {
            case '.':
                m_tok.m_kind = TkAny;
                break;
            case '[':
                m_tok.m_kind = TkSetOpen;
                break;
            case ']':
                m_tok.m_kind = TkSetClose;
                break;
            case '*':
                m_tok.m_kind = TkStar;
                break;
            case '+':
                m_tok.m_kind = TkPlus;
                break;
            case '?':
                m_tok.m_kind = TkQuestion;
                break;
            case '|':
                m_tok.m_kind = TkAlt;
                break;
            default:
                m_tok.m_kind = TkChar;
                m_tok.m_value = ReadChar();
                // ReadChar has already moved past the character, one byte or two; the shared
                // increment below would skip another byte.
                return;
        }
        ++m_p;
    }

    // Collects atoms until ParseAtom returns null. A repeat operator arrives as a node without a
    // child and takes the sequence's last child as its operand, so "a**" nests one star in
    // another. Null is returned only for an error; an empty sequence is a valid result, as for an
    // empty branch.
    NodePtr ParseSequence(bool inGroup) {
        NodePtr seq = MakeNode(RnSequence);
        for (;;) {
            NodePtr atom = ParseAtom(inGroup);
            if (!atom || m_error) break;
            const int k = atom->m_kind;
            if (k == RnStar || k == RnPlus || k == RnQuestion) {
                // Each branch has its own sequence, so an operator right after "\(" or '|' finds
                // no operand, just as one at the start of the pattern does.
                if (seq->m_children.empty()) {
                    m_error = ReErrNoOperand;
                    break;
                }
                NodePtr last = std::move(seq->m_children.back());
                seq->m_children.pop_back();
                // For "abc*" the run "abc" is cut to "ab", which goes back into the sequence, and
                // a new node with "c" becomes the star's child. A run of one character is moved
                // whole.
                if (last->m_kind == RnString && last->m_codes.size() > 1) {
                    // The operator applies to the last character of a run only.
                    NodePtr one = MakeNode(RnString);
                    one->m_codes.push_back(last->m_codes.back());
                    last->m_codes.pop_back();
                    seq->m_children.push_back(std::move(last));
                    last = std::move(one);
                }
                atom->m_children.push_back(std::move(last));
            }
            seq->m_children.push_back(std::move(atom));
        }
        if (m_error) return nullptr;
        return seq;
    }

    // Null means either that the sequence has ended or that an error occurred, and m_error tells
    // which. A "\)" or '|' that ends a branch is left in m_tok, because ParseGroup decides by it
    // whether another branch follows.
    NodePtr ParseAtom(bool inGroup) {
        switch (m_tok.m_kind) {
            case TkChar: {
                NodePtr s = MakeNode(RnString);
                while (m_tok.m_kind == TkChar) {
                    s->m_codes.push_back(m_tok.m_value);
                    Next();
                }
                return s;
            }
            case TkAny:
                Next();
                return MakeNode(RnAny);
            case TkStar:
            case TkPlus:
            case TkQuestion: {
                NodePtr r = MakeNode(m_tok.m_kind == TkStar   ? RnStar
                                     : m_tok.m_kind == TkPlus ? RnPlus
                                                              : RnQuestion);
                Next();
                return r;
            }
            case TkSetOpen:
                return ParseBracket();
            case TkGroupOpen: {
                NodePtr g = MakeNode(RnGroup);
                ParseGroup(*g);
                if (m_error) return nullptr;
                return g;
            }
            case TkGroupClose:
            case TkAlt:
                if (!inGroup) m_error = ReErrNoOpenGroup;
                return nullptr;
            case TkSetClose:
                m_error = ReErrNoOpenBracket;
                return nullptr;
            default:
                return nullptr;
        }
    }

    // Reads members as tokens, not bytes, and uses their values, so "[.*]" holds a dot and a star.
    // The first unescaped ']' closes the set even directly after '[': "[]" is an empty set.
    NodePtr ParseBracket() {
        Next();  // past '['
        NodePtr n = MakeNode(RnSet);
        if (m_tok.m_kind == TkChar && m_tok.m_value == '^') {
            n->m_kind = RnNegSet;
            Next();
        }
        n->m_set = std::make_unique<CCharSet>();
        for (;;) {
            if (m_tok.m_kind == TkSetClose) {
                Next();
                return n;
            }
            if (m_tok.m_kind == TkEnd) {
                m_error = ReErrNoCloseBracket;
                return nullptr;
            }
            // The member is held back until the next token shows whether a range follows. In
            // "[a-z]" it becomes the lower end; in "[-a]" the leading '-' is itself the member; in
            // "[a\-z]" the escaped '-' makes no range and three members are added.
            const uint16_t c = m_tok.m_value;
            Next();
            if (m_tok.m_kind == TkChar && m_tok.m_value == '-' && !m_tok.m_escaped) {
                Next();
                if (m_tok.m_kind == TkEnd) {
                    m_error = ReErrNoCloseBracket;
                    return nullptr;
                }
                // Whatever the token, its value is the upper end: "[a-]]" is a range.
                n->m_set->AddRange(c, m_tok.m_value);
                Next();
            } else {
                n->m_set->Add(c);
            }
        }
    }

    void ParseGroup(CRegexNode& group) {
        for (;;) {
            Next();  // past "\(" or '|'
            NodePtr branch = ParseSequence(true);
            if (!branch) break;
            group.m_children.push_back(std::move(branch));
            // On '|' the loop goes round again and Next steps over it. Since an empty sequence is
            // not null, "\(a|\)" gets two branches, the second of them empty.
            if (m_tok.m_kind != TkAlt) break;
        }
        if (m_tok.m_kind == TkGroupClose) {
            Next();
            return;
        }
        // The group did not end on "\)": this replaces any error found inside.
        m_error = ReErrNoCloseGroup;
    }

    const uint8_t* m_p;
    const uint8_t* m_end;
    CToken m_tok;
    int m_error = 0;
};

// True when a token of the pattern begins at byte i (i < L): the bytes before
// it are read as the tokenizer reads them, a backslash together with the
// character it escapes and a lead byte with its trail byte. So a '$' after
// "\\" or after the 0x5C second byte of a character is no escaped '$'.
bool TokenStartsAt(const uint8_t* p, int L, int i) {
    auto charLen = [&](int j) {
        return IsLeadByte(p[j]) && j + 1 < L && IsTrailByte(p[j + 1]) ? 2 : 1;
    };
    // Whether a byte begins a token depends on what precedes it, so the walk starts at the front.
    // For the '$' of "a\$" at index 2, j goes 0, 1, 3 and misses it; for "\\$" it goes 0, 2 and
    // lands on it.
    int j = 0;
    while (j < i)
        j += p[j] == '\\' && j + 1 < L ? 1 + charLen(j + 1) : charLen(j);
    return j == i;
}

// The fewest bytes a match of the node takes: a character is at least one
// byte, a string node's codes above 0xFF two.
int MinBytes(const CRegexNode& n) {
    int sum = 0;
    switch (n.m_kind) {
        case RnString:
            for (uint16_t c : n.m_codes)
                sum += c > 0xFF ? 2 : 1;
            return sum;
        case RnAny:
        case RnSet:
        case RnNegSet:
            return 1;
        case RnStar:
        case RnQuestion:
            return 0;
        case RnPlus:
            return n.m_children.empty() ? 0 : MinBytes(*n.m_children[0]);
        case RnGroup: {
            // The shortest branch counts, and -1 marks that none has been seen yet, since 0 is a
            // real length. "\(abc|d\)e+" needs 1 byte for the group and 1 for the plus, 2 in all.
            int least = -1;
            for (const auto& branch : n.m_children) {
                const int b = MinBytes(*branch);
                if (least < 0 || b < least) least = b;
            }
            return least < 0 ? 0 : least;
        }
        default:  // a sequence
            for (const auto& child : n.m_children)
                sum += MinBytes(*child);
            return sum;
    }
}

}  // namespace

void CRegexProgram::Reset() {
    m_tree.reset();
    m_error = 0;
    m_anchorStart = m_anchorEnd = m_wordStart = m_wordEnd = false;
    // Compile sets another variant only on its way to success, so after any failure this value
    // remains.
    m_variant = MvNone;
    m_posCount = 0;
    m_minLength = 0;
    m_final = 0;
    m_start = 1;
    m_bwdFinal = 0;
    m_lead.m_len = m_need.m_len = m_tail.m_len = 0;
    m_oneChar = false;
    m_chain.clear();
    m_loopCount = 0;
    m_groupCount = 0;
    // BuildAutomaton adds bits to m_bwd with |=, so bits left from an earlier pattern would become
    // false transitions. The positions also point at sets owned by the tree released above.
    for (CRegexPos& p : m_pos)
        p = CRegexPos();
    for (uint32_t& m : m_groupMask)
        m = 0;
    for (std::string& t : m_subText)
        t.clear();
    m_resultLine = m_matchStart = m_matchEnd = nullptr;
}

bool CRegexProgram::Compile(const char* pattern, bool subMatch) {
    Reset();
    m_subMatch = subMatch;
    size_t len = 0;
    // Counting stops one past the limit, so at most 129 bytes are read however long the string is.
    // A pattern of exactly 128 bytes is accepted.
    while (len <= size_t(kMaxPattern) && pattern[len] != '\0')
        ++len;
    if (len > size_t(kMaxPattern)) {
        m_error = ReErrTooLong;
        return false;
    }

    const char* p = pattern;
    int L = int(len);
    if (L > 0 && p[0] == '^') {
        m_anchorStart = true;
        ++p;
        --L;
    }
    if (L >= 2 && p[0] == '\\' && p[1] == '<') {
        m_wordStart = true;
        p += 2;
        L -= 2;
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    // A '$' at the end anchors unless a backslash escapes it; a 0x5C byte that
    // is the second byte of a double-byte character or that is itself escaped
    // ("\\$") escapes nothing.
    if (L > 0 && p[L - 1] == '$' && TokenStartsAt(b, L, L - 1)) {
        m_anchorEnd = true;
        // Nothing is left to parse in "$" or "^$", so no automaton is built. BuildTables still
        // runs, with zero positions, to clear the acceptance tables of the previous pattern.
        if (L == 1) {
            m_variant = m_anchorStart ? MvLineStart : MvLineEnd;
            BuildTables();
            return true;
        }
        --L;
    }
    // "\>" at the end: the backslash must begin a token, so it is neither the
    // second byte of a double-byte character nor escaped ("\\>").
    if (L > 1 && p[L - 2] == '\\' && p[L - 1] == '>' && TokenStartsAt(b, L, L - 2)) {
        // This comes after the '$' is removed, so "ab\>$" sets both flags. In "ab$\>" the '$' was
        // not last and stays an ordinary character.
        m_wordEnd = true;
        L -= 2;
    }

    CParser parser(b, b + L);
    // The tree is kept after a successful compile because positions of bracket sets point into its
    // nodes. An empty pattern gives an empty sequence, which is no error and yields no positions.
    m_tree = parser.ParseTop();
    if (parser.GetError() != 0 || !m_tree) {
        m_error = parser.GetError() != 0 ? parser.GetError() : int(ReErrSyntax);
        m_tree.reset();
        return false;
    }
    if (!BuildAutomaton()) {
        m_tree.reset();
        return false;
    }
    m_minLength = MinBytes(*m_tree);
    BuildTables();
    BuildPrefilter();
    // A leading '^' decides the variant even when '$' is present as well: "^a$" is MvLineStart
    // with m_anchorEnd still set.
    m_variant = m_anchorStart ? MvLineStart : m_anchorEnd ? MvLineEnd : MvUnanchored;
    const CRegexNode* only = m_tree.get();
    // ParseTop wraps its result in a sequence, so "." arrives as a sequence with one child.
    // Unwrapping it lets a lone dot or bracket count as m_oneChar; a literal such as "a" or a
    // group such as "\(.\)" does not.
    while (only->m_kind == RnSequence && only->m_children.size() == 1)
        only = only->m_children[0].get();
    m_oneChar = m_variant == MvUnanchored && !m_wordStart && !m_wordEnd &&
                (only->m_kind == RnAny || only->m_kind == RnSet || only->m_kind == RnNegSet);
    return true;
}
