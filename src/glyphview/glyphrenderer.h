#pragma once

#include "glyphview/glyphscenetypes.h"

#include <QFont>

class QPainter;
class QPaintDevice;

// The label font of the view at a size in view units, made for the device it
// is measured or painted on (a QImage counts 96 dots per inch, a PDF writer at
// resolution 72 counts points), so screen and PDF labels never share metrics.
QFont viewLabelFont(double sizeInViewUnits, const QPaintDevice *device);

// The size PDF labels are measured and set at, then scaled to the size the
// scene gives them (11 x units per em / zoom: a fifth of a unit at 16 units
// per em and the highest zoom, hundreds of units at 2048). Far from the
// sizes where a font engine rounds advances to whole units or finds no
// font for a size that rounds to 0 (then Qt tries every fallback font, for
// seconds, and draws nothing); the same label widths at any size.
constexpr double kPdfLabelLayoutSize = 100;

// Measures labels with the label font on one device: at the size asked, or,
// given a layout size, at that size and scaled to the size asked.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QPaintDevice *device, double layoutSize = 0)
        : m_device(device), m_layoutSize(layoutSize)
    {
    }
    double width(const QString &text, double fontSize) override;

private:
    const QPaintDevice *m_device;
    double m_layoutSize;
    double m_size = -1;
    QFont m_font;
};

// Paints a scene with its lower-left corner at the painter's (0, height) and y
// flipped, so one view unit is one device unit. Used for the widget, for
// images in tests and for PDF pages alike. The painter's transform is left
// alone: a scaled painter would scale every stroke and turn text upside down,
// so each point and path is mapped here instead.
// A PDF scene's labels are set at kPdfLabelLayoutSize and scaled down or up
// to their size, each on its own.
void renderScene(QPainter &painter, const GlyphScene &scene);
