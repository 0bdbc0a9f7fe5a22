// The address part of an ex command line: line addresses with their offsets,
// ranges, and the delimited patterns that addresses, :substitute and :global
// read. These read only the command line, the text and the line numbers
// they are given (and the remembered search pattern a pattern address uses),
// so they work on a bare buffer.
#pragma once

#include <string>

#include "text/TextBuffer.h"

// Lines are numbered from 1. The last line number: the line count, less a
// final empty line, so a loaded text numbers its real lines 1 to L; a text
// without lines (only the final empty line) numbers none: L is 0.
int LastLineNumber(const CTextBuffer& text);

// Reads up to an unescaped delim into out (a backslash and the byte after
// it, and both bytes of a double-byte character, are kept together); p ends
// after the delimiter. False at the NUL, where p then stays.
bool ReadDelimited(const char*& p, char delim, std::string& out);

// The line number (1-based) of the pattern line address /pattern/ or
// ?pattern? from line cur, or 0 with message. An empty pattern reuses the
// remembered searchPattern; a given one replaces it. The walk wraps around
// the ends of the text and tests line cur last.
int SearchLineAddress(const CTextBuffer& text, std::string& searchPattern, int cur, bool forward,
                      const std::string& pattern, std::string& message);

// What an address reads besides the command line and the line numbers: the
// text its patterns search, the remembered search pattern, and the message
// of the last address that failed.
struct CExAddressText {
    const CTextBuffer& m_text;
    std::string& m_searchPattern;
    std::string m_message;
};

// Address status: an address (or its default) was taken, an error, none here.
enum { kAddrOk = 0, kAddrError = 1, kAddrNone = 2 };

// At most one address at p: digits, `$` (last), `.` (cur), /pattern/ or
// ?pattern?. Before the end, `+`, `,`, `-` or `;` the value is def (status
// kAddrOk); before any other byte it is def with kAddrNone. p is consumed
// only by what was read.
int ParseAddress(CExAddressText& at, const char*& p, int def, int cur, int last, int& value);
// An address and its `+n` / `-n` offsets (an offset without a number is 1).
// k is the index of the address in the range: a missing address after a
// comma (k > 0) stands for cur.
int ParseAddressWithOffsets(CExAddressText& at, const char*& p, int k, int cur, int last,
                            int& value);
// The range part: addresses separated by `,` or `;` (after `;` the value is
// the current line of the addresses that follow); only the last two count,
// in ascending order. given: at least one address. False on an address
// error, with at.m_message saying why.
bool ParseRange(CExAddressText& at, const char*& p, int cur, int lastLine, int& first, int& last,
                bool& given);
