// The application object of the core: settings flags and the records of the
// course on screen. The Qt shell owns one.
#pragma once

#include <string>

#include "game/CmdStat.h"

class CHost;
class CQorvexDoc;

class CQorvexApp {
public:
    explicit CQorvexApp(CHost& host);

    CHost& Host() { return m_host; }

    bool m_lineNumber = false;  // line numbers shown in both panes
    bool m_undoMerge = true;    // consecutive insertions merge into one undo record

    CQorvexDoc* m_pDoc = nullptr;  // the document on screen

private:
    CHost& m_host;
};
