#include "widgets/numbertextfield.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

NumberTextField::NumberTextField(QWidget *parent)
    : QLineEdit(parent)
{
    // The key filter alone would let a paste of "abc" or an input method's
    // full-width "１２" in. A point at the start stays acceptable here so that
    // deleting the digits before a point ("1.5" -> ".5") is not refused.
    static const QRegularExpression form(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    setValidator(new QRegularExpressionValidator(form, this));
}

QString NumberTextField::textOf(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool NumberTextField::readNumber(const QString &text, double *value)
{
    bool ok = false;
    // QString::toDouble reads the C locale only.
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool NumberTextField::letsThrough(const QKeyEvent *event) const
{
    static constexpr QKeySequence::StandardKey shortcuts[] = {
        QKeySequence::Copy, QKeySequence::Cut,  QKeySequence::Paste,
        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
    };
    for (QKeySequence::StandardKey key : shortcuts) {
        if (event->matches(key))
            return true;
    }

    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }

    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9')
        return true;
    if (c == u'.') {
        // Where the point would go: the start of the selection, else the cursor.
        const int insertion = hasSelectedText() ? selectionStart() : cursorPosition();
        return !this->text().contains(u'.') && insertion > 0;
    }
    return false;
}

void NumberTextField::keyPressEvent(QKeyEvent *event)
{
    if (letsThrough(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Swallowed: the key does nothing here and goes no further.
    event->accept();
}
