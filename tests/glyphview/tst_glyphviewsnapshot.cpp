// Filling the glyph view's snapshot from the font record, the preference
// values and the glyph list model.
#include "glyphview/glyphviewsnapshot.h"

#include "fontinfo/fontrecord.h"
#include "glyphtable/glyphlistmodel.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include <QtTest>

#include <limits>

namespace {

// Builds a five-entry table. Names run n0 to n4 and advance widths run 500 to 504, while every
// advance height is 1000 and every VORG is 880. Only entries 1 and 3 get checkbox "0", which the
// rows test expects to come out as checked marks "1c" and "3c".
GlyphTable fiveGlyphs()
{
    GlyphTable t;
    t.resizeAll(5);
    for (int gid = 0; gid < 5; ++gid) {
        t.arr_Name[gid] = QStringLiteral("n%1").arg(gid);
        t.arr_advanceWidth[gid] = QStringLiteral("%1").arg(500 + gid);
        t.arr_advanceHeight[gid] = QStringLiteral("1000");
        t.arr_VORG[gid] = QStringLiteral("880");
    }
    t.arr_checkbox[1] = QStringLiteral("0");
    t.arr_checkbox[3] = QStringLiteral("0");
    return t;
}

// Writes each mark as its gid, with "c" appended when checked, in the order of in.marked. A whole
// expected list can then be compared in one QCOMPARE.
QStringList marksOf(const GlyphViewInputs &in)
{
    QStringList out;
    for (const GlyphViewMark &m : in.marked)
        out << QString::number(m.gid) + (m.checked ? QStringLiteral("c") : QString());
    return out;
}

} // namespace

class TestGlyphViewSnapshot : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void recordFace_data();
    void recordFace();
    void recordOverlayFields();
    void preferences();
};

// Each marks list holds the checked rows plus the selected row, in row order. A selected row that
// is already checked appears once.
void TestGlyphViewSnapshot::rows_data()
{
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("selectedGid");   // empty: none
    QTest::addColumn<QStringList>("marks");

    // Rows show GIDs 4, 3, 2, 1, 0; GIDs 1 and 3 are checked.
    QTest::newRow("row 2 selected") << 2 << "2" << QStringList{"3c", "2", "1c"};
    // Row 1 shows GID 3, which is checked, so the marks stay {"3c","1c"} and only the selection
    // changes.
    QTest::newRow("checked row selected") << 1 << "3" << QStringList{"3c", "1c"};
    QTest::newRow("no selection") << -1 << QString() << QStringList{"3c", "1c"};
    // Row 99 is past the five rows, so it is expected to give no selection, not an error or a
    // clamped row.
    QTest::newRow("stale selection past the end") << 99 << QString() << QStringList{"3c", "1c"};
}

void TestGlyphViewSnapshot::rows()
{
    QFETCH(int, selectedRow);
    QFETCH(QString, selectedGid);
    QFETCH(QStringList, marks);
    GlyphTable table = fiveGlyphs();
    GlyphListModel model(&table);
    // The order is reversed so that row index and GID differ. Row 0 is GID 4 and row 1 is GID 3,
    // which catches code that reads the table by row instead of by GID.
    model.setRows({4, 3, 2, 1, 0});
    GlyphViewInputs in;
    // A leftover entry whose gid is "stale" is planted first. The exact comparison then proves
    // that fillGlyphViewRows replaces the list rather than appending to it.
    in.marked.push_back(GlyphViewMark{QStringLiteral("stale"), true});
    fillGlyphViewRows(in, model, selectedRow);
    QCOMPARE(marksOf(in), marks);
    // selected must be set exactly when a GID is expected, and empty for -1 and for an
    // out-of-range row.
    QCOMPARE(bool(in.selected), !selectedGid.isEmpty());
    if (in.selected) {
        QCOMPARE(in.selected->gid, selectedGid);
        // The fields come from the table entry of the selected GID. For GID 3 that gives name n3
        // and width 503.
        QCOMPARE(in.selected->nameOrCid, QStringLiteral("n") + selectedGid);
        QCOMPARE(in.selected->advanceWidth, QString::number(500 + selectedGid.toInt()));
        QCOMPARE(in.selected->advanceHeight, QStringLiteral("1000"));
        QCOMPARE(in.selected->vorg, QStringLiteral("880"));
    }
}

// The face index comes from TTC_Index only for a collection. The named-instance row expects face 0
// even though NSFont.faceIndex is 0x30000. An empty file falls back to NSFont.filePath.
void TestGlyphViewSnapshot::recordFace_data()
{
    QTest::addColumn<bool>("isTTC");
    QTest::addColumn<qint64>("ttcIndex");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fontconfigIndex");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("face");

    QTest::newRow("collection member") << true << qint64(4) << "/f/a.ttc" << 0 << "/f/a.ttc" << 4;
    QTest::newRow("single font") << false << qint64(-1) << "/f/a.otf" << 0 << "/f/a.otf" << 0;
    QTest::newRow("named instance") << false << qint64(-1) << "/f/v.ttf" << 0x30000 << "/f/v.ttf" << 0;
    QTest::newRow("no file in the record") << false << qint64(-1) << "" << 0 << "/catalogue/a.otf" << 0;
}

void TestGlyphViewSnapshot::recordFace()
{
    QFETCH(bool, isTTC);
    QFETCH(qint64, ttcIndex);
    QFETCH(QString, file);
    QFETCH(int, fontconfigIndex);
    QFETCH(QString, path);
    QFETCH(int, face);
    FontRecord ft;
    ft.isTTC = isTTC;
    ft.TTC_Index = ttcIndex;
    ft.file = file;
    // This path is set on every row but is only expected back in the row whose record has no file.
    ft.NSFont.filePath = QStringLiteral("/catalogue/a.otf");
    ft.NSFont.faceIndex = fontconfigIndex;
    // UPM and WinDescent are expected to pass through unchanged as strings.
    ft.RealUPM = QStringLiteral("1000");
    ft.RealWinDescent = QStringLiteral("288");
    const GlyphViewRecord r = glyphViewRecordOf(ft);
    QCOMPARE(r.filePath, path);
    QCOMPARE(r.faceIndex, face);
    QCOMPARE(r.RealUPM, QStringLiteral("1000"));
    QCOMPARE(r.RealWinDescent, QStringLiteral("288"));
}

void TestGlyphViewSnapshot::recordOverlayFields()
{
    FontRecord ft;
    ft.isVF = ft.has_vmtx = ft.isEmptyVORG = ft.has_BASE_Embox = true;
    ft.EmboxTop = QStringLiteral("880");
    ft.horizAxis_icfb = QStringLiteral("-74");
    ft.horizAxis_icft = QStringLiteral("834");
    ft.horizAxis_ideo = QStringLiteral("-120");
    ft.horizAxis_idtp = QStringLiteral("880");
    ft.horizAxis_romn = QStringLiteral("0");
    ft.vertAxis_icfb = QStringLiteral("46");
    ft.vertAxis_icft = QStringLiteral("954");
    ft.vertAxis_ideo = QStringLiteral("1");
    ft.vertAxis_idtp = QStringLiteral("1000");
    ft.vertAxis_romn = QStringLiteral("120");
    const GlyphViewRecord r = glyphViewRecordOf(ft);
    QVERIFY(r.isVF && r.has_vmtx && r.isEmptyVORG && r.has_BASE_Embox);
    QVERIFY(!r.isCID && !r.has_VORG && !r.has_BASE_ICF && !r.has_BASE_romn);
    QCOMPARE(QStringList({r.EmboxTop, r.horizAxis_icfb, r.horizAxis_icft, r.horizAxis_ideo, r.horizAxis_idtp,
                          r.horizAxis_romn, r.vertAxis_icfb, r.vertAxis_icft, r.vertAxis_ideo, r.vertAxis_idtp,
                          r.vertAxis_romn}),
             QStringList({"880", "-74", "834", "-120", "880", "0", "46", "954", "1", "1000", "120"}));
    ft.isVF = ft.has_vmtx = ft.isEmptyVORG = ft.has_BASE_Embox = false;
    ft.isCID = ft.has_VORG = ft.has_BASE_ICF = ft.has_BASE_romn = true;
    const GlyphViewRecord flipped = glyphViewRecordOf(ft);
    QVERIFY(!flipped.isVF && !flipped.has_vmtx && !flipped.isEmptyVORG && !flipped.has_BASE_Embox);
    QVERIFY(flipped.isCID && flipped.has_VORG && flipped.has_BASE_ICF && flipped.has_BASE_romn);
}

// Settings is a single shared instance, so SetDefault runs first to clear whatever earlier tests
// left. After the defaults, axes and fontBBox are expected on and xHeight off.
void TestGlyphViewSnapshot::preferences()
{
    using K = Settings::Key;
    Settings &s = Settings::instance();
    Preferences::SetDefault();
    s.setColorMode(0);
    s.setKindAscenderDescender(2);
    s.setFlag(K::CapHeight, true);
    s.setFlag(K::Outline, true);
    s.setTransparency(0.4);
    const GlyphViewPreferences p = glyphViewPreferencesNow();
    QCOMPARE(p.colorMode, 0);
    QCOMPARE(p.kindAscenderDescender, 2);
    QVERIFY(p.capHeight && p.outline && p.axes && p.fontBBox && !p.xHeight);
    QCOMPARE(p.transparencySelectedGlyphShape, 0.4);
    // The box is the default form of the advance; every overlay is off.
    QVERIFY(p.rect && !p.vertical && !p.advance && !p.icf && !p.embox && !p.baseAlphabetic);
    // Each overlay switch comes from its own preference.
    s.setFlag(K::Vertical, true);
    // Turning on vertical and embox must leave rect on and the other overlays off.
    s.setFlag(K::Embox, true);
    GlyphViewPreferences q = glyphViewPreferencesNow();
    QVERIFY(q.vertical && q.rect && q.embox && !q.advance && !q.icf && !q.baseAlphabetic);
    // The defaults are reset again so the second group starts from the default state and not from
    // the vertical and embox settings above.
    Preferences::SetDefault();
    // Rect and advance are separate switches: rect can be off while advance is on.
    s.setFlag(K::Rect, false);
    s.setFlag(K::Advance, true);
    s.setFlag(K::ICF, true);
    s.setFlag(K::BaseAlphabetic, true);
    q = glyphViewPreferencesNow();
    QVERIFY(!q.vertical && !q.rect && !q.embox && q.advance && q.icf && q.baseAlphabetic);
    s.setColorMode(std::numeric_limits<int>::max()); // never wrapped into another mode
    // The largest int is expected to read back as mode 2.
    QCOMPARE(glyphViewPreferencesNow().colorMode, 2);
}

QTEST_MAIN(TestGlyphViewSnapshot)
#include "tst_glyphviewsnapshot.moc"
