// The target pane of the core: it shows the target text of an editing
// question and stays blank for cursor-movement questions. The Qt shell's
// widget forwards its paints here.
#pragma once

class CQorvexApp;
class CQorvexDoc;
class CDrawSurface;

class CTargetView {
public:
    CTargetView(CQorvexApp& app, CQorvexDoc& doc) : m_app(app), m_doc(doc) {}

    // Paints the pane (it has been erased to the background before).
    void OnDraw(CDrawSurface& surface);

private:
    CQorvexApp& m_app;
    CQorvexDoc& m_doc;
};
