#pragma once

#include <QLineEdit>

// A one-line field for a decimal number of seconds: typed keys other than
// digits, one decimal point (not as the first character) and the editing and
// movement keys are swallowed. The standard shortcuts (copy, cut, paste,
// select all, undo, redo) still work.
//
// Text that arrives without a key press (a paste, a drop, a middle-click
// paste, an input method's commit) is held to the same form by a validator,
// so only digits with at most one point can enter that way either. Text the
// program sets with setText() is taken as it is.
class NumberTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberTextField(QWidget *parent = nullptr);

    // The number in the C locale, whatever the user's locale: "0.5", never
    // "0,5". Digits only, no exponent, as short as reads back the same value.
    static QString textOf(double value);
    // The field's number read in the C locale; false for an empty or
    // unreadable text ("", ".") and for a value that is not finite.
    static bool readNumber(const QString &text, double *value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool letsThrough(const QKeyEvent *event) const;
};
