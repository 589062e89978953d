/*
 * Tests CoveredCharset::read, which gives a status, the covered BMP characters as text, and a
 * detail. initTestCase has a Python script write small fonts with chosen character maps into a
 * temporary folder. One set of rows compares those fonts' exact texts. Another checks installed
 * fonts for a count, strictly ascending order and no surrogates. A third checks that an empty
 * path, a missing file, a folder, a non-font, a truncated file and a face index past the end each
 * fail with the expected status, empty text and a non-empty detail.
 */
#include "fontinfo/coveredcharset.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The covered characters of fonts written at test time (make_cmap_fonts.py)
// and of installed Debian fonts.
class TestCoveredCharset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tinyFonts_data();
    void tinyFonts();
    void installedFonts_data();
    void installedFonts();
    void unreadable_data();
    void unreadable();

private:
    QTemporaryDir m_dir;
};

namespace {

// Appends one UTF-16 unit per value, so only BMP code points can be listed. The rows list them in
// ascending order, the order in which the read text is compared.
QString codePoints(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

} // namespace

void TestCoveredCharset::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // execute returns the script's exit code, or a negative value when it cannot start or crashes.
    // Anything but 0 fails the test case before any row runs.
    QCOMPARE(QProcess::execute(GLYVORA_PYTHON, {GLYVORA_FONTINFO_TESTS "/make_cmap_fonts.py", m_dir.path()}), 0);
}

void TestCoveredCharset::tinyFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("expected");

    // Controls and specials kept, the surrogate code points D800 and DFFF and
    // the supplementary U+1F600 left out; read from the format 12 map, which
    // alone maps U+FFFF.
    QTest::newRow("controls and specials")
        << "ctl.ttf"
        << codePoints({0x0000, 0x0009, 0x000A, 0x000D, 0x001F, 0x0020, 0x0035, 0x005C, 0x007B, 0x007D, 0x007F,
                       0x00A0, 0x00E9, 0x2028, 0x2029, 0xE000, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC, 0xFFFE, 0xFFFF});
    // Code points on glyphs without an outline are covered too.
    QTest::newRow("outline-less glyphs") << "empty.ttf" << codePoints({0x0000, 0x000D, 0x0041});
    // A symbol font: the codes of its own map.
    QTest::newRow("symbol map only") << "sym.ttf" << codePoints({0xF020, 0xF041, 0xF061, 0xF0FF});
    // Read fine, but nothing in the BMP: empty text, not a failure.
    QTest::newRow("above the BMP only") << "astral.ttf" << QString();
}

void TestCoveredCharset::tinyFonts()
{
    QFETCH(QString, font);
    QFETCH(QString, expected);
    // Face index 0, because each tiny font here is read as its first face.
    const CoveredCharset::Result r = CoveredCharset::read(m_dir.filePath(font), 0);
    QCOMPARE(r.status, CoveredCharset::Status::Ok);
    QCOMPARE(r.text, expected);
}

void TestCoveredCharset::installedFonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<int>("count");

    // Counts of the Debian 12 packages.
    QTest::newRow("DejaVu Sans") << "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" << 0 << 5370;
    QTest::newRow("IPAGothic") << "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" << 0 << 11158;
    QTest::newRow("Noto Sans CJK TC") << "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" << 3 << 42220;
}

void TestCoveredCharset::installedFonts()
{
    QFETCH(QString, path);
    QFETCH(int, faceIndex);
    QFETCH(int, count);

    // Only the path and face index of the face are set; its four name fields are left empty.
    const CoveredCharset::Result r = CoveredCharset::read(FontFace{{}, {}, {}, {}, path, faceIndex});
    QCOMPARE(r.status, CoveredCharset::Status::Ok);
    QCOMPARE(r.text.size(), count);
    // Each unit must be greater than the one before, which rules out duplicates as well as
    // disorder. Any surrogate unit fails the row as well.
    for (qsizetype i = 0; i < r.text.size(); ++i) {
        if (r.text[i].isSurrogate() || (i > 0 && r.text[i - 1] >= r.text[i]))
            QFAIL(qPrintable(QStringLiteral("surrogate or out of order at %1").arg(i)));
    }
}

void TestCoveredCharset::unreadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<CoveredCharset::Status>("status");

    // An empty path is kept empty rather than joined to the folder, as the test function does
    // below.
    QTest::newRow("no path") << QString() << 0 << CoveredCharset::Status::NoFile;
    QTest::newRow("deleted file") << "gone.ttf" << 0 << CoveredCharset::Status::NoFile;
    // "." joins to the temporary folder itself: a path that exists but is no file.
    QTest::newRow("a folder") << "." << 0 << CoveredCharset::Status::NoFile;
    QTest::newRow("not a font") << "notfont.ttf" << 0 << CoveredCharset::Status::Unreadable;
    QTest::newRow("truncated") << "trunc.ttf" << 0 << CoveredCharset::Status::Unreadable;
    // ctl.ttf reads fine at index 0, so index 1 tests only a face past the end.
    QTest::newRow("face past the end") << "ctl.ttf" << 1 << CoveredCharset::Status::Unreadable;
}

void TestCoveredCharset::unreadable()
{
    QFETCH(QString, path);
    QFETCH(int, faceIndex);
    QFETCH(CoveredCharset::Status, status);

    {
        // Both bad files are written again for every row. Each block closes its file before read
        // opens it.
        QFile f(m_dir.filePath("notfont.ttf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("This is not a font.\n");
    }
    {
        QFile src(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        QVERIFY(src.open(QIODevice::ReadOnly));
        QFile f(m_dir.filePath("trunc.ttf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the first 2000 bytes of an installed font, so the file starts like a font but ends
        // early.
        f.write(src.read(2000));
    }
    const QString file = path.isEmpty() ? path : m_dir.filePath(path);
    const CoveredCharset::Result r = CoveredCharset::read(file, faceIndex);
    QCOMPARE(r.status, status);
    // ok() must agree with the failing status, and a failure must leave no partial text but always
    // a detail.
    QVERIFY(!r.ok());
    QVERIFY(r.text.isEmpty());
    QVERIFY(!r.detail.isEmpty());
}

QTEST_GUILESS_MAIN(TestCoveredCharset)
#include "tst_coveredcharset.moc"
