#pragma once

#include "glyphview/glyphviewinputs.h"

#include <QObject>

class FontDocument;
class GlyphViewWidget;

// Tells the glyph view what to draw, and keeps what its draws decide. On
// each notice of a change to what the view shows (the document's record,
// rows, selection and check marks, Settings::viewChanged, the sidebar hidden
// or shown) it hands the view fresh inputs, and the view redraws; the view
// reads nothing else. It is the one that speaks to the view: a style choice's
// pan and View > Zoom to Fit come through it too. A zoom to fit becomes the
// zoom (Settings, which the slider follows), and the pan each draw ends with
// is kept for the next start.
class GlyphViewFeed : public QObject
{
    Q_OBJECT
public:
    GlyphViewFeed(FontDocument *document, GlyphViewWidget *view);

    // A style choice: the view starts unpanned, or, for the first face of a
    // run (`starting`), at the pan stored when the last run ended.
    void resetPan(bool starting);
    // The sidebar hid or showed: the view's information block moves with it.
    void setSidebarHidden(bool hidden);
    // View > Zoom to Fit: the view's next paint fits the font box; the zoom
    // it chose reaches Settings after that paint (zoomFitted).
    void zoomToFit();
    // Hands the view its inputs as they stand now; the view redraws.
    void RefreshGlyphViewer();

private:
    GlyphViewInputs inputsNow() const;

    FontDocument *m_document;
    GlyphViewWidget *m_view;
    bool m_sidebarHidden = false;
};
