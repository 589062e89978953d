#include "mainwindow/popupmenu.h"

#include <QSignalBlocker>
#include <QWheelEvent>

PopupMenu::PopupMenu(QWidget *parent)
    : QComboBox(parent)
{
    // Only changes made while the signals are not blocked reach here: the
    // user's choices (mouse, keys, wheel).
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::userChanged);
    // Not WheelFocus: a wheel passing over the pop-up must not take the focus
    // and then change the font.
    setFocusPolicy(Qt::StrongFocus);
}

void PopupMenu::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void PopupMenu::removeAllRows()
{
    const QSignalBlocker blocker(this);
    clear();
}

void PopupMenu::addRow(const QString &text, const QVariant &tag)
{
    const QSignalBlocker blocker(this);
    addItem(text, tag);
}

void PopupMenu::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(row);
    }
    emit SelectionChanged(row);
}

void PopupMenu::selectNoRow()
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
}

void PopupMenu::userChanged(int row)
{
    if (row >= 0)
        emit SelectionChanged(row);
}
