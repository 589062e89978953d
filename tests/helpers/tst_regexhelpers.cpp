/*
 * Tests the RegexHelpers functions and three plain-text StringHelpers. initTestCase swaps in an
 * AlertSink that records each alert as "message|explanation" under a mutex. init clears that
 * record before each test row, and cleanupTestCase puts the previous sink back. regex() requires
 * that no alert is raised. engineFailure() requires the exact alert text. workerThreads() runs the
 * helpers from several pool threads at once. run() dispatches to one of the four regex helpers, so
 * their rows share one set of columns.
 */
#include "helpers/alertsink.h"
#include "helpers/regexhelpers.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace RegexHelpers;

namespace {

// Names the four regex helpers. The Q_DECLARE_METATYPE below lets the enum serve as a QTest
// column.
enum class Helper { Match, MatchStr, Replace, ReplaceAll };

// Runs one regex helper; Match's result is written "true" or "false" so all four
// share one table.
QString run(Helper helper, const QString &text, const QString &pattern, const QString &replacement,
            qint64 start, bool caseless)
{
    // Only MatchStr receives the start column. Replace is always called with offset 0, and every
    // helper receives caseless.
    switch (helper) {
    case Helper::Match:
        return RegExMBS_Match(text, pattern, caseless) ? QStringLiteral("true")
                                                       : QStringLiteral("false");
    case Helper::MatchStr:
        return RegExMBS_MatchStr(text, pattern, start, caseless);
    case Helper::Replace:
        return RegExMBS_Replace(text, pattern, replacement, 0, caseless);
    case Helper::ReplaceAll:
        return RegExMBS_ReplaceAll(text, pattern, replacement, caseless);
    }
    // Reached only for a value outside the enum.
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Helper)

class TestRegexHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void regex_data();
    void regex();
    void engineFailure_data();
    void engineFailure();
    void workerThreads();
    void plainText_data();
    void plainText();

private:
    void addFailureRow(const char *name, Helper helper, const QString &text, const QString &pattern,
                       const QString &expected, const QString &engineMessage);

    // Holds the sink that initTestCase replaced, so cleanupTestCase can restore it after the last
    // test.
    AlertSink::Sink m_previousSink;
    // Guards m_alerts because the sink can be called from QtConcurrent pool threads during
    // workerThreads.
    QMutex m_alertsMutex;
    QStringList m_alerts;
};

void TestRegexHelpers::initTestCase()
{
    // install returns the sink it replaces. The recorded form "message|explanation" is the same
    // one addFailureRow builds as the expected value.
    m_previousSink = AlertSink::install([this](const QString &message, const QString &explanation) {
        QMutexLocker lock(&m_alertsMutex);
        m_alerts << message + QLatin1Char('|') + explanation;
    });
}

void TestRegexHelpers::cleanupTestCase()
{
    AlertSink::install(m_previousSink);
}

void TestRegexHelpers::init()
{
    // Emptied before each row so that alerts from one row never count against the next.
    m_alerts.clear();
}

void TestRegexHelpers::regex_data()
{
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("caseless");
    QTest::addColumn<QString>("expected");

    // Key=value lines like those read from the font record. The look-behind rows pull out one
    // value.
    const QString head = QStringLiteral("version=1.0\nfontRevision=2.004\nunitsPerEm=1000\nflags=0003");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600

    // Empty text or pattern: quiet results, no engine call.
    QTest::newRow("Match empty text") << Helper::Match << "" << "a" << "" << qint64(0) << false << "false";
    QTest::newRow("Match empty pattern") << Helper::Match << "abc" << "" << "" << qint64(0) << false << "false";
    QTest::newRow("MatchStr empty pattern") << Helper::MatchStr << "abc" << "" << "" << qint64(0) << false << "";
    QTest::newRow("Replace empty text") << Helper::Replace << "" << "a" << "b" << qint64(0) << false << "";
    // An empty pattern makes ReplaceAll return empty text, not the input unchanged.
    QTest::newRow("ReplaceAll empty pattern gives empty text")
        << Helper::ReplaceAll << "abc" << "" << "x" << qint64(0) << false << "";
    // ^ matches after the newline, so the helpers match in multi-line mode.
    QTest::newRow("Match somewhere") << Helper::Match << "ab\ncd" << "^c" << "" << qint64(0) << false << "true";
    QTest::newRow("Match nowhere") << Helper::Match << "abcd" << "^c" << "" << qint64(0) << false << "false";

    // Look-behind values out of the head table, as the font record reads them.
    QTest::newRow("MatchStr look-behind")
        << Helper::MatchStr << head << "(?<=unitsPerEm=)\\d+" << "" << qint64(0) << true << "1000";
    QTest::newRow("MatchStr look-behind, key absent")
        << Helper::MatchStr << "version=1.0\nflags=3" << "(?<=unitsPerEm=)\\d+" << "" << qint64(0) << true << "";
    QTest::newRow("MatchStr caseless finds other case")
        << Helper::MatchStr << "UNITSPEREM=2048" << "(?<=unitsPerEm=)\\d+" << "" << qint64(0) << true << "2048";
    QTest::newRow("MatchStr case-sensitive misses other case")
        << Helper::MatchStr << "UNITSPEREM=2048" << "(?<=unitsPerEm=)\\d+" << "" << qint64(0) << false << "";
    // MatchStr returns the whole match "=12", not the first capture group "1".
    QTest::newRow("MatchStr is the whole match, not group 1")
        << Helper::MatchStr << "x=12;" << "=(\\d)(\\d)" << "" << qint64(0) << false << "=12";

    // The start counts code points: a two-byte character, an emoji (one code
    // point, two UTF-16 units, four bytes).
    QTest::newRow("MatchStr start 0") << Helper::MatchStr << QString::fromUtf8("éabc") << ".+" << "" << qint64(0) << false << QString::fromUtf8("éabc");
    // The start offset counts code points. With the emoji in front, start 1 skips the emoji alone,
    // giving "abc", and start 2 gives "bc".
    QTest::newRow("MatchStr start 1 after two-byte character")
        << Helper::MatchStr << QString::fromUtf8("éabc") << ".+" << "" << qint64(1) << false << "abc";
    QTest::newRow("MatchStr start 1 after emoji")
        << Helper::MatchStr << emoji + "abc" << ".+" << "" << qint64(1) << false << "abc";
    QTest::newRow("MatchStr start 2 after emoji")
        << Helper::MatchStr << emoji + "abc" << ".+" << "" << qint64(2) << false << "bc";
    // A start past the end gives an empty string and raises no alert.
    QTest::newRow("MatchStr start past the end")
        << Helper::MatchStr << "abc" << "\\w" << "" << qint64(9) << false << "";
    // Starting at 1 still lets the look-behind see the "a" before the offset, so "b" is found.
    QTest::newRow("MatchStr look-behind sees skipped text")
        << Helper::MatchStr << "ab" << "(?<=a)b" << "" << qint64(1) << false << "b";

    // Replacement expansion.
    QTest::newRow("runs of blanks to a real tab")
        << Helper::ReplaceAll << "a  b c    d\n e" << " +" << "\\t" << qint64(0) << false << "a\tb\tc\td\n\te";
    // .+ stops at the line end, so "12 cd" becomes "12". The second line is left alone because
    // Replace changes only the first match.
    QTest::newRow("Replace first match only, prefix kept")
        << Helper::Replace << "ab 12 cd\n34 ef" << "(\\d+).+" << "\\1" << qint64(0) << false << "ab 12\n34 ef";
    QTest::newRow("Replace without match keeps text")
        << Helper::Replace << "abc" << "\\d" << "x" << qint64(0) << false << "abc";
    // In "(a)|(b)" only one group is set at each match. The unset group expands to nothing, giving
    // "[a][b]".
    QTest::newRow("unset group expands to nothing")
        << Helper::ReplaceAll << "ab" << "(a)|(b)" << "[\\1\\2]" << qint64(0) << false << "[a][b]";
    // \0 is the whole match, and \7 names no group, so it expands to nothing: "a" becomes "<a>"
    // and "b" is left as it is.
    QTest::newRow("group beyond the pattern expands to nothing")
        << Helper::ReplaceAll << "ab" << "a" << "<\\0\\7>" << qint64(0) << false << "<a>b";
    // Only \t and group digits are expanded. \[ and \] are written out unchanged.
    QTest::newRow("other backslash sequences stay as written")
        << Helper::ReplaceAll << "hdr 1 [0]={500,10} [1]={500,12}" << "^.+?\\[0\\]=" << "\\[0\\]="
        << qint64(0) << false << "\\[0\\]={500,10} [1]={500,12}";
    QTest::newRow("trailing backslash stays")
        << Helper::ReplaceAll << "a" << "a" << "x\\" << qint64(0) << false << "x\\";
    QTest::newRow("non-ASCII replacement and capture")
        << Helper::ReplaceAll << QString::fromUtf8("明朝 体") << "(\\S+) (\\S+)" << QString::fromUtf8("\\2・\\1")
        << qint64(0) << false << QString::fromUtf8("体・明朝");

    // Multi-line anchors over the whole input, never a cut substring.
    QTest::newRow("remove lines beginning with a dot")
        << Helper::ReplaceAll << ".hidden\nkeep\n.x\n\nnext" << "^\\..+\\n*" << "" << qint64(0) << false << "keep\nnext";
    QTest::newRow("dot at line start only")
        << Helper::ReplaceAll << ".a.b\n.c" << "^\\." << "_" << qint64(0) << false << "_a.b\n_c";
    // After the first "a" at offset 0 is removed, the search continues on the whole input. Offset
    // 1 is not a line start, so only the first "a" of each line goes, giving "a\na".
    QTest::newRow("^ after a match is still the input's line start")
        << Helper::ReplaceAll << "aa\naa" << "^a" << "" << qint64(0) << false << "a\na";
    QTest::newRow("look-behind sees text before the offset")
        << Helper::ReplaceAll << "abab" << "(?<=a)b" << "X" << qint64(0) << false << "aXaX";
    QTest::newRow("keep marked lines")
        << Helper::ReplaceAll << QString::fromUtf8("★keep\ndrop me\n★also\n") << QString::fromUtf8("^[^★\\n].+\\n")
        << "" << qint64(0) << false << QString::fromUtf8("★keep\n★also\n");
    QTest::newRow("lines not beginning with [ emptied")
        << Helper::ReplaceAll << "Header line\n[0041]=36\nx\n[4E00]=1200" << "^[^\\[\\n].+" << ""
        << qint64(0) << false << "\n[0041]=36\nx\n[4E00]=1200";

    // Any Unicode line end ends a line; "\n" is LF only.
    QTest::newRow("dot stops at CR, CRLF, U+2028")
        << Helper::ReplaceAll << QString::fromUtf8("ab\rcd\r\nef\u2028gh") << ".+" << "X" << qint64(0) << false
        << QString::fromUtf8("X\rX\r\nX\u2028X");
    // $ matches before CR and once before CRLF, treating CRLF as one line end, and also at the end
    // of the text.
    QTest::newRow("$ before CR, CRLF one line end")
        << Helper::ReplaceAll << "a\rb\r\nc" << "$" << "!" << qint64(0) << false << "a!\rb!\r\nc!";
    QTest::newRow("^ after CR and CRLF")
        << Helper::ReplaceAll << "a\rb\r\nc" << "^" << ">" << qint64(0) << false << ">a\r>b\r\n>c";
    // \n stays a plain LF, so the CR is not replaced.
    QTest::newRow("\\n matches LF only")
        << Helper::ReplaceAll << "a\rb\nc" << "\\n" << "|" << qint64(0) << false << "a\rb|c";

    // Empty matches advance by one character.
    QTest::newRow("x* terminates") << Helper::ReplaceAll << "abc" << "x*" << "-" << qint64(0) << false << "-a-b-c-";
    // An empty match moves ahead one whole code point, so the emoji's two UTF-16 units are never
    // split by an inserted "-".
    QTest::newRow("empty match steps over a whole character")
        << Helper::ReplaceAll << QString::fromUtf8("é") + emoji << "x*" << "-" << qint64(0) << false
        << QString::fromUtf8("-é-") + emoji + "-";
    // On "baaac" the steps are: an empty match before b gives "-", then "aaa" gives "-", then an
    // empty match right after it before c gives "-", then one at the end gives "-". The result is
    // "-b--c-".
    QTest::newRow("a* after a non-empty match")
        << Helper::ReplaceAll << "baaac" << "a*" << "-" << qint64(0) << false << "-b--c-";

    // Characters, not bytes.
    QTest::newRow("Zs runs") << Helper::ReplaceAll << QString::fromUtf8("a\u3000b\u00A0\u00A0c d") << "\\p{Zs}+" << ","
                             << qint64(0) << false << "a,b,c,d";
    QTest::newRow("en and em dash one character each")
        << Helper::ReplaceAll << QString::fromUtf8("a–b—c") << QString::fromUtf8("[–—]") << "-" << qint64(0) << false << "a-b-c";
    QTest::newRow("non-BMP character in a class")
        << Helper::ReplaceAll << "a" + emoji + "b" << "[" + emoji + "]" << "x" << qint64(0) << false << "axb";
    // é is one character here, so "^.$" spans it whole.
    QTest::newRow("dot is one character") << Helper::ReplaceAll << QString::fromUtf8("é") << "^.$" << "X" << qint64(0) << false << "X";
    // \d matches ASCII digits only, so the full-width one is not a digit.
    QTest::newRow("\\d stays ASCII") << Helper::Match << QString::fromUtf8("１") << "\\d" << "" << qint64(0) << false << "false";
    QTest::newRow("caseless replace")
        << Helper::ReplaceAll << "ABC abc" << "abc" << "x" << qint64(0) << true << "x x";
    QTest::newRow("case-sensitive replace")
        << Helper::ReplaceAll << "ABC abc" << "abc" << "x" << qint64(0) << false << "ABC x";
    // The lazy +? stops at the first closing brace, giving "{b}" rather than "{b}{c}".
    QTest::newRow("greedy unless lazy")
        << Helper::MatchStr << "a{b}{c}" << "\\{.+?\\}" << "" << qint64(0) << false << "{b}";
}

void TestRegexHelpers::regex()
{
    QFETCH(Helper, helper);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(qint64, start);
    QFETCH(bool, caseless);
    QFETCH(QString, expected);

    QCOMPARE(run(helper, text, pattern, replacement, start, caseless), expected);
    // Every row that succeeds must also raise no alert.
    QCOMPARE(m_alerts, QStringList());
}

// An empty engine message means no alert is expected. Otherwise exactly one alert is expected:
// "RegEx Error: \n" plus the message, then "|" with an empty explanation. The row columns follow
// the order in engineFailure_data.
void TestRegexHelpers::addFailureRow(const char *name, Helper helper, const QString &text,
                                     const QString &pattern, const QString &expected,
                                     const QString &engineMessage)
{
    const QStringList alerts =
        engineMessage.isEmpty() ? QStringList()
                                : QStringList{"RegEx Error: \n" + engineMessage + QLatin1Char('|')};
    QTest::newRow(name) << helper << text << pattern << expected << alerts;
}

void TestRegexHelpers::engineFailure_data()
{
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("alerts");

    const QString paren = QStringLiteral("missing closing parenthesis");
    // On a bad pattern, each helper returns its quiet result: "false" for Match, empty for
    // MatchStr, and the text unchanged for the replacers.
    addFailureRow("Match, bad pattern", Helper::Match, "abc", "(a", "false", paren);
    addFailureRow("MatchStr, bad pattern", Helper::MatchStr, "abc", "(a", "", paren);
    addFailureRow("Replace, bad pattern", Helper::Replace, "abc", "(a", "abc", paren);
    addFailureRow("ReplaceAll, bad pattern", Helper::ReplaceAll, "abc", "(a", "abc", paren);
    // PCRE2 10.42 takes no look-behind of variable length.
    addFailureRow("variable look-behind", Helper::ReplaceAll, "ab", "(?<=a+)b", "ab",
                  "lookbehind assertion is not fixed length");
    // The empty-text rule comes first: no compile, no alert.
    addFailureRow("bad pattern, empty text", Helper::Match, "", "(a", "false", QString());
    // Empty text returns "" before the pattern is compiled, so the broken pattern causes no alert.
    addFailureRow("bad pattern, empty text, ReplaceAll", Helper::ReplaceAll, "", "(a", "", QString());

    // A search the engine gives up on is a failure, not "no match": reported,
    // and no half-replaced text comes back even after earlier matches.
    const QString runaway = "x\n" + QString(30, QLatin1Char('a')) + "b";
    // Thirty "a" followed by "b" never satisfy "(a+)+$", and the nested quantifier makes the
    // backtracking grow until the engine stops at its match limit.
    const QString limit = QStringLiteral("match limit exceeded");
    addFailureRow("Match, match limit", Helper::Match, runaway, "(a+)+$", "false", limit);
    // "x" matches first, and then the second branch hits the limit. The expected result is the
    // whole input unchanged, with no "x" replaced.
    addFailureRow("ReplaceAll, match limit after a match", Helper::ReplaceAll, runaway, "x|(a+)+$",
                  runaway, limit);
}

void TestRegexHelpers::engineFailure()
{
    QFETCH(Helper, helper);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QFETCH(QStringList, alerts);

    // All failure rows share replacement "x" and start 0, so these columns are left out of the
    // table.
    QCOMPARE(run(helper, text, pattern, "x", 0, false), expected);
    QCOMPARE(m_alerts, alerts);
}

// The helpers keep no shared state: many threads at once each get their own
// results. A module-wide regex object would mix matches between calls here.
void TestRegexHelpers::workerThreads()
{
    // There are eight tasks of 300 iterations each. Each task has its own key and the value t*111,
    // so any result leaking from another thread's call would show up as a mismatch.
    QList<QFuture<bool>> futures;
    for (int t = 0; t < 8; ++t) {
        futures << QtConcurrent::run([t] {
            const QString key = QStringLiteral("k%1").arg(t);
            const QString text = QStringLiteral("a=1\n%1=%2\nb=3").arg(key).arg(t * 111);
            for (int i = 0; i < 300; ++i) {
                if (RegExMBS_MatchStr(text, "(?<=" + key + "=)\\d+", 0, false) != QString::number(t * 111))
                    return false;
                // The expected text has a tab after each key. This checks group expansion in a
                // multi-line replace under concurrency.
                if (RegExMBS_ReplaceAll(text, "^(\\w+)=", "\\1\\t", false)
                    != QStringLiteral("a\t1\n%1\t%2\nb\t3").arg(key).arg(t * 111))
                    return false;
            }
            return true;
        });
    }
    // result() blocks until that task finishes. One false fails the whole test.
    for (QFuture<bool> &future : futures)
        QVERIFY(future.result());
}

void TestRegexHelpers::plainText_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // The rows show that ReplaceAllBFast matches case exactly while ReplaceAllFast ignores case.
    // Both scan from the left without overlap, so "}}}" loses one "}}" and keeps "}".
    QTest::newRow("B: from the left, no overlap") << "ReplaceAllBFast" << "}}}" << "}}" << "" << "}";
    QTest::newRow("case: from the left, no overlap") << "ReplaceAllFast" << "}}}" << "}}" << "" << "}";
    QTest::newRow("B: other case missed") << "ReplaceAllBFast" << "aXb" << "x" << "-" << "aXb";
    QTest::newRow("case: other case found") << "ReplaceAllFast" << "u+4e00 U+0041" << "U+" << "" << "4e00 0041";
    QTest::newRow("B: every occurrence") << "ReplaceAllBFast" << "glyph[1] glyph[2]" << "glyph[" << "" << "1] 2]";
    QTest::newRow("B: absent") << "ReplaceAllBFast" << "abc" << "d" << "x" << "abc";
    QTest::newRow("case: absent") << "ReplaceAllFast" << "abc" << "d" << "x" << "abc";
    // Unlike the regex ReplaceAll, an empty search returns the text unchanged.
    QTest::newRow("B: empty search") << "ReplaceAllBFast" << "abc" << "" << "-" << "abc";
    QTest::newRow("case: empty search") << "ReplaceAllFast" << "abc" << "" << "-" << "abc";
    QTest::newRow("B: non-ASCII") << "ReplaceAllBFast" << QString::fromUtf8("明朝 体") << " " << ",CID+"
                                  << QString::fromUtf8("明朝,CID+体");
    QTest::newRow("in: found") << "IsInStrBFast" << "1-20" << "-" << "" << "true";
    QTest::newRow("in: other case") << "IsInStrBFast" << "abc" << "B" << "" << "false";
    // IsInStrBFast matches case exactly, and it gives false for an empty search and for empty
    // text.
    QTest::newRow("in: empty search") << "IsInStrBFast" << "abc" << "" << "" << "false";
    QTest::newRow("in: empty text") << "IsInStrBFast" << "" << "a" << "" << "false";
}

void TestRegexHelpers::plainText()
{
    QFETCH(QString, helper);
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    QString result;
    // The helper column is matched by name. Any other name falls through to IsInStrBFast, whose
    // bool is written "true" or "false".
    if (helper == "ReplaceAllBFast")
        result = StringHelpers::ReplaceAllBFast(text, search, replacement);
    else if (helper == "ReplaceAllFast")
        result = StringHelpers::ReplaceAllFast(text, search, replacement);
    else
        result = StringHelpers::IsInStrBFast(text, search) ? "true" : "false";
    QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestRegexHelpers)
#include "tst_regexhelpers.moc"
