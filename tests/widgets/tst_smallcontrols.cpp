// The number field's key filter and its validator (text that arrives without
// a key press), numbers in the C locale, and the small controls.

#include "widgets/controlsize.h"
#include "widgets/numbertextfield.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLocale>
#include <QtTest>

#include <cmath>

class TestSmallControls : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void shortcutsStillWork();
    void textWithoutKeys_data();
    void textWithoutKeys();
    void programTextIsNotFiltered();
    void numbersInTheCLocale_data();
    void numbersInTheCLocale();
    void smallControls();
};

namespace {

// A field holding `text` with the cursor at `cursor` (or a selection from
// `cursor` of `selection` characters), after typing `keys`.
QString typed(const QString &text, int cursor, int selection, const QList<QPair<int, QString>> &keys)
{
    // Each call uses a fresh field, so no row inherits text, cursor or undo history from another.
    NumberTextField field;
    field.setText(text);
    if (selection > 0)
        field.setSelection(cursor, selection);
    else
        field.setCursorPosition(cursor);
    for (const auto &[key, keyText] : keys) {
        // The key text is set explicitly because the filter is expected to judge what the key
        // types, not just its key code; sendEvent delivers the event at once, so the text read
        // afterwards reflects every key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(&field, &press);
    }
    return field.text();
}

using Keys = QList<QPair<int, QString>>;

} // namespace

void TestSmallControls::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selection");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("expected");
    const Keys point{{Qt::Key_Period, "."}};
    // A point is refused in an empty field and at position 0 of a number, but accepted right after
    // a digit.
    QTest::newRow("point into an empty field") << "" << 0 << 0 << point << "";
    QTest::newRow("digit then point") << "" << 0 << 0 << Keys{{Qt::Key_1, "1"}, {Qt::Key_Period, "."}} << "1.";
    QTest::newRow("point at the start of a number") << "12" << 0 << 0 << point << "12";
    QTest::newRow("second point at the end") << "1.5" << 3 << 0 << point << "1.5";
    // Typing a point over the selected point must leave "1.5" unchanged, whether it is refused or
    // simply replaces a point with a point.
    QTest::newRow("second point over the selected point") << "1.5" << 1 << 1 << point << "1.5";
    QTest::newRow("digit after the point") << "1.5" << 3 << 0 << Keys{{Qt::Key_7, "7"}} << "1.57";
    QTest::newRow("letters, blank, minus, comma swallowed")
        << "5" << 1 << 0 << Keys{{Qt::Key_A, "a"}, {Qt::Key_Space, " "}, {Qt::Key_Minus, "-"}, {Qt::Key_Comma, ","}}
        << "5";
    QTest::newRow("Return and Escape swallowed")
        << "5" << 1 << 0 << Keys{{Qt::Key_Return, "\r"}, {Qt::Key_Escape, "\x1b"}} << "5";
    QTest::newRow("Backspace") << "12" << 2 << 0 << Keys{{Qt::Key_Backspace, "\b"}} << "1";
    QTest::newRow("Delete") << "12" << 0 << 0 << Keys{{Qt::Key_Delete, "\x7f"}} << "2";
    // Left, Home and End carry no text yet still move the cursor, so navigation keys pass through
    // the filter.
    QTest::newRow("Left then digit") << "12" << 2 << 0 << Keys{{Qt::Key_Left, ""}, {Qt::Key_9, "9"}} << "192";
    QTest::newRow("Home then digit") << "12" << 2 << 0 << Keys{{Qt::Key_Home, ""}, {Qt::Key_9, "9"}} << "912";
    QTest::newRow("End then digit") << "12" << 0 << 0 << Keys{{Qt::Key_End, ""}, {Qt::Key_9, "9"}} << "129";
    // The key code is Key_1, but the full-width text is swallowed, so the typed text decides the
    // outcome.
    QTest::newRow("full-width digit typed") << "1" << 1 << 0 << Keys{{Qt::Key_1, QStringLiteral("１")}} << "1";
}

void TestSmallControls::keys()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selection);
    QFETCH(Keys, keys);
    QFETCH(QString, expected);
    QCOMPARE(typed(text, cursor, selection, keys), expected);
}

void TestSmallControls::shortcutsStillWork()
{
    NumberTextField field;
    field.setText(QStringLiteral("12.5"));
    // Control combinations pass the filter: select all, then copy to the clipboard.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field.selectedText(), QStringLiteral("12.5"));
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));
    // Backspace on the selected text empties the field; paste then brings the copied text back,
    // and undo takes the paste away again.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("12.5"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QString());
}

void TestSmallControls::textWithoutKeys_data()
{
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("expected");
    // A paste that would make a bad number is refused whole, leaving "7"; only "12.5" is inserted
    // at cursor 1.
    QTest::newRow("paste letters") << true << "abc" << "7";
    QTest::newRow("paste two points") << true << "1.2.3" << "7";
    QTest::newRow("paste a negative") << true << "-5" << "7";
    QTest::newRow("paste a German decimal") << true << "0,5" << "7";
    QTest::newRow("paste a number") << true << "12.5" << "712.5";
    // The same rule applies to text committed by an input method: full-width digits are refused,
    // while ASCII digits are inserted.
    QTest::newRow("input method: full-width digits") << false << QStringLiteral("１２") << "7";
    QTest::newRow("input method: digits") << false << "34" << "734";
}

void TestSmallControls::textWithoutKeys()
{
    QFETCH(bool, paste);
    QFETCH(QString, incoming);
    QFETCH(QString, expected);
    NumberTextField field;
    field.setText(QStringLiteral("7"));
    field.setCursorPosition(1);
    if (paste) {
        QApplication::clipboard()->setText(incoming);
        field.paste();
    } else {
        // An event holding only a commit string, with no key press, so the text bypasses the key
        // filter and meets only the validator.
        QInputMethodEvent commit;
        commit.setCommitString(incoming);
        QApplication::sendEvent(&field, &commit);
    }
    QCOMPARE(field.text(), expected);
}

void TestSmallControls::programTextIsNotFiltered()
{
    NumberTextField field;
    // Text set by the program passes neither the filter nor the validator.
    field.setText(QStringLiteral("abc"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
}

void TestSmallControls::numbersInTheCLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("0.12") << 0.12 << "0.12";
    // Written without exponent notation.
    QTest::newRow("0.00001 without exponent") << 0.00001 << "0.00001";
    // 1.005 has no exact binary form, yet it must be written as "1.005" and read back as exactly
    // the same double.
    QTest::newRow("1.005") << 1.005 << "1.005";
    // No group separators and no decimal part for a whole number.
    QTest::newRow("2147483") << 2147483.0 << "2147483";
}

void TestSmallControls::numbersInTheCLocale()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // A German default locale would write "0,5", which the field can neither
    // take nor read.
    const QLocale before;
    // The default locale is restored before any QCOMPARE, because a failing compare returns early
    // and would otherwise leave the German default in place for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString written = NumberTextField::textOf(value);
    double read = -1;
    const bool ok = NumberTextField::readNumber(written, &read);
    QLocale::setDefault(before);
    QCOMPARE(written, text);
    QVERIFY(ok);
    QCOMPARE(read, value);

    double untouched = 42;
    // Every rejected read, the empty string included, returns false and leaves the out value at
    // 42.
    for (const char *bad : {"", ".", "0,5", "abc"}) {
        QVERIFY2(!NumberTextField::readNumber(QLatin1String(bad), &untouched), bad);
        QCOMPARE(untouched, 42.0);
    }
    // A point with digits on only one side is still read.
    QVERIFY(NumberTextField::readNumber(QStringLiteral(".5"), &read));
    QCOMPARE(read, 0.5);
    QVERIFY(NumberTextField::readNumber(QStringLiteral("5."), &read));
    QCOMPARE(read, 5.0);
}

void TestSmallControls::smallControls()
{
    const qreal regular = QApplication::font().pointSizeF();
    ControlSize::CheckBoxSmall check(QStringLiteral("Rect"));
    ControlSize::RadioButtonSmall radio(QStringLiteral("A/D"));
    // Small from construction, without a call by the window.
    QVERIFY(check.font().pointSizeF() < regular);
    QVERIFY(radio.font().pointSizeF() < regular);
    // Twice small is still small, not smaller.
    const qreal small = check.font().pointSizeF();
    // Asking again for Small keeps the current size, and Regular brings back the application
    // font's size.
    ControlSize::setControlSize(&check, ControlSize::Small);
    QCOMPARE(check.font().pointSizeF(), small);
    ControlSize::setControlSize(&check, ControlSize::Regular);
    QCOMPARE(check.font().pointSizeF(), regular);
}

QTEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
