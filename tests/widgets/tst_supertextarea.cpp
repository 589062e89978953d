// The text area's fixed paragraph settings survive a wholesale text change,
// and its two text properties edit through the cursor.

#include "widgets/supertextarea.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QtTest>

class TestSuperTextArea : public QObject
{
    Q_OBJECT
private slots:
    void settingsAfterConstructionAndTextSet();
    void lineSpacing_data();
    void lineSpacing();
    void allText();
    void selectedText_data();
    void selectedText();
    void fontSurvivesTextChanges();
};

namespace {

// Every block's line height and type, the root frame's four margins and the tab distance.
void verifySettings(const SuperTextArea &area, double spacing)
{
    // The fixed values are 2 for the side margins, 5 top and bottom and 28 for tab stops; spacing
    // varies per test, 5 being the value a new area starts with.
    const QTextDocument *doc = area.document();
    // Walks every block so a format lost on any later line, not only the first, fails the test.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QCOMPARE(b.blockFormat().lineHeight(), spacing);
        QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    }
    const QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    QCOMPARE(frame.leftMargin(), 2.0);
    QCOMPARE(frame.rightMargin(), 2.0);
    QCOMPARE(frame.topMargin(), 5.0);
    QCOMPARE(frame.bottomMargin(), 5.0);
    QCOMPARE(doc->defaultTextOption().tabStopDistance(), 28.0);
}

} // namespace

void TestSuperTextArea::settingsAfterConstructionAndTextSet()
{
    SuperTextArea area;
    // A new area already has spacing 5 and an unmodified document.
    verifySettings(area, 5);
    QVERIFY(!area.document()->isModified());

    // setPlainText alone drops the block formats and the margins (Qt 6.4).
    area.setAreaText(QStringLiteral("one\ntwo\nthree"));
    // Three lines give three blocks, each of which must carry the settings again.
    QCOMPARE(area.document()->blockCount(), 3);
    verifySettings(area, 5);
    QVERIFY(!area.document()->isModified());
    // Filling is no step the user could undo.
    QVERIFY(!area.document()->isUndoAvailable());
}

void TestSuperTextArea::lineSpacing_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("applied");
    // Spacing 0.5 is expected to come back as 1.0, so values below 1 are raised to 1, while 7
    // passes unchanged.
    QTest::newRow("below 1 is raised") << 0.5 << 1.0;
    QTest::newRow("7") << 7.0 << 7.0;
}

void TestSuperTextArea::lineSpacing()
{
    QFETCH(double, asked);
    QFETCH(double, applied);
    SuperTextArea area;
    area.setAreaText(QStringLiteral("a\nb"));
    area.setLineSpacing(asked);
    QCOMPARE(area.lineSpacing(), applied);
    // Checks that setLineSpacing reached every existing block, not only the stored value.
    verifySettings(area, applied);
    // And a later wholesale text keeps it.
    area.setAreaText(QStringLiteral("c\nd\ne"));
    verifySettings(area, applied);
}

void TestSuperTextArea::allText()
{
    SuperTextArea area;
    area.setAreaText(QStringLiteral("keep\tme"));
    // An empty string is expected to leave the text as it was.
    area.setAllText(QString());
    QCOMPARE(area.allText(), QStringLiteral("keep\tme"));
    area.setAllText(QStringLiteral("xyz"));
    QCOMPARE(area.allText(), QStringLiteral("xyz"));
    // Unlike setAreaText, setAllText marks the document modified.
    QVERIFY(area.document()->isModified());
    // Through the editing path: it can be undone.
    area.undo();
    QCOMPARE(area.allText(), QStringLiteral("keep\tme"));
}

void TestSuperTextArea::selectedText_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replaced") << QStringLiteral("ZZZ") << QStringLiteral("abZZZef");
    QTest::newRow("empty deletes") << QString() << QStringLiteral("abef");
}

void TestSuperTextArea::selectedText()
{
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    SuperTextArea area;
    area.setAreaText(QStringLiteral("abcdef"));
    QTextCursor cursor = area.textCursor();
    // Anchor at 2 and position at 4 select the characters at indexes 2 and 3, "cd" of "abcdef".
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
    QCOMPARE(area.selectedText(), QStringLiteral("cd"));
    // The replacement takes the selection's place: "ab" + "ZZZ" + "ef", or "abef" when it is
    // empty.
    area.setSelectedText(replacement);
    QCOMPARE(area.allText(), expected);
}

void TestSuperTextArea::fontSurvivesTextChanges()
{
    SuperTextArea area;
    // Family and point size are both checked, so either one falling back after a text change fails
    // the test.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(16);
    area.setFont(font);
    area.setAreaText(QStringLiteral("first"));
    area.setAllText(QStringLiteral("second"));
    // A fresh cursor moved to the end reads the character format of the last text written, here by
    // setAllText.
    QTextCursor cursor(area.document());
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(cursor.charFormat().font().pointSizeF(), 16.0);
    verifySettings(area, 5);
}

QTEST_MAIN(TestSuperTextArea)
#include "tst_supertextarea.moc"
