// Splitting tx -mtx over glyph ranges: the plan never asks tx for a range it
// mishandles, and the joined ranges are byte for byte one unsplit run.

#include "fontbuild/cancellablerun.h"
#include "fontbuild/listingcost.h"
#include "fontbuild/mtxsplit.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using MtxSplit::GlyphRange;

namespace {

// The tool and font paths are fixed system install locations; the tests that run the real tool
// depend on these files being present.
const QString tx = QStringLiteral("/usr/libexec/afdko/tx");
const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString noto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

// Runs one tool command to completion and returns its standard output, or an empty array if the
// run fails. An empty result then fails the caller's later checks, such as the "###" prefix check,
// instead of being joined as if it were valid.
QByteArray runOk(const ToolCommand &c)
{
    // Cancellation is never requested, so the run ends only by finishing or by the default
    // RunLimits.
    const std::atomic<bool> never{false};
    const RawToolRun r = runToolCancellable(c, RunLimits(), never);
    if (!r.succeeded())
        qWarning() << "run failed:" << c.printable() << r.stdErr;
    return r.succeeded() ? r.stdOut : QByteArray();
}

// Runs the ranges one after another and keeps the outputs in plan order. The join relies on that
// order when it checks that the glyph IDs are contiguous.
QList<QByteArray> runRanges(const ToolCommand &mtx, const QList<GlyphRange> &ranges)
{
    QList<QByteArray> outs;
    for (const GlyphRange &g : ranges)
        outs << runOk(MtxSplit::rangeCommand(mtx, g));
    return outs;
}

// Converts a plan into inclusive range lengths, so {0,2047} counts as 2048. An empty plan gives an
// empty list.
QList<int> sizesOf(const QList<GlyphRange> &plan)
{
    QList<int> sizes;
    for (const GlyphRange &g : plan)
        sizes << g.last - g.first + 1;
    return sizes;
}

// What must hold of every plan of n glyphs, whatever the sizes: contiguous
// from GID 0 to n - 1, never ending at 65535, none below the minimum,
// shrinking toward the end, the last under twice the minimum.
void checkPlan(const QList<GlyphRange> &plan, int n, int minimum)
{
    // An empty plan means the listing is not split, so there is nothing to check. This also covers
    // rejected totals, where toInt() gives 0 or a value outside the range.
    if (plan.isEmpty())
        return;
    // The QtTest macros below return from this helper on failure, and the test is still marked
    // failed.
    int next = 0;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const GlyphRange &g = plan.at(i);
        QCOMPARE(g.first, next);
        QVERIFY(g.last >= g.first);
        QVERIFY(g.last < n);
        QVERIFY(g.last < MtxSplit::MaxGlyphCount);
        QVERIFY(g.last - g.first + 1 >= minimum);
        // Only middle ranges must not grow. The first range has nothing to compare with, and the
        // last may be larger because it absorbs the remainder (2157 after 2048).
        if (i > 0 && i + 1 < plan.size())
            QVERIFY(g.last - g.first <= plan.at(i - 1).last - plan.at(i - 1).first);
        next = g.last + 1;
    }
    QCOMPARE(next, n);
    // For example, 6253 glyphs with a minimum of 2048 ends in 2157, which is under 4096. This
    // means no leftover smaller than the minimum is split off.
    QVERIFY(plan.last().last - plan.last().first + 1 < 2 * minimum);
}

// Builds synthetic tx -mtx output: the header, then one line per GID from `from` to `to`
// inclusive. With from > to, as in lines(1,0), only the header is produced, and "" omits the
// header.
QByteArray lines(int from, int to, const char *header = "### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n")
{
    QByteArray out = header;
    for (int i = from; i <= to; ++i)
        out += "glyph[" + QByteArray::number(i) + "] {g" + QByteArray::number(i) + ",-,500,{0,0,0,0}}\n";
    return out;
}

} // namespace

class TestMtxSplit : public QObject
{
    Q_OBJECT

private slots:
    // Sizes of the planned ranges, in order (they are contiguous from GID 0).
    void plan_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("workers");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QList<int>>("sizes");

        QTest::newRow("1 glyph") << "1" << 8 << 1 << QList<int>{};
        // Two glyphs already split, but a single glyph yields no plan.
        QTest::newRow("2 glyphs") << "2" << 8 << 1 << QList<int>{1, 1};
        QTest::newRow("3 glyphs, 8 workers") << "3" << 8 << 1 << QList<int>{1, 1, 1};
        QTest::newRow("below twice the minimum") << "4095" << 8 << 2048 << QList<int>{};
        QTest::newRow("twice the minimum") << "4096" << 8 << 2048 << QList<int>{2048, 2048};
        // The last range takes what is left rather than leave a sliver.
        QTest::newRow("6253, minimum 2048") << "6253" << 8 << 2048 << QList<int>{2048, 2048, 2157};
        QTest::newRow("6253, 4 workers, minimum 512") << "6253" << 4 << 512
                                                     << QList<int>{1564, 1173, 879, 660, 512, 512, 953};
        QTest::newRow("65535, 8 workers")
            << "65535" << 8 << 2048
            << QList<int>{8192, 7168, 6272, 5488, 4802, 4202, 3677, 3217, 2815,
                          2463, 2155, 2048, 2048, 2048, 2048, 2048, 2048, 2796};
        // With two workers each range is half the previous one. The last range is 4095 rather than
        // 4096 because the total is 65535.
        QTest::newRow("65535, 2 workers") << "65535" << 2 << 2048 << QList<int>{32768, 16384, 8192, 4096, 4095};
        QTest::newRow("10, 3 workers") << "10" << 3 << 1 << QList<int>{4, 2, 2, 1, 1};
        // A single worker is never split.
        QTest::newRow("one worker") << "65535" << 1 << 2048 << QList<int>{};
        // Every row from here to the end of the list is rejected input and yields no plan.
        QTest::newRow("empty count") << "" << 8 << 1 << QList<int>{};
        QTest::newRow("not a number") << "6253x" << 8 << 1 << QList<int>{};
        QTest::newRow("negative") << "-6253" << 8 << 1 << QList<int>{};
        QTest::newRow("zero") << "0" << 8 << 1 << QList<int>{};
        QTest::newRow("65536") << "65536" << 8 << 1 << QList<int>{};
        QTest::newRow("70000") << "70000" << 8 << 1 << QList<int>{};
        QTest::newRow("fraction") << "6253.0" << 8 << 1 << QList<int>{};
    }

    void plan()
    {
        QFETCH(QString, total);
        QFETCH(int, workers);
        QFETCH(int, minimum);
        QFETCH(QList<int>, sizes);
        const QList<GlyphRange> got = MtxSplit::planRanges(total, workers, minimum);
        QCOMPARE(sizesOf(got), sizes);
        // toInt() returns 0 for non-numeric text such as "6253x" or "6253.0". That is harmless
        // here, because those rows expect an empty plan and checkPlan returns early.
        checkPlan(got, total.toInt(), minimum);
    }

    // The plan for what a start costs on the face (start and glyph in ms):
    // cheap starts plan as above, dear ones make one run, and in between the
    // ranges are fewer and bigger, each at least four starts' worth of glyphs.
    void planForStartCost_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("workers");
        QTest::addColumn<double>("startMs");
        QTest::addColumn<double>("glyphMs");
        QTest::addColumn<QList<int>>("sizes");

        const QList<int> noto{8192, 7168, 6272, 5488, 4802, 4202, 3677, 3217, 2815,
                              2463, 2155, 2048, 2048, 2048, 2048, 2048, 2048, 2796};
        QTest::newRow("Noto Sans CJK: cheap, as without a cost") << 65535 << 8 << 30.0 << 0.065 << noto;
        QTest::newRow("DejaVu Sans: cheap") << 6253 << 8 << 5.0 << 0.010 << QList<int>{2048, 2048, 2157};
        QTest::newRow("cost unknown") << 65535 << 8 << -1.0 << 0.0 << noto;
        QTest::newRow("cost not a number") << 65535 << 8 << qQNaN() << 0.065 << noto;
        QTest::newRow("glyphs free: unknown") << 65535 << 8 << 30.0 << 0.0 << noto;
        QTest::newRow("between: fewer, bigger ranges") << 65535 << 8 << 200.0 << 0.065
                                                       << QList<int>{12308, 12308, 12308, 12308, 16303};
        QTest::newRow("between, 2 workers") << 65535 << 2 << 200.0 << 0.065 << QList<int>{32768, 16384, 16383};
        // The whole listing costs about 52008 × 0.0024 ≈ 125 ms, which is less than one 1027 ms
        // start, so splitting cannot pay off.
        QTest::newRow("HanaMinA: dear") << 52008 << 8 << 1027.0 << 0.0024 << QList<int>{};
        QTest::newRow("WenQuanYi Zen Hei member: dear") << 44960 << 8 << 360.0 << 0.025 << QList<int>{};
        // Two ranges while a start is at most an eighth of the whole listing.
        QTest::newRow("a start an eighth of the listing") << 8000 << 8 << 10.0 << 0.01 << QList<int>{4000, 4000};
        QTest::newRow("a start above an eighth") << 8000 << 8 << 10.01 << 0.01 << QList<int>{};
        QTest::newRow("start beyond any face") << 65535 << 8 << 1e12 << 1e-12 << QList<int>{};
        QTest::newRow("dear start, one worker") << 65535 << 1 << 1027.0 << 0.0024 << QList<int>{};
    }

    void planForStartCost()
    {
        QFETCH(int, count);
        QFETCH(int, workers);
        QFETCH(double, startMs);
        QFETCH(double, glyphMs);
        QFETCH(QList<int>, sizes);
        const MtxSplit::ListingCost cost{startMs, glyphMs};
        const QList<GlyphRange> got = MtxSplit::planRanges(count, workers, cost);
        QCOMPARE(sizesOf(got), sizes);
        // The minimum used for the invariants comes from the cost, such as 12308 in the "between"
        // row, and not from a fixed constant.
        checkPlan(got, count, MtxSplit::minimumRangeFor(cost));
        // An unknown cost (negative, NaN, or a free glyph) must plan exactly like the overload
        // that takes no cost.
        if (!cost.isKnown())
            QCOMPARE(got, MtxSplit::planRanges(count, workers));
    }

    void rangeGoesBeforeTheFontPath()
    {
        // The font path contains spaces and a "-g" of its own. The expected arguments show the
        // range inserted once, just before the path, with the path kept whole as the last
        // argument.
        const ToolCommand mtx{tx, {"-i", "0", "-mtx", "-x", "/f/a -g b.ttc"}};
        const ToolCommand r = MtxSplit::rangeCommand(mtx, {8192, 16383});
        QCOMPARE(r.arguments, QStringList({"-i", "0", "-mtx", "-x", "-g", "8192-16383", "/f/a -g b.ttc"}));
        QCOMPARE(r.program, tx);
    }

    void joinChecks_data()
    {
        QTest::addColumn<QList<QByteArray>>("outputs");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");

        // An accepted join must equal lines(0, count - 1): a single header followed by every glyph
        // line, so the header of each later range is dropped.
        QTest::newRow("two ranges") << QList<QByteArray>{lines(0, 4), lines(5, 9)} << 10 << true;
        QTest::newRow("one range") << QList<QByteArray>{lines(0, 9)} << 10 << true;
        QTest::newRow("count one too many") << QList<QByteArray>{lines(0, 4), lines(5, 9)} << 11 << false;
        QTest::newRow("count one too few") << QList<QByteArray>{lines(0, 4), lines(5, 9)} << 9 << false;
        QTest::newRow("a gap") << QList<QByteArray>{lines(0, 4), lines(6, 9)} << 10 << false;
        // GID 5 appears twice, so the total line count is 11 even though the range ends look
        // right.
        QTest::newRow("an overlap") << QList<QByteArray>{lines(0, 5), lines(5, 9)} << 10 << false;
        // A range ending at 65535 lists GID 0 onwards again.
        QTest::newRow("listing starts over") << QList<QByteArray>{lines(0, 4), lines(5, 9) + lines(0, 2, "")} << 10
                                             << false;
        // A reversed range prints its header only.
        QTest::newRow("header only") << QList<QByteArray>{lines(0, 4), lines(1, 0)} << 5 << true;
        // A header-only part adds no glyphs, so it is accepted only when the other parts already
        // cover the count.
        QTest::newRow("header only, glyphs missing") << QList<QByteArray>{lines(0, 4), lines(1, 0)} << 10 << false;
        QTest::newRow("range without header") << QList<QByteArray>{lines(0, 4), lines(5, 9, "")} << 10 << false;
        QTest::newRow("headers differ") << QList<QByteArray>{lines(0, 4), lines(5, 9, "### other\n")} << 10 << false;
        QTest::newRow("last line unended") << QList<QByteArray>{lines(0, 4), lines(5, 9).chopped(1)} << 10 << false;
        QTest::newRow("a message line") << QList<QByteArray>{lines(0, 4) + "tx: warning\n", lines(5, 9)} << 10
                                        << false;
        // "[05]" names the same number as "[5]" but is refused, so a GID must be written in its
        // plain decimal form.
        QTest::newRow("leading zero") << QList<QByteArray>{lines(0, 4), QByteArray(lines(5, 9)).replace("[5]", "[05]")}
                                      << 10 << false;
        QTest::newRow("nothing") << QList<QByteArray>{} << 10 << false;
        // An empty output has no header, so it is refused even for a count of 1.
        QTest::newRow("empty output") << QList<QByteArray>{QByteArray()} << 1 << false;
    }

    void joinChecks()
    {
        QFETCH(QList<QByteArray>, outputs);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        const std::optional<QByteArray> joined = MtxSplit::join(outputs, count);
        QCOMPARE(joined.has_value(), accepted);
        if (accepted)
            QCOMPARE(*joined, lines(0, count - 1));
    }

    // One range read on its own: only exactly its glyphs under a header pass.
    void rangeHeader_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly 5..9") << lines(5, 9) << true;
        QTest::newRow("one glyph more") << lines(5, 10) << false;
        QTest::newRow("one glyph less") << lines(5, 8) << false;
        QTest::newRow("starts elsewhere") << lines(4, 9) << false;
        QTest::newRow("no header") << lines(5, 9, "") << false;
        // Unlike a part in a join, a header-only output is refused when a single range is checked
        // on its own.
        QTest::newRow("header only") << lines(1, 0) << false;
        QTest::newRow("a message line") << lines(5, 9) + "tx: warning\n" << false;
        QTest::newRow("last line unended") << lines(5, 9).chopped(1) << false;
    }

    void rangeHeader()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, accepted);
        // The range {5, 9} expects exactly GIDs 5 through 9, and on success the header line is
        // returned unchanged.
        const std::optional<QByteArray> header = MtxSplit::rangeHeader(output, {5, 9});
        QCOMPARE(header.has_value(), accepted);
        if (accepted)
            QCOMPARE(*header, QByteArray("### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n"));
    }

    // The real tool: the joined ranges equal one run byte for byte, and a
    // join against a wrong glyph count is refused.
    void splitEqualsSingle_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QStringList>("faceOption");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("minimum");

        QTest::newRow("DejaVu, 4 workers") << dejavu << QStringList{} << "6253" << 4 << 512;
        QTest::newRow("DejaVu, 8 workers") << dejavu << QStringList{} << "6253" << 8 << 256;
        QTest::newRow("three glyphs, 8 cores") << QString() << QStringList{} << "3" << 8 << 1;
        QTest::newRow("Noto face 0, 8 ranges (slow)") << noto << QStringList{"-i", "0"} << "65535" << 8 << 2048;
    }

    void splitEqualsSingle()
    {
        QFETCH(QString, font);
        QFETCH(QStringList, faceOption);
        QFETCH(QString, total);
        QFETCH(int, parts);
        QFETCH(int, minimum);

        // The temporary directory is declared before the generated font is used, so the font lives
        // until the test ends.
        QTemporaryDir dir;
        // A row without a font builds a three-glyph font with the Python fixture and waits for it
        // without a timeout.
        if (font.isEmpty()) {
            font = dir.filePath("three.ttf");
            QProcess p;
            p.start(QStringLiteral(GLYVORA_PYTHON), {GLYVORA_FIXTURES "/fontbuild/make_three.py", font});
            QVERIFY(p.waitForFinished(-1));
            QCOMPARE(p.exitCode(), 0);
        }

        const ToolCommand mtx{tx, faceOption + QStringList{"-mtx", "-x", font}};
        const QByteArray single = runOk(mtx);
        // runOk returns an empty array on failure, so this prefix check also confirms that the
        // unsplit run succeeded.
        QVERIFY(single.startsWith("###"));
        const QList<GlyphRange> ranges = MtxSplit::planRanges(total, parts, minimum);
        // The plan must use at least as many ranges as workers, or as many as there are glyphs if
        // that is fewer. For example, 3 glyphs on 8 cores gives 1,1,1.
        QVERIFY(ranges.size() >= std::min(parts, total.toInt()));

        const QList<QByteArray> outs = runRanges(mtx, ranges);
        const std::optional<QByteArray> joined = MtxSplit::join(outs, total.toInt());
        QVERIFY(joined.has_value());
        // Sizes are compared first so that a mismatch reports lengths before the full byte
        // comparison.
        QCOMPARE(joined->size(), single.size());
        QVERIFY(*joined == single);

        // The join must refuse the real outputs when the count is off by one in either direction.
        QVERIFY(!MtxSplit::join(outs, total.toInt() - 1).has_value());
        QVERIFY(!MtxSplit::join(outs, total.toInt() + 1).has_value());
    }

    // Why the plan stops at n - 1: tx takes a range past the glyphs without a
    // word, and the join notices the result is not the face's listing.
    void joinRefusesWhatTxDoesWithBadRanges()
    {
        // DejaVu Sans has 6253 glyphs, which is the total used by its rows above.
        const ToolCommand mtx{tx, {"-mtx", "-x", dejavu}};
        // An end past the last glyph is cut: the join of 0-3999 and 4000-9999
        // reads 6,253 glyphs, not the 10,000 the ranges asked for.
        const QList<QByteArray> cut = runRanges(mtx, {{0, 3999}, {4000, 9999}});
        // The second range is cut to 4000–6252, so its output covers 6253 glyphs. The join accepts
        // 6253 and refuses 10000.
        QVERIFY(!MtxSplit::join(cut, 10000).has_value());
        QVERIFY(MtxSplit::join(cut, 6253).has_value());
        // A reversed range: header only.
        const QList<QByteArray> reversed = runRanges(mtx, {{0, 9}, {20, 10}});
        // {20,10} yields only a header, leaving GIDs 0–9, which are 10 glyphs and not the 21
        // expected.
        QVERIFY(!MtxSplit::join(reversed, 21).has_value());
    }
};

// Runs the tests with a core application only and no GUI.
QTEST_GUILESS_MAIN(TestMtxSplit)
#include "tst_mtxsplit.moc"
