// What the edit view works on: the edit text, its undo history and the
// settings that rule editing. The document that owns the text provides it
// (CQorvexDoc::EditContext); the engine reads nothing else of the document
// or the application.
#pragma once

#include <string>

#include "text/TextBuffer.h"
#include "text/Undo.h"

struct CEditContext {
    CTextBuffer& m_text;
    CUndoManager& m_undo;
    // Text-changing commands are allowed (an editing question is loaded).
    const bool& m_editable;
    // Consecutive insertions merge into one undo record (the undo history
    // reads the same flag); a put of lines turns it off for its own step.
    bool& m_undoMerge;
    // Line numbers are shown: the text starts further right in the pane.
    const bool& m_lineNumbers;
    // The name and the file of the text, put in by \F and \P of :s (the
    // file is empty for a text that comes from no file).
    const std::string& m_title;
    const std::string& m_pathName;
};
