// The program's own words in its failure details and status texts follow the
// interface language: each is made the way the program makes it, once in
// English and once with the Japanese catalogue installed. (That every text
// has a translation at all is tst_catalogue's to check.)

#include "fontinfo/recorddump.h"
#include "fontinfo/toolrunner.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphparse.h"
#include "settings/localized.h"

#include <QLocale>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// One text under test: a row name and a callable that makes the text afresh, so the same call can
// run once before and once after the Japanese catalogue is installed.
struct Text
{
    const char *name;
    std::function<QString()> make;
};

// Only the ending, exit code and error output are set, which is what describeFailure chooses its
// wording from; every other field keeps its default.
ToolRunResult ended(ToolRunResult::Ending ending, int exitCode = 0, const QString &stdErr = QString())
{
    ToolRunResult r;
    r.ending = ending;
    r.exitCode = exitCode;
    r.stdErr = stdErr;
    return r;
}

// The failed run is passed only in the RunFailed rows, so each run kind gives its own status text.
QString glyphStatus(GlyphBuildResult::Outcome outcome, std::optional<GlyphRun> run = std::nullopt)
{
    GlyphBuildResult r;
    r.outcome = outcome;
    r.failedRun = run;
    return r.statusText();
}

// The listing is parsed into a throwaway table with false for its flag and only the problem text
// is kept; glyphCount is the count the listing is held against, for example 70000 with an empty
// listing in the too-many-glyphs row.
QString listingProblem(const QString &listing, int glyphCount)
{
    GlyphTable table;
    QString problem;
    GlyphParse::parseNamesAndBoxes(listing, false, glyphCount, table, &problem);
    return problem;
}

const std::vector<Text> &texts()
{
    using E = ToolRunResult::Ending;
    using O = GlyphBuildResult::Outcome;
    // Built once, on the first call, and handed back by reference, so initTestCase,
    // inJapanese_data and inJapanese all index the same list in the same order.
    static const std::vector<Text> all{
        {"tool did not start", [] { return ended(E::FailedToStart).describeFailure(); }},
        {"tool crashed", [] { return ended(E::Crashed).describeFailure(); }},
        {"tool timed out", [] { return ended(E::TimedOut).describeFailure(); }},
        {"tool printed too much", [] { return ended(E::OutputCapped).describeFailure(); }},
        {"tool said nothing", [] { return ended(E::Finished, 0).describeFailure(); }},
        {"exit code", [] { return ended(E::Finished, 3).describeFailure(); }},
        {"dump without type", [] { return RecordDump::readTxDump(QString()).problem; }},
        {"dump with two types",
         [] { return RecordDump::readTxDump(QStringLiteral("sup.srcFontType a\nsup.srcFontType b\nsup.nGlyphs 1\n")).problem; }},
        {"dump with two registries",
         [] {
             return RecordDump::readTxDump(QStringLiteral("sup.srcFontType CFF (cid-keyed)\nsup.nGlyphs 1\n"
                                                          "cid.Registry \"A\"\ncid.Registry \"B\"\n"))
                 .problem;
         }},
        {"no glyphs", [] { return glyphStatus(O::NoGlyphs); }},
        {"listing failed", [] { return glyphStatus(O::RunFailed, GlyphRun::AfmMtx); }},
        {"cmap failed", [] { return glyphStatus(O::RunFailed, GlyphRun::Cmap); }},
        {"hmtx failed", [] { return glyphStatus(O::RunFailed, GlyphRun::Hmtx); }},
        {"vmtx failed", [] { return glyphStatus(O::RunFailed, GlyphRun::Vmtx); }},
        {"VORG failed", [] { return glyphStatus(O::RunFailed, GlyphRun::VORG); }},
        {"listing: too many glyphs", [] { return listingProblem(QString(), 70000); }},
        {"listing: no glyph line", [] { return listingProblem(QStringLiteral("x\n"), 1); }},
        {"listing: another glyph", [] { return listingProblem(QStringLiteral("glyph[1] {a,-,1,{0,0,1,1}}\n"), 2); }},
        {"listing: past the count",
         [] { return listingProblem(QStringLiteral("glyph[0] {a,-,1,{0,0,1,1}}\nglyph[1] {b,-,1,{0,0,1,1}}\n"), 1); }},
        {"listing: no box", [] { return listingProblem(QStringLiteral("glyph[0] {a,-,1,0}}\n"), 1); }},
        {"listing: few fields", [] { return listingProblem(QStringLiteral("glyph[0] {a,{0,0,1,1}}\n"), 1); }},
        {"listing: malformed box", [] { return listingProblem(QStringLiteral("glyph[0] {a,-,1,{0,0,x,1}}\n"), 1); }},
        {"listing: short", [] { return listingProblem(QStringLiteral("glyph[0] {a,-,1,{0,0,1,1}}\n"), 2); }},
    };
    return all;
}

// True as soon as one UTF-16 unit lies in the hiragana and katakana blocks, the CJK unified
// ideographs or the halfwidth and fullwidth forms; an all-ASCII text such as "error 3" gives
// false.
bool hasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

} // namespace

class TestJapaneseTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inJapanese_data();
    void inJapanese();

private:
    // The English texts, one per entry of texts() and in its order, made before any translator is
    // installed.
    QStringList m_english;
};

void TestJapaneseTexts::initTestCase()
{
    // The English side needs a non-Japanese system locale; under a Japanese one the whole case is
    // skipped.
    if (QLocale::system().language() == QLocale::Japanese)
        QSKIP("needs an English start");
    // The English texts are made before the default locale changes and the translators go in; in
    // the other order both sides would come out Japanese.
    for (const Text &t : texts())
        m_english << t.make();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(Localization::installTranslators());
}

void TestJapaneseTexts::cleanupTestCase()
{
    // Puts the default locale back to C so nothing after this case is made in Japanese.
    QLocale::setDefault(QLocale::c());
}

void TestJapaneseTexts::inJapanese_data()
{
    QTest::addColumn<int>("index");
    // Each row is named after its text and carries only the index into texts().
    for (size_t i = 0; i < texts().size(); ++i)
        QTest::newRow(texts()[i].name) << int(i);
}

void TestJapaneseTexts::inJapanese()
{
    QFETCH(int, index);
    // value() yields an empty string for an index out of range, which the next check then refuses.
    const QString english = m_english.value(index);
    const QString japanese = texts()[size_t(index)].make();
    // The English text must exist and hold no Japanese; on failure the text itself is printed.
    QVERIFY2(!english.isEmpty() && !hasJapanese(english), qPrintable(english));
    QVERIFY2(hasJapanese(japanese), qPrintable(japanese));
    // Numbers put into the text stay in it.
    for (const QString &number : {QStringLiteral("3"), QStringLiteral("70000")}) {
        // A number is checked only when the English text holds it, for example 70000 in the
        // too-many-glyphs row; the Japanese text must hold the same digits.
        if (english.contains(number))
            QVERIFY2(japanese.contains(number), qPrintable(japanese));
    }
}

QTEST_GUILESS_MAIN(TestJapaneseTexts)
#include "tst_japanesetexts.moc"
