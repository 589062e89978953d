/*
 * Hands a field's ShortcutOverride events on to the shortcut map when the key is one of the listed
 * single-chord sequences; every other event goes to the default filter.
 */
#include "widgets/chordpassfilter.h"

#include <QKeyEvent>

ChordPassFilter::ChordPassFilter(QList<QKeySequence> chords, QObject *parent)
    : QObject(parent), m_chords(std::move(chords))
{
    m_chords.removeAll(QKeySequence());
}

bool ChordPassFilter::passes(const QKeyEvent &event) const
{
    // The keypad modifier is masked off, so a key pressed on the keypad matches a chord written
    // without it.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    for (const QKeySequence &chord : m_chords) {
        if (chord.count() == 1 && chord[0] == pressed)
            return true;
    }
    return false;
}

bool ChordPassFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && passes(*static_cast<QKeyEvent *>(event))) {
        // Not overridden: the shortcut map gets the key.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
