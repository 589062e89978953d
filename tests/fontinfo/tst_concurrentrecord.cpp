// The face's runs may finish in any order when they run together; the record
// must still be exactly what reading them one after another gives, down to
// the status of a build that fails, and the face-located notice must come
// once, from the building thread, with the commands the record keeps.

#include "fakefonttools.h"
#include "fontfilesupport.h"

#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/recordtexts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <thread>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kIPA = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
const QString kNoto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

QString text(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(const ToolCommand &c)
{
    return c.isEmpty() ? QString() : c.printable();
}

// Every field of the record, one "name=value" line each, so that a
// difference names the field.
QStringList fieldsOf(const FontRecord &r)
{
    const FontFace &f = r.NSFont;
    return {
        "NSNamePS=" + r.NSNamePS,
        "NSNameDisplay=" + r.NSNameDisplay,
        "isTTC=" + text(r.isTTC),
        "TTC_Index=" + QString::number(r.TTC_Index),
        "TTC_Offset=" + r.TTC_Offset,
        "RealAscender=" + r.RealAscender,
        "RealCapHeight=" + r.RealCapHeight,
        "RealDescender=" + r.RealDescender,
        "RealxHeight=" + r.RealxHeight,
        "RealUPM=" + r.RealUPM,
        "RealFontBBox_xMin=" + r.RealFontBBox_xMin,
        "RealFontBBox_xMax=" + r.RealFontBBox_xMax,
        "RealFontBBox_yMax=" + r.RealFontBBox_yMax,
        "RealFontBBox_yMin=" + r.RealFontBBox_yMin,
        "file=" + r.file,
        "isMultiple_dfont=" + text(r.isMultiple_dfont),
        "sfnt_Id=" + r.sfnt_Id,
        "RealTypoAscender=" + r.RealTypoAscender,
        "RealTypoDescender=" + r.RealTypoDescender,
        QStringList{f.family, f.style, f.postScriptName, f.displayName, f.filePath, QString::number(f.faceIndex)}
            .join(QLatin1Char('|')).prepend("NSFont="),
        "command_hmtx=" + text(r.command_hmtx),
        "command_vmtx=" + text(r.command_vmtx),
        "isCID=" + text(r.isCID),
        "command_afm_mtx=" + text(r.command_afm_mtx),
        "isSupportedFont=" + text(r.isSupportedFont),
        "command_VORG=" + text(r.command_VORG),
        "FontVersion=" + r.FontVersion,
        "EmboxTop=" + r.EmboxTop,
        "command_cmap=" + text(r.command_cmap),
        "GID_LastIndex=" + QString::number(r.GID_LastIndex),
        "has_VORG=" + text(r.has_VORG),
        "has_vmtx=" + text(r.has_vmtx),
        "ROS=" + r.ROS,
        "isEmptyVORG=" + text(r.isEmptyVORG),
        "horizAxis_ideo=" + r.horizAxis_ideo,
        "horizAxis_idtp=" + r.horizAxis_idtp,
        "vertAxis_idtp=" + r.vertAxis_idtp,
        "FontType=" + r.FontType,
        "TotalGlyphs=" + r.TotalGlyphs,
        "FaceGlyphCount=" + QString::number(r.FaceGlyphCount),
        "RealWinAscent=" + r.RealWinAscent,
        "RealWinDescent=" + r.RealWinDescent,
        "horizAxis_icfb=" + r.horizAxis_icfb,
        "horizAxis_icft=" + r.horizAxis_icft,
        "vertAxis_icfb=" + r.vertAxis_icfb,
        "vertAxis_ideo=" + r.vertAxis_ideo,
        "vertAxis_icft=" + r.vertAxis_icft,
        "has_BASE_ICF=" + text(r.has_BASE_ICF),
        "vertAxis_romn=" + r.vertAxis_romn,
        "horizAxis_romn=" + r.horizAxis_romn,
        "has_BASE_Embox=" + text(r.has_BASE_Embox),
        "has_BASE_romn=" + text(r.has_BASE_romn),
        "isVF=" + text(r.isVF),
        "EmboxTop_reason=" + r.EmboxTop_reason,
        "has_BASE=" + text(r.has_BASE),
        "buildStatus=" + QString::number(int(r.buildStatus)),
        "buildStep=" + QString::number(int(r.buildStep)),
        "buildDetail=" + r.buildDetail,
    };
}

// How a build ended, in the words every window uses: the status sentence,
// which names the step, and the detail.
QString howItEnded(const FontRecord &r)
{
    return r.buildStatus == FontBuildStatus::Complete ? QStringLiteral("complete")
                                                      : FontRecordBuilder::buildAccount(r).replace(QLatin1Char('\n'), QStringLiteral("; "));
}

// One build and everything it hands out: the record (or none), the alert,
// and each face-located notice with the thread it came from.
struct Outcome
{
    FontRecordPtr record;
    FontRecordBuilder::BuildAlert alert;
    QList<FontRecordBuilder::FaceLocated> located;
    bool locatedOnBuildingThread = true;
};

Outcome build(const FontFace &face, FontRecordBuilder::BuildOptions options, bool concurrent)
{
    Outcome o;
    options.concurrentRuns = concurrent;
    const std::thread::id building = std::this_thread::get_id();
    options.faceLocated = [&](const FontRecordBuilder::FaceLocated &located) {
        o.located << located;
        o.locatedOnBuildingThread = o.locatedOnBuildingThread && std::this_thread::get_id() == building;
    };
    o.record = FontRecordBuilder::makeRecord(face, options, &o.alert);
    return o;
}

} // namespace

class TstConcurrentRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void concurrentEqualsSequential_data();
    void concurrentEqualsSequential();

private:
    QTemporaryDir m_dir;
};

void TstConcurrentRecord::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *sub : {"tiny", "hostile", "suitcase"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(sub)));
    QVERIFY(makeTestFonts(m_dir.filePath(QStringLiteral("tiny"))));
    QVERIFY(runPython(QStringLiteral(GLYVORA_FONTINFO_TESTS "/makehostile.py"), m_dir.filePath(QStringLiteral("hostile"))));
    QVERIFY(runPython(QStringLiteral(GLYVORA_FIXTURES "/make_suitcase_fonts.py"), m_dir.filePath(QStringLiteral("suitcase"))));
}

void TstConcurrentRecord::concurrentEqualsSequential_data()
{
    QTest::addColumn<QString>("file"); // absolute, or relative to the folder of made fonts
    QTest::addColumn<QString>("ps");
    QTest::addColumn<int>("index");
    // A fake tool answering for the run that matches, else the real tools.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("match");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("mode");

    const int answer = int(FakeFontTools::Mode::Answer);
    auto real = [&](const char *name, const QString &file, const QString &ps, int index = 0) {
        QTest::newRow(name) << file << ps << index << QString() << QString() << 0 << QByteArray() << answer;
    };
    real("DejaVu Sans", kDejaVu, "DejaVuSans");
    real("Noto face 0", kNoto, "NotoSansCJKjp-Regular");
    real("Noto face 9", kNoto, "NotoSansMonoCJKhk-Regular", 9);
    real("IPAGothic", kIPA, "IPAGothic");
    real("CFF with vmtx, VORG, BASE", "tiny/cffbase.otf", "FixCFF-Regular");
    real("BASE with one script per axis", "tiny/dfltbase.otf", "FixDflt-Regular");
    real("variable collection member", "tiny/mixed.ttc", "FixVar-Regular", 1);
    real("suitcase member", "suitcase/two.dfont", "FixTTCTwo-Regular", 1);
    real("no OS/2", "tiny/noos2.ttf", "FixTTCOne-Regular");
    real("no hhea", "tiny/nohhea.ttf", "FixTTCOne-Regular");
    real("truncated", "tiny/trunc.ttf", "DejaVuSans");
    real("text file named .ttf", "tiny/notfont.ttf", "X");
    real("missing file", "tiny/missing.ttf", "X");
    real("face in no member", "tiny/two.ttc", "FixTTCThree-Regular");
    real("suitcase without fonts", "suitcase/nosfnt.dfont", "FixTTCOne-Regular");
    real("forged tx dump", "hostile/forged_notice.otf", "ForgedNotice-Regular");
    real("no glyphs", "hostile/zero_glyphs.ttf", "ZeroGlyphs-Regular");

    // Each run of the face failing in turn, and the runs before the face is
    // located. Where a single font's runs were started early they are
    // dropped.
    auto failing = [&](const char *name, const char *file, const char *ps, int index, const char *tool,
                       const char *match, int rc, const QByteArray &out = {}, FakeFontTools::Mode mode = FakeFontTools::Mode::Answer) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(ps) << index << QString::fromLatin1(tool)
                            << QString::fromLatin1(match) << rc << out << int(mode);
    };
    failing("container test fails", "tiny/one.ttf", "FixTTCOne-Regular", 0, "tx", "* -0 *", 2);
    failing("container test says collection", "tiny/one.ttf", "FixTTCOne-Regular", 0, "tx", "* -0 *", 1,
            "### TrueType Collection\n");
    failing("member name run fails", "tiny/two.ttc", "FixTTCTwo-Regular", 1, "spot", "* -t name /*", 1);
    failing("fvar crashes", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t fvar *", 0, {}, FakeFontTools::Mode::Crash);
    failing("head crashes", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t head *", 0, {}, FakeFontTools::Mode::Crash);
    failing("member OS/2 prints nothing", "tiny/two.ttc", "FixTTCTwo-Regular", 1, "spot", "* -t OS/2 *", 0);
    failing("hhea prints nothing", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t hhea *", 0);
    failing("table list fails", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", " /*", 1);
    failing("member table list fails", "tiny/two.ttc", "FixTTCTwo-Regular", 1, "spot", " -o%OFFSET1% /*", 1);
    failing("BASE fails", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t BASE=5 *", 1);
    failing("cmap listing fails", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t cmap=11 *", 1);
    failing("name fails", "tiny/one.ttf", "FixTTCOne-Regular", 0, "spot", "* -t name=3 *", 1);
    failing("member tx dump fails", "tiny/two.ttc", "FixTTCTwo-Regular", 1, "tx", "* -i 1 -0 *", 1);
    failing("suitcase tx dump fails", "suitcase/two.dfont", "FixTTCTwo-Regular", 1, "tx", "* -i 257 -0 *", 1);
}

void TstConcurrentRecord::concurrentEqualsSequential()
{
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(int, index);
    QFETCH(QString, tool);
    QFETCH(QString, match);
    QFETCH(int, rc);
    QFETCH(QByteArray, out);
    QFETCH(int, mode);

    if (!QFileInfo(file).isAbsolute())
        file = m_dir.filePath(file);
    const FontFace face{QStringLiteral("Family"), QStringLiteral("Regular"), ps, ps + QStringLiteral(" display"), file, index};
    FakeFontTools fake;
    FontRecordBuilder::BuildOptions options;
    if (!tool.isEmpty()) {
        match.replace(QStringLiteral("%OFFSET1%"), ttcOffsets(file).value(1));
        fake.answer(tool, match, rc, out, {}, FakeFontTools::Mode(mode));
        options.lookup.dataFolders = {fake.folder()};
    }

    const Outcome sequential = build(face, options, false);
    const Outcome concurrent = build(face, options, true);
    if (!tool.isEmpty()) {
        // The fake answered (its pattern matched a logged call): the row
        // tests the failure it names.
        QString pattern = QRegularExpression::escape(match);
        pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
        const QRegularExpression glob(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::DotMatchesEverythingOption);
        const QStringList calls = fake.calls(tool);
        QVERIFY(std::any_of(calls.begin(), calls.end(), [&](const QString &c) { return glob.match(' ' + c + ' ').hasMatch(); }));
    }

    QCOMPARE(bool(concurrent.record), bool(sequential.record));
    const QStringList a = concurrent.record ? fieldsOf(*concurrent.record) : QStringList();
    const QStringList b = sequential.record ? fieldsOf(*sequential.record) : QStringList();
    // A field that differs once in many runs says little by itself; how each
    // build ended names the run that gave something else.
    if (a != b)
        qWarning("concurrent build: %s\nsequential build: %s", qPrintable(howItEnded(*concurrent.record)),
                 qPrintable(howItEnded(*sequential.record)));
    QCOMPARE(concurrent.alert.message, sequential.alert.message);
    QCOMPARE(concurrent.alert.explanation, sequential.alert.explanation);
    for (qsizetype i = 0; i < b.size(); ++i)
        QCOMPARE(a.at(i), b.at(i));

    // The notices, always from the building thread: where a concurrent build
    // takes the file for a single font, one presumed notice before any other;
    // then one once the face was located and, for a face read with its own
    // tx dump, one more when that dump has ended. What each says is what the
    // record keeps, and a complete record's last notice says how long tx
    // took to read the face through.
    QList<FontRecordBuilder::FaceLocated> confirmed[2];
    for (int k = 0; k < 2; ++k) {
        const Outcome *o = k == 0 ? &sequential : &concurrent;
        QVERIFY(o->locatedOnBuildingThread);
        for (qsizetype i = 0; i < o->located.size(); ++i) {
            const FontRecordBuilder::FaceLocated &l = o->located.at(i);
            if (!l.confirmed) {
                QVERIFY(o == &concurrent && i == 0);
                QCOMPARE(l.txStartMs, -1.0);
                if (o->record && o->record->isSupportedFont && !o->record->isTTC && !o->record->isMultiple_dfont)
                    QCOMPARE(l.command_afm_mtx, o->record->command_afm_mtx);
                continue;
            }
            confirmed[k] << l;
        }
        QVERIFY(confirmed[k].size() <= 2);
        if (!o->record || confirmed[k].isEmpty())
            continue;
        const FontRecord &r = *o->record;
        for (const FontRecordBuilder::FaceLocated &l : std::as_const(confirmed[k])) {
            QCOMPARE(l.faceGlyphCount, r.FaceGlyphCount);
            QCOMPARE(l.isTTC, r.isTTC);
            QCOMPARE(l.isMultiple_dfont, r.isMultiple_dfont);
            if (r.isSupportedFont) {
                QCOMPARE(l.command_afm_mtx, r.command_afm_mtx);
                QCOMPARE(l.command_hmtx, r.command_hmtx);
            }
        }
        if (r.buildStatus == FontBuildStatus::Complete) {
            QVERIFY(confirmed[k].last().txStartMs >= 0);
            QCOMPARE(confirmed[k].last().cffOutlines, r.FontType.startsWith(QStringLiteral("CFF")));
        }
    }
    QCOMPARE(confirmed[1].size(), confirmed[0].size());
    if (sequential.record && sequential.record->isSupportedFont)
        QVERIFY(!confirmed[0].isEmpty());
    const bool neverLocated = !sequential.record
        || (sequential.record->buildStep <= FontBuildStep::MemberName && sequential.record->buildStep != FontBuildStep::None);
    if (neverLocated) {
        QVERIFY(confirmed[0].isEmpty());
        QVERIFY(confirmed[1].isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstConcurrentRecord)
#include "tst_concurrentrecord.moc"
