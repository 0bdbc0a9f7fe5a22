// The engine state a cursor route starts from: the cursor with its
// remembered display column, the last find (for ; and ,) and the last search
// (n, N). The view hands out its own (CViEditView::RouteStart); the route
// solver searches from one.
#pragma once

#include <string>

#include "text/TextBuffer.h"

struct CRouteStart {
    CTextPos m_pos;
    int m_svColumn = 0;
    char m_lastFindCmd = 0;
    char m_lastFindChar = 0;
    std::string m_searchPattern;
    bool m_searchForward = true;
};
