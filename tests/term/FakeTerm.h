// A terminal for the tests: keys come from a script, frames are kept.
#pragma once

#include <deque>
#include <functional>

#include "term/TermGame.h"
#include "term/TermIo.h"

class CFakeTerm : public CTermIo {
public:
    CFakeTerm(int width, int height) : m_width(width), m_height(height) {}

    // An empty script answers a box with Enter, so that no test waits; an
    // idle terminal lets the time-out pass instead.
    CTermKey ReadKey(int timeoutMs) override {
        m_lastTimeout = timeoutMs;
        if (m_keys.empty()) {
            if (m_idle) return {};
            ++m_autoEnters;
            return CTermKey::Text("\r", "\r");
        }
        CTermKey k = m_keys.front();
        m_keys.pop_front();
        return k;
    }
    bool KeyWaiting() override { return m_reportWaiting && !m_keys.empty(); }
    void Present(const CCellScreen& screen, ECursorShape shape) override {
        m_last = screen;
        m_shape = shape;
        ++m_presents;
        if (m_onPresent) m_onPresent(screen);
    }
    void Size(int& width, int& height) override {
        width = m_width;
        height = m_height;
    }
    void Bell() override { ++m_bells; }
    void ForgetScreen() override { ++m_forgets; }
    void Suspend() override {
        ++m_suspends;
        if (m_whileSuspended) m_whileSuspended();
    }
    bool CopyToClipboard(const std::string& utf8) override {
        m_clipboard = utf8;
        return m_clipboardWorks;
    }

    // Queues typed text (UTF-8, one key per character) for ReadKey.
    void Type(const std::string& utf8) {
        for (size_t i = 0; i < utf8.size();) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            const std::string one = utf8.substr(i, n);
            m_keys.push_back(CTermKey::Text(one, TypedToEngineBytes(one)));
            i += n;
        }
    }

    int m_width;
    int m_height;
    std::deque<CTermKey> m_keys;
    CCellScreen m_last;
    ECursorShape m_shape = ECursorShape::Block;
    int m_presents = 0;
    bool m_reportWaiting = false;  // KeyWaiting tells of queued keys
    int m_bells = 0;
    int m_autoEnters = 0;
    int m_forgets = 0;
    int m_suspends = 0;
    int m_lastTimeout = 0;
    bool m_idle = false;
    std::function<void()> m_whileSuspended;
    std::function<void(const CCellScreen&)> m_onPresent;
    std::string m_clipboard;
    bool m_clipboardWorks = true;
};

// Feeds keys to the game one by one, as the loop would, answering any box
// from the script.
inline void Play(CTermGame& game, CFakeTerm& term, const std::string& utf8) {
    term.Type(utf8);
    while (!term.m_keys.empty()) {
        const CTermKey k = term.m_keys.front();
        term.m_keys.pop_front();
        game.HandleKey(k);
    }
}
