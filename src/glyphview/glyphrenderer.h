#pragma once

#include "glyphview/glyphscene.h"

#include <QFont>

class QPainter;
class QPaintDevice;

// The label font of the view at a size in view units, made for the device it
// is measured or painted on (a QImage counts 96 dots per inch, a PDF writer at
// resolution 72 counts points), so screen and PDF labels never share metrics.
QFont viewLabelFont(double sizeInViewUnits, const QPaintDevice *device);

// Measures labels with the label font on one device.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QPaintDevice *device) : m_device(device) {}
    double width(const QString &text, double fontSize) override;

private:
    const QPaintDevice *m_device;
    double m_size = -1;
    QFont m_font;
};

// Paints a scene with its lower-left corner at the painter's (0, height) and y
// flipped, so one view unit is one device unit. Used for the widget, for
// images in tests and for PDF pages alike. The painter's transform is left
// alone: a scaled painter would scale every stroke and turn text upside down,
// so each point and path is mapped here instead.
void renderScene(QPainter &painter, const GlyphScene &scene);
