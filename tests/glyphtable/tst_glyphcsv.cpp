// The glyph list's CSV export: exact bytes for tiny fonts built with the real
// tools and for tables made in code, and the whole "All Glyphs" export of
// Noto Sans CJK JP face 0 against the file fontTools gives
// (fixtures/glyphtable/make_expected_csv.py).

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphcsv.h"
#include "glyphtable/glyphlistmodel.h"
#include "support/glyphtesttools.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace GlyphTestTools;

namespace {

// Holds a face's built table together with the two VORG flags that glyphListCsv takes next to it.
// The flags are copied from the same font record the table was written to, so one Built always
// carries flags and table from a single build.
struct Built
{
    GlyphTable table;
    bool has_VORG = false;
    bool isEmptyVORG = false;
};

// The table of a face as the window has it after a style choice.
bool build(const FontFace &face, Built &out)
{
    // Returns false and leaves out untouched when recordOf finds no record or the record is not a
    // supported font.
    const FontRecordPtr record = recordOf(face);
    if (!record || !record->isSupportedFont)
        return false;
    GlyphBuildResult result = buildGlyphTable(glyphBuildInputFromRecord(*record),
                                              glyphRunnerForRecord(*record, ToolRunner()));
    // Only a Complete outcome counts. Any other outcome returns false before the record or out is
    // touched.
    if (result.outcome != GlyphBuildResult::Outcome::Complete)
        return false;
    // Runs before the two flag reads below, so they see the record as it stands after this build's
    // results are written to it.
    writeGlyphBuildToRecord(result, *record);
    // The table is moved out of result; result is not read again after this.
    out.table = std::move(result.table);
    out.has_VORG = record->has_VORG;
    out.isEmptyVORG = record->isEmptyVORG;
    return true;
}

// A table of n glyphs whose cells are given per GID; the rest stay empty.
GlyphTable tableOf(const QList<QStringList> &rows)
{
    // Every array gets rows.size() entries before the loop writes through [g]. Without the resize
    // those writes would index past the end.
    GlyphTable t;
    t.resizeAll(int(rows.size()));
    for (int g = 0; g < rows.size(); ++g) {
        const QStringList &r = rows[g];
        // The position in this array fixes which array each cell of a given row fills: 0 is the
        // name, 9 the code point and 10 the check mark. For example {"a", "", …, "U+0061", "0"}
        // sets name a, code point U+0061 and a checked mark.
        QStringList *columns[] = {&t.arr_Name, &t.arr_xMin, &t.arr_yMin, &t.arr_xMax, &t.arr_yMax,
                                  &t.arr_advanceWidth, &t.arr_advanceHeight, &t.arr_vmtxTSB, &t.arr_VORG,
                                  &t.arr_codepoint, &t.arr_checkbox};
        // The bound 11 matches the pointer array, so extra cells in a row are ignored. A short row
        // such as {"A"} fills only the name and leaves the other ten arrays empty for that GID.
        for (int c = 0; c < r.size() && c < 11; ++c)
            (*columns[c])[g] = r[c];
    }
    return t;
}

QByteArray gunzip(const QString &path)
{
    // Runs the external gzip with -dc and waits with no timeout (-1). A failure to finish, a crash
    // or a non-zero exit all give an empty array, which notoSansCJKFace0 rejects with its isEmpty
    // check.
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

// Used whenever the export treats the face as having no VORG table: has_VORG false, or has_VORG
// true with isEmptyVORG true, as the "empty VORG table" row shows. Neither header ends in a
// newline. Rows follow after "\n" and the last row has none, so an export without rows is the
// header alone.
const QByteArray simulatedHeader =
    "GID,Name/CID,xMin,yMin,xMax,yMax,advanceWidth,advanceHeight,vmtx.tsb,VORG (simulation),codepoint";
const QByteArray vorgHeader = "GID,Name/CID,xMin,yMin,xMax,yMax,advanceWidth,advanceHeight,vmtx.tsb,VORG,codepoint";

} // namespace

class TestGlyphCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tinyFonts_data();
    void tinyFonts();
    void tables_data();
    void tables();
    void listStateIsIgnored();
    void fileNameSuffix();
    void notoSansCJKFace0();

private:
    // Holds the tiny fonts for the whole run. m_built is keyed by font file name and filled once
    // in initTestCase.
    QTemporaryDir m_dir;
    QHash<QString, Built> m_built;
};

void TestGlyphCsv::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeTinyFonts(m_dir.path()));
    // Parallel lists: fonts[i] is opened as the face named names[i]. The two name-keyed fonts
    // share one face name.
    const QStringList fonts{"oddnames.ttf", "namekeyed_vorg.otf", "namekeyed_novorg.otf"};
    const QStringList names{"Oddnames-Regular", "NameKeyedVorg", "NameKeyedVorg"};
    for (int i = 0; i < fonts.size(); ++i)
        QVERIFY2(build(fileFace(m_dir.filePath(fonts[i]), names[i]), m_built[fonts[i]]), qPrintable(fonts[i]));
}

void TestGlyphCsv::tinyFonts_data()
{
    QTest::addColumn<QString>("font");
    // GIDs marked with "0" in a copy of the table before export.
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<bool>("checkedOnly");
    QTest::addColumn<QByteArray>("expected");

    // Names with a comma or a quote are quoted, a blank is not; the
    // code-point field always is.
    QTest::newRow("odd names, all glyphs") << "oddnames.ttf" << QList<int>{} << false
                                           << simulatedHeader + "\n"
                                                                "0,.notdef,10,0,590,700,600,,,,\"\"\n"
                                                                "1,space,0,0,0,0,250,,,,\"U+0020\"\n"
                                                                "2,A,10,0,590,700,600,,,,\"U+0041,U+0061\"\n"
                                                                "3,\"a,b\",10,0,590,700,500,,,,\"U+0042\"\n"
                                                                "4,\"q\"\"t\",10,0,590,700,500,,,,\"\"\n"
                                                                "5,B,10,0,590,700,500,,,,\"U+1F600\"\n"
                                                                "6,x y,10,0,590,700,500,,,,\"U+0043\"";
    // Checked rows keep ascending GID order and their own GIDs in the first field, not renumbered
    // from 0.
    QTest::newRow("odd names, checked") << "oddnames.ttf" << QList<int>{3, 4} << true
                                        << simulatedHeader + "\n"
                                                             "3,\"a,b\",10,0,590,700,500,,,,\"U+0042\"\n"
                                                             "4,\"q\"\"t\",10,0,590,700,500,,,,\"\"";
    QTest::newRow("checked, the last glyph only") << "oddnames.ttf" << QList<int>{6} << true
                                                  << simulatedHeader + "\n6,x y,10,0,590,700,500,,,,\"U+0043\"";
    QTest::newRow("checked, none checked: the header alone") << "oddnames.ttf" << QList<int>{} << true
                                                             << simulatedHeader;
    // Same glyphs as the next row. Only the header and glyph 3's VORG cell differ, and that cell
    // holds whatever the built table has for it.
    QTest::newRow("VORG records") << "namekeyed_vorg.otf" << QList<int>{} << false
                                  << vorgHeader + "\n"
                                                  "0,.notdef,100,-120,900,880,1000,1000,0,,\"\"\n"
                                                  "1,space,0,0,0,0,1000,1000,0,,\"U+0020\"\n"
                                                  "2,uni4E00,100,0,900,700,1000,1000,100,800,\"U+4E00\"\n"
                                                  "3,uni4E01,50,-120,950,760,1000,1000,120,870,\"U+4E01\"";
    QTest::newRow("no VORG: simulated origins") << "namekeyed_novorg.otf" << QList<int>{} << false
                                                << simulatedHeader + "\n"
                                                                     "0,.notdef,100,-120,900,880,1000,1000,0,,\"\"\n"
                                                                     "1,space,0,0,0,0,1000,1000,0,,\"U+0020\"\n"
                                                                     "2,uni4E00,100,0,900,700,1000,1000,100,800,\"U+4E00\"\n"
                                                                     "3,uni4E01,50,-120,950,760,1000,1000,120,,\"U+4E01\"";
}

void TestGlyphCsv::tinyFonts()
{
    QFETCH(QString, font);
    QFETCH(QList<int>, checked);
    QFETCH(bool, checkedOnly);
    QFETCH(QByteArray, expected);

    // All rows name fonts built in initTestCase. A missing name would make operator[] insert an
    // empty Built.
    const Built &b = m_built[font];
    // A copy, so check marks set for one row do not carry over to later rows that use the same
    // font.
    GlyphTable table = b.table;
    for (int g : checked)
        table.arr_checkbox[g] = QStringLiteral("0");
    const QByteArray csv = GlyphCsv::glyphListCsv(table, b.has_VORG, b.isEmptyVORG,
                                                  checkedOnly ? GlyphCsv::Rows::CheckedGlyphs
                                                              : GlyphCsv::Rows::AllGlyphs);
    QCOMPARE(csv, expected);
}

void TestGlyphCsv::tables_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("has_VORG");
    QTest::addColumn<bool>("isEmptyVORG");
    QTest::addColumn<bool>("checkedOnly");
    QTest::addColumn<QByteArray>("expected");

    // The header still follows the flags when there are no rows: vorgHeader here, simulatedHeader
    // in the next row.
    QTest::newRow("empty table") << QList<QStringList>{} << true << false << false << vorgHeader;
    QTest::newRow("empty table, checked") << QList<QStringList>{} << false << false << true << simulatedHeader;
    // A VORG table that lists nothing is treated like none.
    QTest::newRow("empty VORG table") << QList<QStringList>{{"A"}} << true << true << false
                                      << simulatedHeader + "\n0,A,,,,,,,,,\"\"";
    // UTF-8 without a byte-order mark; line ends inside a field are quoted.
    QTest::newRow("non-ASCII and line ends")
        << QList<QStringList>{{"é漢"}, {"a\nb"}, {"c\rd"}, {"\"", "-1", "2.5"}} << true << false << false
        << vorgHeader + "\n0,\xC3\xA9\xE6\xBC\xA2,,,,,,,,,\"\"\n1,\"a\nb\",,,,,,,,,\"\"\n2,\"c\rd\",,,,,,,,,\"\"\n"
                        "3,\"\"\"\",-1,2.5,,,,,,,\"\"";
    // Any non-empty mark counts as checked.
    QTest::newRow("checked marks") << QList<QStringList>{{"a", "", "", "", "", "", "", "", "", "U+0061", "0"},
                                                         {"b"},
                                                         {"c", "", "", "", "", "", "", "", "", "", "x"}}
                                   << true << false << true
                                   << vorgHeader + "\n0,a,,,,,,,,,\"U+0061\"\n2,c,,,,,,,,,\"\"";
}

void TestGlyphCsv::tables()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, has_VORG);
    QFETCH(bool, isEmptyVORG);
    QFETCH(bool, checkedOnly);
    QFETCH(QByteArray, expected);

    // tableOf fills the arrays by position, so these rows test the writer's quoting and row choice
    // without building a font.
    const QByteArray csv = GlyphCsv::glyphListCsv(tableOf(rows), has_VORG, isEmptyVORG,
                                                  checkedOnly ? GlyphCsv::Rows::CheckedGlyphs
                                                              : GlyphCsv::Rows::AllGlyphs);
    QCOMPARE(csv, expected);
}

void TestGlyphCsv::listStateIsIgnored()
{
    // The list shows a search result in another order; the export reads the
    // table and lists every glyph from GID 0.
    GlyphTable table = m_built["oddnames.ttf"].table;
    // The model works on the same table through a pointer. setRows changes only which rows it
    // shows and in what order.
    GlyphListModel model(&table);
    model.setRows({5, 2, 3});
    QCOMPARE(model.rowCount(), 3);
    // The table is read back through the model to show the export reads the table itself. The
    // false flags give simulatedHeader.
    const QByteArray csv = GlyphCsv::glyphListCsv(*model.table(), false, false, GlyphCsv::Rows::AllGlyphs);
    const QList<QByteArray> lines = csv.split('\n');
    // 8 = header plus the 7 glyphs of oddnames.ttf. No empty last element appears because the
    // export ends without a newline.
    QCOMPARE(lines.size(), 8);
    // Line g+1 must start with "g,", so GIDs 0 to 6 come in order whatever order the model shows.
    for (int g = 0; g < 7; ++g)
        QVERIFY(lines[g + 1].startsWith(QByteArray::number(g) + ','));
}

void TestGlyphCsv::fileNameSuffix()
{
    QCOMPARE(GlyphCsv::fileNameSuffix(GlyphCsv::Rows::AllGlyphs), QStringLiteral("_AllGlyphs"));
    QCOMPARE(GlyphCsv::fileNameSuffix(GlyphCsv::Rows::CheckedGlyphs), QStringLiteral("_CheckedGlyphs"));
}

void TestGlyphCsv::notoSansCJKFace0()
{
    // An empty result means gunzip failed, or the fixture was missing or empty.
    const QByteArray expected = gunzip(fixture("noto0.all.csv.gz"));
    QVERIFY(!expected.isEmpty());
    Built b;
    QVERIFY(build(notoFace0(), b));
    // The face is expected to build to 65535 glyphs. A short build fails here before the byte
    // comparison.
    QCOMPARE(b.table.glyphCount(), 65535);
    const QByteArray csv = GlyphCsv::glyphListCsv(b.table, b.has_VORG, b.isEmptyVORG, GlyphCsv::Rows::AllGlyphs);
    if (csv != expected) {
        // Name the first line that differs rather than dumping 3 MB.
        const QList<QByteArray> got = csv.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        // Runs to the longer list. QList::value returns an empty array past the end, so a missing
        // or extra line shows as an empty side in the message.
        for (qsizetype i = 0; i < qMax(got.size(), want.size()); ++i) {
            const QByteArray g = got.value(i), w = want.value(i);
            // QFAIL returns from the test, so only the first differing line is reported.
            if (g != w)
                QFAIL(qPrintable(QStringLiteral("line %1: got \"%2\", expected \"%3\"")
                                     .arg(i + 1)
                                     .arg(QString::fromUtf8(g), QString::fromUtf8(w))));
        }
        QFAIL("the files differ");
    }
}

// Runs with a QCoreApplication and no GUI application object.
QTEST_GUILESS_MAIN(TestGlyphCsv)
#include "tst_glyphcsv.moc"
