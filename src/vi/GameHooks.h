// The one narrow interface through which the edit view reaches the game
// played on it, as CHost is its way to the desktop. The view calls each hook
// at a fixed point of a key's road; the game controller implements them.
// Without a game the view uses CNoGame and is a plain editor.
#pragma once

#include <cstdint>

class CGameHooks {
public:
    virtual ~CGameHooks() = default;

    // Key entry, before the key is interpreted: false when the game used the
    // key up (no game runs) and the engine must not see it.
    virtual bool GameKeyEntry(uint8_t ch) = 0;
    // A command of a statistics category (vi/CmdCategory.h) was dispatched:
    // kCatFirstKey to kCatLastKey a key of the key table (not counted while
    // `.` replays), kCatExJump an ex line jump.
    virtual void GameCountCategory(int category) = 0;
    // A motion typed with a count finished.
    virtual void GameCountedMotion() = 0;
    // A change finished (leaving insert mode included): the goal test of
    // editing questions.
    virtual void GoalTest() = 0;
    // The player submits the cursor position (ESC or g in command mode).
    virtual void SubmitPos() = 0;
};

// No game: every key goes to the engine and nothing is counted or tested.
class CNoGame final : public CGameHooks {
public:
    bool GameKeyEntry(uint8_t) override { return true; }
    void GameCountCategory(int) override {}
    void GameCountedMotion() override {}
    void GoalTest() override {}
    void SubmitPos() override {}
};
