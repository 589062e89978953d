/*
 * Feeds canned `spot -t BASE=5` output and standard-error text to RecordDump::readBASE, then
 * checks the ten axis values and four flags it writes into a fresh FontRecord. Each data row holds
 * the printed output, the error text, the ten expected values and the four expected flags. The
 * test function reads the record back in the same horizontal-then-vertical tag order as the
 * expected list, so a mismatch points at one tag. Besides the exact comparison, every non-empty
 * value must also read as an integer.
 */
#include "fontinfo/recorddump.h"

#include <QTest>

// BASE dumps as spot -t BASE=5 prints them, and what the record must hold.
class TstBaseValues : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
};

// Expected values in the order h icfb icft ideo idtp romn, v icfb icft ideo idtp romn;
// flags in the order has_BASE, has_BASE_ICF, has_BASE_Embox, has_BASE_romn.

void TstBaseValues::values_data()
{
    // `out` and `err` are spot's standard output and standard error. `expected` always has ten
    // texts, empty where no value is expected for that axis and tag.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<bool>>("flags");

    // Every script row repeats the same numbers and only the angle brackets move, so the expected
    // values carry no brackets. idtp is not in the tag list, so both idtp slots stay empty.
    QTest::newRow("Noto -o0x34")
        << "horizAxis.BaseTagList            icfb     icft     ideo     romn     \n"
           "horizAxis.BaseScriptList DFLT     -74      834  <  -120>       0  \n"
           ".                        cyrl     -74      834     -120  <     0> \n"
           ".                        grek     -74      834     -120  <     0> \n"
           ".                        hani     -74      834  <  -120>       0  \n"
           "\n"
           "vertAxis.BaseTagList            icfb     icft     ideo     romn     \n"
           "vertAxis.BaseScriptList  DFLT      46      954  <     0>     120  \n"
           ".                        cyrl      46      954        0  <   120> \n"
        << QString()
        << QStringList{"-74", "834", "-120", "", "0", "46", "954", "0", "", "120"}
        << QList<bool>{true, true, true, true};

    // All five tags on both axes with a single DFLT row each: every tag's value lands in its own
    // slot, idtp included.
    QTest::newRow("one DFLT script per axis")
        << "horizAxis.BaseTagList            icfb     icft     ideo     idtp     romn     \n"
           "horizAxis.BaseScriptList DFLT     -70      830  <  -120>     880        0  \n"
           "\n"
           "vertAxis.BaseTagList            icfb     icft     ideo     idtp     romn     \n"
           "vertAxis.BaseScriptList  DFLT      50      950  <     0>    1000      120  \n"
        << QString()
        << QStringList{"-70", "830", "-120", "880", "0", "50", "950", "0", "1000", "120"}
        << QList<bool>{true, true, true, true};

    // No icfb or icft tag at all, so those four slots are empty and has_BASE_ICF is expected
    // false. has_BASE_Embox and has_BASE_romn still hold.
    QTest::newRow("scripts hani and latn")
        << "horizAxis.BaseTagList            ideo     idtp     romn     \n"
           "horizAxis.BaseScriptList hani <  -120>     880        0  \n"
           ".                        latn    -120      880  <     0> \n"
           "\n"
           "vertAxis.BaseTagList            ideo     idtp     romn     \n"
           "vertAxis.BaseScriptList  hani <     0>    1000      120  \n"
           ".                        latn       0     1000  <   120> \n"
        << QString()
        << QStringList{"", "", "-120", "880", "0", "", "", "0", "1000", "120"}
        << QList<bool>{true, false, true, true};

    // With no vertical axis, has_BASE_Embox and has_BASE_romn are expected false even though the
    // horizontal axis has ideo and romn. A horizontal icfb without icft still gives has_BASE_ICF.
    QTest::newRow("horizontal axis only")
        << "horizAxis.BaseTagList            icfb     ideo     romn\n"
           "horizAxis.BaseScriptList DFLT     -74  <  -120>       0\n"
        << QString()
        << QStringList{"-74", "", "-120", "", "0", "", "", "", "", ""}
        << QList<bool>{true, true, false, false};

    // The horizontal tag list lacks icfb, so the vertical icfb value 46 fills only its vertical
    // slot, and has_BASE_ICF is expected false.
    QTest::newRow("icfb on the vertical axis only")
        << "horizAxis.BaseTagList            ideo\n"
           "horizAxis.BaseScriptList DFLT <  -120>\n"
           "vertAxis.BaseTagList            icfb     ideo\n"
           "vertAxis.BaseScriptList  DFLT      46  <     0>\n"
        << QString()
        << QStringList{"", "", "-120", "", "", "46", "", "0", "", ""}
        << QList<bool>{true, false, true, false};

    // Two values under four tags fill icfb and icft and leave ideo and romn empty rather than
    // shifting. A vertical tag list with no script row adds nothing.
    QTest::newRow("values row shorter than tags")
        << "horizAxis.BaseTagList            icfb     icft     ideo     romn\n"
           "horizAxis.BaseScriptList DFLT     -74      834\n"
           "vertAxis.BaseTagList            icfb     icft     ideo     romn\n"
        << QString()
        << QStringList{"-74", "834", "", "", "", "", "", "", "", ""}
        << QList<bool>{true, true, false, false};

    // A warning on standard error with no output clears has_BASE itself, not just the other flags.
    QTest::newRow("WARNING on standard error")
        << QString()
        << "spot [WARNING]: sfnt can't read BASE because table missing\n"
        << QStringList{"", "", "", "", "", "", "", "", "", ""}
        << QList<bool>{false, false, false, false};

    // Unlike the warning row, empty output with no error still counts as having BASE. Every value
    // stays empty and the other three flags are false.
    QTest::newRow("empty output")
        << QString() << QString()
        << QStringList{"", "", "", "", "", "", "", "", "", ""}
        << QList<bool>{true, false, false, false};
}

void TstBaseValues::values()
{
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, expected);
    QFETCH(QList<bool>, flags);

    // A new record per row, so nothing read for an earlier row can leak into this one.
    FontRecord r;
    RecordDump::readBASE(r, out, err);
    const QStringList got{r.horizAxis_icfb, r.horizAxis_icft, r.horizAxis_ideo, r.horizAxis_idtp, r.horizAxis_romn,
                          r.vertAxis_icfb,  r.vertAxis_icft,  r.vertAxis_ideo,  r.vertAxis_idtp,  r.vertAxis_romn};
    QCOMPARE(got, expected);
    // toInt gives 0 for text that is not a number, so a zero result passes only when the text is
    // literally "0". This catches a non-number even if the expected list held the same wrong text.
    for (const QString &v : got)
        QVERIFY2(v.isEmpty() || v.toInt() != 0 || v == "0", qPrintable("not a number: " + v));
    // The extra parentheses keep the commas of the brace list from splitting the macro's
    // arguments.
    QCOMPARE((QList<bool>{r.has_BASE, r.has_BASE_ICF, r.has_BASE_Embox, r.has_BASE_romn}), flags);
}

QTEST_GUILESS_MAIN(TstBaseValues)
#include "tst_basevalues.moc"
