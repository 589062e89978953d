#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QKeyEvent;

// Lets the window's chords through a text field. A focused QLineEdit claims
// some chords for its own editing before any shortcut sees them (on X11,
// Ctrl+U deletes the whole line), so a command bound to such a chord would not
// run while the field has focus. Installed on a field, this filter declines
// that claim for the given chords, and the window's shortcut runs instead; any
// other key, the field's standard edit chords among them, stays the field's.
class ChordPassFilter : public QObject
{
    Q_OBJECT
public:
    explicit ChordPassFilter(QList<QKeySequence> chords, QObject *parent = nullptr);

    bool passes(const QKeyEvent &event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QKeySequence> m_chords;
};
