// The open-recent rules on plain lists: adding, the start-time cut, and
// finding the family row an entry names.

#include "menus/openrecent.h"
#include "settings/localized.h"

#include <QtTest>

// Qt Test pairs each _data slot with the slot of the same name and runs that slot once for every
// row the _data slot adds.
class TestOpenRecent : public QObject
{
    Q_OBJECT

private slots:
    void addRecent_data();
    void addRecent();
    void normalizeAtStart_data();
    void normalizeAtStart();
    void matchEntry_data();
    void matchEntry();
    void notFoundAlert();
};

// Builds "F1 - Regular" up to "Fn - Regular", oldest first; numbered(3) ends with "F3 - Regular",
// and an n of 0 gives an empty list.
static QStringList numbered(int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QStringLiteral("F%1 - Regular").arg(i);
    return list;
}

void TestOpenRecent::addRecent_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first entry") << QStringList{} << "A - Regular" << QStringList{"A - Regular"};
    // The entry is taken out of its old place, so it is not duplicated, and is appended as the
    // newest entry at the end.
    QTest::newRow("re-added moves to the end, one copy")
        << QStringList{"A - Regular", "B - Bold", "C - Book"} << "A - Regular"
        << QStringList{"B - Bold", "C - Book", "A - Regular"};
    QTest::newRow("case matters") << QStringList{"a - Regular"} << "A - Regular"
                                  << QStringList{"a - Regular", "A - Regular"};
    QTest::newRow("20 plus one gives 21") << numbered(20) << "New - Bold" << (numbered(20) << "New - Bold");
    // A 21-entry list takes the new entry by dropping its first, oldest entry, so adding never
    // grows a list past 21.
    QTest::newRow("21 plus one gives 21") << numbered(21) << "New - Bold"
                                          << (numbered(21).mid(1) << "New - Bold");
    // Together with the next row, this shows that equal neighbours merge when the list has three
    // entries but are left alone when it has two.
    QTest::newRow("equal neighbours collapse from three entries")
        << QStringList{"A", "A", "B"} << "C" << QStringList{"A", "B", "C"};
    QTest::newRow("but not with two") << QStringList{"A", "A"} << "C" << QStringList{"A", "A", "C"};
    // An empty entry clears the whole list, whatever its length; the stored "[]" text in the next
    // row leaves the list unchanged instead.
    QTest::newRow("empty clears") << numbered(5) << "" << QStringList{};
    QTest::newRow("stored empty list changes nothing") << numbered(2) << "[]" << numbered(2);
}

void TestOpenRecent::addRecent()
{
    QFETCH(QStringList, list);
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    QCOMPARE(OpenRecent::addRecent(list, entry), expected);
}

void TestOpenRecent::normalizeAtStart_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing") << QStringList{} << QStringList{};
    // The start-time cut keeps 20 entries, one fewer than adding allows, and drops from the front:
    // for 25 entries, entries F1 to F5 go.
    QTest::newRow("21 after an add: newest 20") << numbered(21) << numbered(21).mid(1);
    QTest::newRow("25: newest 20") << numbered(25) << numbered(25).mid(5);
    QTest::newRow("equal neighbours collapse") << QStringList{"A", "A", "B"} << QStringList{"A", "B"};
    QTest::newRow("already with two") << QStringList{"A", "A"} << QStringList{"A"};
    // Only adjacent equal entries merge; the same name with another entry between them stays
    // twice.
    QTest::newRow("apart they stay") << QStringList{"A", "B", "A"} << QStringList{"A", "B", "A"};
    QTest::newRow("stored empty list") << QStringList{"[]"} << QStringList{};
    QTest::newRow("\"[]\" among entries") << QStringList{"A", "[]", "B"} << QStringList{"A", "B"};
}

void TestOpenRecent::normalizeAtStart()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    QCOMPARE(OpenRecent::normalizeAtStart(stored), expected);
}

void TestOpenRecent::matchEntry_data()
{
    // Family rows and, per row, the style texts the style pop-up would show.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QStringList>>("styles");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("style");

    const QStringList rows{"A", "A - B", "DejaVu Sans", "Foo & Bar"};
    // Style lists line up with rows by index; row 2, "DejaVu Sans", offers Book and Bold.
    const QList<QStringList> styles{{"Bold"}, {"Regular"}, {"Book", "Bold"}, {"Regular"}};
    QTest::newRow("plain") << rows << styles << "DejaVu Sans - Bold" << 2 << "Bold";
    QTest::newRow("ampersand") << rows << styles << "Foo & Bar - Regular" << 3 << "Regular";
    QTest::newRow("separator in the family name") << rows << styles << "A - B - Regular" << 1 << "Regular";
    // The entry can split as "A" + "B - Regular" or as "A - B" + "Regular"; row 0 lists "B -
    // Regular", so the shorter family wins.
    QTest::newRow("shorter family whose style fits")
        << QStringList{"A", "A - B"} << QList<QStringList>{{"B - Regular"}, {"Bold"}} << "A - B - Regular" << 0
        << "B - Regular";
    // Neither split finds its style, so the first family that matches is kept together with the
    // unmatched style text.
    QTest::newRow("no style fits: first family found")
        << rows << styles << "A - B - Oblique" << 0 << "B - Oblique";
    QTest::newRow("style not there: family kept") << rows << styles << "DejaVu Sans - Oblique" << 2 << "Oblique";
    QTest::newRow("family not listed") << rows << styles << "Nope - Bold" << -1 << "";
    // Family names must match exactly, with case; an entry with no " - ", or with an empty family
    // or style, gives no match.
    QTest::newRow("case differs") << rows << styles << "dejavu sans - Bold" << -1 << "";
    QTest::newRow("no separator") << rows << styles << "DejaVu Sans" << -1 << "";
    QTest::newRow("empty style") << rows << styles << "DejaVu Sans - " << -1 << "";
    QTest::newRow("empty family") << QStringList{""} << QList<QStringList>{{"Bold"}} << " - Bold" << -1 << "";
    QTest::newRow("no rows") << QStringList{} << QList<QStringList>{} << "A - Bold" << -1 << "";
}

void TestOpenRecent::matchEntry()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<QStringList>, styles);
    QFETCH(QString, entry);
    QFETCH(int, row);
    QFETCH(QString, style);

    // QList::value returns an empty list for a row outside the styles list, so an out-of-range row
    // offers no styles instead of failing.
    const auto match = OpenRecent::matchEntry(entry, rows, [&styles](int r) { return styles.value(r); });
    // A row of -1 in the data means no match is expected; returning here keeps rows.at from being
    // called with -1.
    QCOMPARE(match.has_value(), row >= 0);
    if (!match)
        return;
    QCOMPARE(match->row, row);
    QCOMPARE(match->family, rows.at(row));
    QCOMPARE(match->style, style);
}

void TestOpenRecent::notFoundAlert()
{
    // The alert sends the user to the menu that holds Update Font Menu.
    const OpenRecent::NotFoundAlert alert = OpenRecent::notFoundAlert(QStringLiteral("A & B - Bold"));
    // The entry is quoted with curly quotes and its ampersand is kept as it is.
    QCOMPARE(alert.message, QString::fromUtf8("\u201CA & B - Bold\u201D was not in the font menu."));
    QCOMPARE(alert.explanation,
             QStringLiteral("If this font is activated normally, please select menu [File> Update Font Menu]."));

    // The Japanese locale has to be the default before the translators are installed, so that the
    // next alert comes back in Japanese.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(Localization::installTranslators());
    const OpenRecent::NotFoundAlert ja = OpenRecent::notFoundAlert(QStringLiteral("A & B - Bold"));
    // The default locale goes back to C once the Japanese alert has been built; the texts it
    // already holds do not change.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ja.message, QString::fromUtf8("\u201CA & B - Bold\u201D はフォントメニューにありませんでした。"));
    QCOMPARE(ja.explanation,
             QString::fromUtf8("このフォントが正常にアクティベートしている場合は、メニュー［ファイル > フォントメニューを更新］を選択してください。"));
}

// The test runs without a GUI application object, because every check here works on plain lists
// and strings.
QTEST_GUILESS_MAIN(TestOpenRecent)
#include "tst_openrecent.moc"
