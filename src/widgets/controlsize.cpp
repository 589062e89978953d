#include "widgets/controlsize.h"

#include <QApplication>
#include <QFont>

namespace ControlSize {

namespace {

qreal scaleOf(NSControlSize size)
{
    switch (size) {
    case Small:
        return 0.85;
    case Mini:
        return 0.75;
    case Regular:
        break;
    }
    return 1.0;
}

} // namespace

void setControlSize(QWidget *control, NSControlSize size)
{
    if (!control)
        return;
    const qreal scale = scaleOf(size);
    if (scale == 1.0) {
        // An empty font resolves nothing, so the control inherits again.
        control->setFont(QFont());
        return;
    }
    // Scaled from the font the control's class gets by default, so calling
    // this twice does not shrink the control twice.
    QFont font = QApplication::font(control);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    control->setFont(font);
}

CheckBoxSmall::CheckBoxSmall(QWidget *parent)
    : QCheckBox(parent)
{
    setControlSize(this, Small);
}

CheckBoxSmall::CheckBoxSmall(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setControlSize(this, Small);
}

RadioButtonSmall::RadioButtonSmall(QWidget *parent)
    : QRadioButton(parent)
{
    setControlSize(this, Small);
}

RadioButtonSmall::RadioButtonSmall(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    setControlSize(this, Small);
}

} // namespace ControlSize
