// The command list that a front end shows the player, read from the key
// table's and the ex command table's own one-line descriptions, so that what
// a command does is written in one place.
#pragma once

#include <string>
#include <vector>

struct CCmdListRow {
    std::string m_keys;  // the keys as typed: "x", "d  dd", ":s[ubstitute]"
    std::string m_what;  // what the command does, one line
};

// The command-mode keys that are no motion and that the game takes, in the
// key list's order; keys that share a description share a row ("1 2 ... 9").
// An operator shows its doubled form beside it (d  dd).
std::vector<CCmdListRow> EditCmdList();

// The ex commands, each with its shortest abbreviation in brackets.
std::vector<CCmdListRow> ExCmdList();
