/*
 * Makes one count label in plain text, using the parent's font (or the application's when there is
 * no parent) at 85 percent of its size.
 */
#include "mainwindow/countlabel.h"

#include <QApplication>
#include <QLabel>

namespace CountLabel {

QLabel *create(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont small = parent ? parent->font() : QApplication::font();
    // A font sized in pixels reports a point size of -1, so it is kept as it is rather than
    // scaled; a 12 pt font becomes 10.2 pt.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    label->setAlignment(kAlignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace CountLabel
