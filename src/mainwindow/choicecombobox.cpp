#include "mainwindow/choicecombobox.h"

#include <QSignalBlocker>
#include <QWheelEvent>

ChoiceComboBox::ChoiceComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Only changes made while the signals are not blocked reach here: the
    // user's choices (mouse, keys, wheel).
    connect(this, &QComboBox::currentIndexChanged, this, &ChoiceComboBox::userChanged);
    // Not WheelFocus: a wheel passing over the pop-up must not take the focus
    // and then change the font.
    setFocusPolicy(Qt::StrongFocus);
}

void ChoiceComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ChoiceComboBox::removeAllRows()
{
    const QSignalBlocker blocker(this);
    clear();
}

void ChoiceComboBox::addRow(const QString &text, const QVariant &tag)
{
    const QSignalBlocker blocker(this);
    addItem(text, tag);
}

void ChoiceComboBox::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(row);
    }
    emit SelectionChanged(row);
}

void ChoiceComboBox::selectNoRow()
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
}

void ChoiceComboBox::userChanged(int row)
{
    if (row >= 0)
        emit SelectionChanged(row);
}
