// Key mappings of command mode: :map and :unmap, and the expansion of a left
// side typed in command mode. The table itself is CKeyMapTable.
#include <string>

#include "vi/Messages.h"
#include "vi/ViEditView.h"

void CViEditView::DeleteAllMappings() {
    m_keyMap.DeleteAllMappings();
    m_mapPending.clear();
}

bool CViEditView::exMap(int, int, const std::string& arg, bool) {
    if (arg.empty()) {
        std::string list;
        m_keyMap.ListMappings(list);
        Host().MessageBoxOk(list);
        return true;
    }
    const size_t space = arg.find(' ');
    if (space == std::string::npos) return false;
    const std::string left = arg.substr(0, space);
    size_t rhs = space;
    while (rhs < arg.size() && arg[rhs] == ' ')
        ++rhs;
    if (!m_keyMap.AddMapping(left, arg.substr(rhs))) {
        Host().MessageBoxOk(kMsgAmbiguous);
        return false;
    }
    return true;
}

bool CViEditView::exUnmap(int, int, const std::string& arg, bool) {
    if (!m_keyMap.RemoveMapping(arg)) {
        Host().MessageBoxOk(kMsgNoSuchMapping);
        return false;
    }
    return true;
}

bool CViEditView::MapKey(uint8_t ch) {
    // Counts are never mapped: a digit is looked up only as the argument of
    // a pending operator, r or find.
    if (ch >= '0' && ch <= '9' && m_vi.m_operator == 0 && m_vi.m_replacePending == 0 &&
        m_vi.m_motionKey == 0)
        return false;
    m_mapPending.push_back(static_cast<char>(ch));
    CKeyMapEntry* entry = m_keyMap.Find(m_mapPending);
    if (entry == nullptr) {
        // The keys are kept while they may still grow into a left side.
        if (!m_keyMap.IsPrefixOfLeftSide(m_mapPending)) m_mapPending.clear();
        return false;
    }
    // The pending command is dropped, and with it its recording for `.`: the
    // right side's keys would otherwise join it, `.` among them, and a `.`
    // in the keys that `.` replays replays itself without end.
    m_vi.m_motionKey = 0;
    m_vi.m_replacePending = 0;
    m_vi.m_operator = 0;
    DropRecording();
    m_mapPending.clear();
    // A mapping reached again from its own expansion, or one more link of a
    // chain of mappings than the stack can hold, is dropped.
    if (entry->m_busy || m_mapDepth >= kMaxMapDepth) {
        Host().MessageBoxOk(kMsgRecursiveMapping);
        return true;
    }
    const bool saved = m_vi.m_inMapping;
    m_vi.m_inMapping = true;
    entry->m_busy = true;
    ++m_mapDepth;
    // The right side is copied: its keys may redefine or remove this mapping.
    const std::string rhs = entry->m_rhs;
    for (char c : rhs)
        ProcessKey(static_cast<uint8_t>(c), 1);
    // A mode the expansion left open is ended as Esc ends it, so that an
    // insertion closes its undo step and leaves the cursor on a character;
    // dropping back to command mode without that would not.
    if (m_vi.m_mode != kModeCommand) ProcessKey(27, 1);
    m_game->GoalTest();
    ResetCmdState();
    --m_mapDepth;
    entry->m_busy = false;
    m_vi.m_inMapping = saved;
    if (!saved) m_keyMap.ReleaseRetired();
    return true;
}
