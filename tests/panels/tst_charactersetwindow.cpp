// The covered-character-set window: its title, the face its text is set in,
// what opens for which record, and Save through the save dialog answered by a
// chooser, read back with a small RTF reader of its own.

#include "panels/charactersetwindow.h"

#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "support/characterwindows.h"
#include "widgets/filedialogs.h"
#include "widgets/supertextarea.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tests the window that lists the characters a font face covers: the title built from the face's
// names, the file name it suggests, its window settings, the font its text is set in, which
// records open a window and which raise an alert, and saving as RTF. saveTo answers the save
// dialog by installing a chooser in FileDialogs, so no dialog appears, and readRtf, a small parser
// defined here, checks the written bytes. init installs an alert sink that records each message
// and explanation. cleanup closes every character window and puts the previous sink back, so each
// test starts with no windows and no alerts. initTestCase runs a Python script on the temporary
// directory, which must exit with 0, before any test opens ctl.ttf or astral.ttf from there.
const QString kDejaVuBold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
const QString kNoto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

// Wraps a face in a shared record whose file is the face's own path; every other field keeps its
// default.
FontRecordConstPtr recordOf(const FontFace &face)
{
    auto ft = std::make_shared<FontRecord>();
    ft->NSFont = face;
    ft->file = face.filePath;
    return ft;
}

// What a reader gets from the document: the body text and the font names.
// Groups, control words with a signed number and their blank delimiter,
// \uN with one fallback character skipped (\uc1), \par, \line, \tab and the
// escaped \ { }; anything else is dropped. Empty text and `balanced` false
// when braces do not pair up.
struct Read
{
    QString text;
    // Each entry is the text before a ';' inside the font table group, trimmed; control words
    // there add nothing, so "{\f0\fnil ctl;}" yields "ctl".
    QStringList fonts;
    bool balanced = true;
    // Cleared by any byte of 0x80 or above, or by NUL, so a save written purely in 7-bit bytes and
    // escapes can be checked.
    bool ascii = true;
};

// Walks the bytes once, keeping a brace depth; every character goes through put, which sends it
// either to the font-name buffer while inside the font table or to the body text.
Read readRtf(const QByteArray &rtf)
{
    Read r;
    int depth = 0;
    // Depth of the group in which \fonttbl appeared, or -1 outside it; groups nested inside the
    // table still count as table content because the test is depth >= fontTableDepth.
    int fontTableDepth = -1;
    QString font;
    bool skipNext = false;
    auto put = [&](QChar c) {
        if (skipNext) {
            skipNext = false;
            return;
        }
        if (fontTableDepth >= 0 && depth >= fontTableDepth) {
            if (c == u';') {
                r.fonts << font.trimmed();
                font.clear();
            } else {
                font += c;
            }
            return;
        }
        r.text += c;
    };
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        // Checked before any branch, so a high byte anywhere, even inside a control word or the
        // font table, clears ascii.
        if (uchar(c) >= 0x80 || c == 0)
            r.ascii = false;
        if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            // Compared before the decrement: the table's own closing brace is seen at the same
            // depth at which \fonttbl was recorded.
            if (fontTableDepth == depth)
                fontTableDepth = -1;
            // A closing brace with no open group makes depth negative; balanced becomes false and
            // parsing carries on.
            if (--depth < 0)
                r.balanced = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            put(QLatin1Char(c));
            ++i;
        } else if (i + 1 < rtf.size() && !std::isalpha(uchar(rtf[i + 1]))) {
            put(QLatin1Char(rtf[i + 1]));
            i += 2;
        } else {
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && rtf[k] == '-')
                ++k;
            while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                ++k;
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            i = k;
            if (word == "u") {
                // A negative parameter stands for a code unit above 32767: -257 + 65536 = 65279,
                // which is U+FEFF.
                put(QChar(char16_t(number < 0 ? number + 65536 : number)));
                skipNext = true;
            } else if (word == "par") {
                put(u'\n');
            } else if (word == "line") {
                put(QChar(0x2028));
            } else if (word == "tab") {
                put(u'\t');
            } else if (word == "fonttbl") {
                // Records the depth of the group holding \fonttbl, so the group's closing brace
                // ends the table.
                fontTableDepth = depth;
            }
        }
    }
    // Groups still open at the end also count as unbalanced.
    if (depth != 0)
        r.balanced = false;
    return r;
}

} // namespace

class TestCharacterSetWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titles_data();
    void titles();
    void suggestedName();
    void windowSettings();
    void shownInTheFace_data();
    void shownInTheFace();
    void whatOpens();
    void saveUnedited();
    void saveAfterAnEdit();
    void saveFailureIsReported();

private:
    // Opens the window for the generated ctl.ttf face, whose names are all "ctl"; this is why the
    // saves below are offered ctl.rtf and why the font table holds "ctl".
    CharacterSetWindow *openCtl()
    {
        const FontFace face{QStringLiteral("ctl"), QStringLiteral("Regular"), QStringLiteral("ctl"),
                            QStringLiteral("ctl"), m_dir.filePath(QStringLiteral("ctl.ttf")), 0};
        return CharacterSetWindow::showCharacters(recordOf(face));
    }
    // Save with the save dialog answering `path`; the name it was offered
    // (the type it was asked for in m_offeredType).
    QString saveTo(CharacterSetWindow *w, const QString &path)
    {
        QString offered;
        // The chooser records the name and type it was offered and returns path as if the user had
        // picked it; an empty path acts as a cancel.
        const auto previous = FileDialogs::setChooser([&](QWidget *, const QString &suggested, const FileType &type) {
            offered = suggested;
            m_offeredType = &type;
            return path;
        });
        const bool handled = w->_FileSave_Action();
        // The earlier chooser is put back before handled is checked, so later code does not keep
        // the test chooser.
        FileDialogs::setChooser(previous);
        // "(not handled)" can never equal a file name, so a QCOMPARE against the expected name
        // fails visibly.
        if (!handled)
            return QStringLiteral("(not handled)");
        return offered;
    }
    QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes, which readRtf turns into empty text
        // with balanced still true.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QStringList m_alerts;
    // Compared by address with &FileTypes::Rtf(), so the chooser must be handed that very object.
    const FileType *m_offeredType = nullptr;
    AlertSink::Sink m_previousSink;
};

void TestCharacterSetWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Runs the configured Python interpreter on make_cmap_fonts.py with the temporary directory as
    // its argument; a nonzero exit fails the whole case.
    QCOMPARE(QProcess::execute(GLYVORA_PYTHON, {GLYVORA_FONTINFO_TESTS "/make_cmap_fonts.py", m_dir.path()}), 0);
}

void TestCharacterSetWindow::init()
{
    m_alerts.clear();
    // Message and explanation are joined with '|', so one QCOMPARE checks both.
    m_previousSink = AlertSink::install(
        [this](const QString &message, const QString &explanation) { m_alerts << message + u'|' + explanation; });
}

void TestCharacterSetWindow::cleanup()
{
    for (CharacterSetWindow *w : characterWindows())
        w->close();
    // close() only requests deletion; sending the posted DeferredDelete events destroys the
    // windows, and characterWindows() must then be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(characterWindows().isEmpty());
    AlertSink::install(m_previousSink);
}

void TestCharacterSetWindow::titles_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("title");
    QTest::newRow("display name") << QStringLiteral("DejaVu Sans Bold") << QStringLiteral("DejaVu Sans Bold");
    // "System Font" and its Japanese form are replaced by the PostScript name, which titles() sets
    // to "PS-Name".
    QTest::newRow("System") << QStringLiteral("System Font") << QStringLiteral("PS-Name");
    QTest::newRow("システム") << QStringLiteral("システムフォント") << QStringLiteral("PS-Name");
    // Only the first character is changed: a leading '.' becomes '_', so "..Foo" keeps its second
    // dot, and a dot after a line break is not at the start.
    QTest::newRow("leading dot") << QStringLiteral(".Foo") << QStringLiteral("_Foo");
    QTest::newRow("two leading dots") << QStringLiteral("..Foo") << QStringLiteral("_.Foo");
    QTest::newRow("inner dot") << QStringLiteral("Foo.Bar") << QStringLiteral("Foo.Bar");
    QTest::newRow("dot after a line break stays") << QStringLiteral("Foo\n.Bar") << QStringLiteral("Foo\n.Bar");
}

void TestCharacterSetWindow::titles()
{
    QFETCH(QString, displayName);
    QFETCH(QString, title);
    FontFace face;
    face.displayName = displayName;
    face.postScriptName = QStringLiteral("PS-Name");
    QCOMPARE(CharacterSetWindow::titleFor(face), title);
}

void TestCharacterSetWindow::suggestedName()
{
    // '/' becomes '_' and ".rtf" is appended; otherwise the name stays as given, so "_Foo" is not
    // changed again.
    QCOMPARE(CharacterSetWindow::suggestedFileName(QStringLiteral("A/B Sans")), QStringLiteral("A_B Sans.rtf"));
    QCOMPARE(CharacterSetWindow::suggestedFileName(QStringLiteral("_Foo")), QStringLiteral("_Foo.rtf"));
}

void TestCharacterSetWindow::windowSettings()
{
    CharacterSetWindow *w = openCtl();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(w->size(), QSize(560, 338));
    QCOMPARE(w->minimumSize(), QSize(64, 64));
    QVERIFY(!w->textArea()->isReadOnly());
    QCOMPARE(w->textArea()->wordWrapMode(), QTextOption::WrapAnywhere);
    // Filling the window with its characters does not count as an edit.
    QVERIFY(!w->textArea()->document()->isModified());

    auto *save = w->findChild<QAction *>(QStringLiteral("FileSave"));
    auto *close = w->findChild<QAction *>(QStringLiteral("FileClose"));
    QVERIFY(save && close);
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(close->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));

    // The QPointer is null once the deletion requested by WA_DeleteOnClose runs, showing that
    // Close destroyed the window rather than hiding it.
    QPointer<CharacterSetWindow> guard(w);
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestCharacterSetWindow::shownInTheFace_data()
{
    QTest::addColumn<FontFace>("face");
    QTest::addColumn<int>("covered");
    QTest::addColumn<bool>("fitsTheWidth");
    // A covered value of -1 skips the count; only values above 0 are compared.
    QTest::newRow("DejaVu Sans Bold")
        << FontFace{QStringLiteral("DejaVu Sans"), QStringLiteral("Bold"), QStringLiteral("DejaVuSans-Bold"),
                    QStringLiteral("DejaVu Sans Bold"), kDejaVuBold, 0}
        << -1 << true;
    // Face 3 of the collection: its Hangul jamo, listed in order, would join
    // into one cluster wider than the window.
    QTest::newRow("Noto Sans CJK TC")
        << FontFace{QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Regular"),
                    QStringLiteral("NotoSansCJKtc-Regular"), QStringLiteral("Noto Sans CJK TC Regular"), kNoto, 3}
        << 42220 << true;
}

void TestCharacterSetWindow::shownInTheFace()
{
    QFETCH(FontFace, face);
    QFETCH(int, covered);
    QFETCH(bool, fitsTheWidth);
    // The rows use fonts installed on the system; when one is absent the row is skipped rather
    // than failed.
    if (!QFile::exists(face.filePath))
        QSKIP("font not installed");
    CharacterSetWindow *w = CharacterSetWindow::showCharacters(recordOf(face));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), face.displayName);
    const QFontInfo info(w->textArea()->font());
    // QFontInfo reports the font actually resolved, so a fallback to another family or style fails
    // here.
    QCOMPARE(info.family(), face.family);
    QCOMPARE(info.styleName(), face.style);
    QCOMPARE(w->textArea()->font().pointSizeF(), 16.0);
    // The count is in UTF-16 code units of the body read back from the RTF.
    if (covered > 0)
        QCOMPARE(readRtf(w->rtfDocument()).text.size(), covered);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    // After exposure and a round of events the layout is done; a scroll maximum of 0 means no line
    // is wider than the view.
    if (fitsTheWidth)
        QCOMPARE(w->textArea()->horizontalScrollBar()->maximum(), 0);

    // Edited, it saves the characters as they were, with the one typed.
    const QString before = readRtf(w->rtfDocument()).text;
    SuperTextArea *area = w->textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::Start);
    QTest::keyClicks(area, QStringLiteral("X"));
    QVERIFY(area->document()->isModified());
    const QString after = readRtf(w->rtfDocument()).text;
    // The X is typed before the first character, so the saved body must be exactly one unit longer
    // and equal X followed by the earlier text.
    QCOMPARE(after.size(), before.size() + 1);
    QVERIFY(after == QLatin1Char('X') + before);
}

void TestCharacterSetWindow::whatOpens()
{
    // No record, or a record without a face: nothing, and nothing said.
    QVERIFY(!CharacterSetWindow::showCharacters(nullptr));
    QVERIFY(!CharacterSetWindow::showCharacters(std::make_shared<FontRecord>()));
    QVERIFY(m_alerts.isEmpty());

    // Two requests, two windows.
    QVERIFY(openCtl());
    QVERIFY(openCtl());
    QCOMPARE(characterWindows().size(), 2);

    // A face whose file went away, or is no font: no empty window, an alert.
    FontFace gone{QStringLiteral("Gone"), QStringLiteral("Regular"), QStringLiteral("Gone"), QStringLiteral("Gone"),
                  m_dir.filePath(QStringLiteral("gone.ttf")), 0};
    QVERIFY(!CharacterSetWindow::showCharacters(recordOf(gone)));
    const QString junkPath = m_dir.filePath(QStringLiteral("junk.ttf"));
    QFile junk(junkPath);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font at all");
    junk.close();
    FontFace unreadable = gone;
    unreadable.filePath = junkPath;
    QVERIFY(!CharacterSetWindow::showCharacters(recordOf(unreadable)));
    // Still two: neither failure left a window behind.
    QCOMPARE(characterWindows().size(), 2);
    QCOMPARE(m_alerts,
             (QStringList{QStringLiteral("The covered characters of this font could not be read.|The font file was not found."),
                          QStringLiteral("The covered characters of this font could not be read.|The font file could not be read.")}));

    // A face with nothing in the plane opens, empty, as asked.
    FontFace astral = gone;
    astral.filePath = m_dir.filePath(QStringLiteral("astral.ttf"));
    CharacterSetWindow *w = CharacterSetWindow::showCharacters(recordOf(astral));
    QVERIFY(w);
    QVERIFY(w->textArea()->toPlainText().isEmpty());
}

void TestCharacterSetWindow::saveUnedited()
{
    CharacterSetWindow *w = openCtl();
    QVERIFY(w);
    const QString path = m_dir.filePath(QStringLiteral("ctl-saved.rtf"));
    // The offered name comes from the face ("ctl"), not from the path the chooser returns.
    QCOMPARE(saveTo(w, path), QStringLiteral("ctl.rtf"));
    QCOMPARE(m_offeredType, &FileTypes::Rtf());
    const QByteArray bytes = readFile(path);
    const Read r = readRtf(bytes);
    QVERIFY(r.balanced);
    QVERIFY(r.ascii);
    // \fs is given in half-points, so 32 is the 16 pt that shownInTheFace checks on screen.
    QVERIFY(bytes.contains("\\fs32"));
    QCOMPARE(r.fonts, QStringList{QStringLiteral("ctl")});
    // The characters as read, not as the document reads them back: U+0000 is
    // left out; LF, CR and U+2029 end paragraphs; U+00A0 and U+2028 stay.
    const char16_t expected[] = {u'\t', u'\n', u'\n', 0x1F, u' ', u'5', u'\\', u'{', u'}', 0x7F, 0xA0, 0xE9,
                                 0x2028, u'\n', 0xE000, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC, 0xFFFE, 0xFFFF};
    QCOMPARE(r.text, QString::fromUtf16(expected, std::size(expected)));
    QVERIFY(m_alerts.isEmpty());

    // A cancel writes nothing and is handled.
    QVERIFY(QFile::remove(path));
    // An empty path from the chooser counts as a cancel: the name was still offered, so the action
    // reports it handled, yet nothing is written.
    QCOMPARE(saveTo(w, QString()), QStringLiteral("ctl.rtf"));
    QVERIFY(!QFile::exists(path));
}

void TestCharacterSetWindow::saveAfterAnEdit()
{
    CharacterSetWindow *w = openCtl();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    SuperTextArea *area = w->textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::Start);
    QTest::keyClicks(area, QStringLiteral("X"));
    QVERIFY(area->document()->isModified());
    const QString path = m_dir.filePath(QStringLiteral("ctl-edited.rtf"));
    saveTo(w, path);
    const Read r = readRtf(readFile(path));
    QVERIFY(r.balanced);
    // The typed X comes before the first covered character, a tab.
    QVERIFY2(r.text.startsWith(QStringLiteral("X\t")), qPrintable(r.text.left(2)));
    QVERIFY(r.text.contains(QStringView(u"\u00A0\u00E9\u2028")));
    QVERIFY(r.text.endsWith(QStringView(u"\uFEFF\uFFFC\uFFFE\uFFFF")));
}

void TestCharacterSetWindow::saveFailureIsReported()
{
    CharacterSetWindow *w = openCtl();
    QVERIFY(w);
    // Below a regular file ("Not a directory"); a read-only folder would not
    // stop root.
    const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString target = blocker + QStringLiteral("/x.rtf");
    // A regular file stands as a directory in the path, so opening the target fails with the
    // system's "Not a directory".
    QCOMPARE(saveTo(w, target), QStringLiteral("ctl.rtf"));
    // The explanation ends, after a blank line, with the target path and the system's error text.
    QCOMPARE(m_alerts, QStringList{QStringLiteral("The file could not be saved.|Please check the permissions. "
                                                  "You may not have write permission.\n\n")
                                   + target + QStringLiteral(": Not a directory")});
    QVERIFY(!QFile::exists(target));
    // A failed save leaves the window open.
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TestCharacterSetWindow)
#include "tst_charactersetwindow.moc"
