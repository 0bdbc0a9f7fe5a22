// The target pane of the core: it shows the target text of an editing
// question; in a cursor-movement question it stays blank while the edit pane
// shows the target, and shows the text around the target while it cannot. The Qt shell's
// widget forwards its paints here.
#pragma once

class CQorvexApp;
class CQorvexDoc;
class CDrawSurface;

class CTargetView {
public:
    CTargetView(CQorvexApp& app, CQorvexDoc& doc) : m_app(app), m_doc(doc) {}

    // Paints the pane (it has been erased to the background before).
    // targetApart: a cursor question's target is out of the edit pane's
    // sight (CPaneScrolls), the pane shows the edit text around it.
    void OnDraw(CDrawSurface& surface, bool targetApart = false);

private:
    CQorvexApp& m_app;
    CQorvexDoc& m_doc;
};
