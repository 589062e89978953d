#pragma once

#include "widgets/glyphviewwidget.h"

#include <QObject>

#include <functional>

class FontDocument;

// What the glyph view draws from, and what it hands back. Each paint takes
// the record, rows, selection and check marks of the font on display, the
// view settings and the zoom from Settings, and whether the sidebar is
// hidden; a zoom to fit becomes the zoom (Settings, which the slider
// follows), and the pan is kept for the next start. The view is redrawn
// whenever one of these says it changed, and only then.
class GlyphViewFeed : public QObject, public GlyphViewHost
{
    Q_OBJECT
public:
    GlyphViewFeed(FontDocument *document, GlyphViewWidget *view, std::function<bool()> sidebarHidden);

    // A style was chosen: the view starts unpanned, or, for the first face
    // of a run (`starting`), at the pan stored when the last run ended.
    void resetPan(bool starting);

    // GlyphViewHost
    void fillGlyphViewInputs(GlyphViewInputs &inputs) override;
    void glyphViewZoomFitted(int zoom) override;
    void glyphViewStorePan(int x, int y) override;
    void RefreshGlyphViewer() override;

private:
    FontDocument *m_document;
    GlyphViewWidget *m_view;
    std::function<bool()> m_sidebarHidden;
};
