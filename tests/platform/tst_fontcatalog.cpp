/*
 * Checks FontCatalog against the font packages installed on the machine. Each family must list its
 * styles once, in a fixed order, and each face must carry its PostScript name, its index inside
 * the file and a canonical absolute path. Each file/index pair must appear under only one family.
 * Family names work as keys that stay the same in every interface language, while
 * localizedFamilyName and localizedStyleName give the text to display, and that text sets the
 * collation order of familyNames. An English catalogue is built once in initTestCase and shared,
 * and slots that need another language build their own.
 */
#include "platform/fontcatalog.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QtTest>

// The catalogue over the fonts of the test packages (fonts-dejavu-core,
// fonts-ipafont, fonts-noto-cjk). Other fonts may be installed as well, so
// the checks name families and never count them all.
class TestFontCatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void familyStyles_data();
    void familyStyles();
    void eachFaceOnce();
    void familiesCollated();
    void localizedNames_data();
    void localizedNames();
    void faceLookup();
    void interfaceLanguageFromLocale();
    void sfntFileNames_data();
    void sfntFileNames();

private:
    // Built by initTestCase, which QtTest runs before every other slot, and then only read by the
    // slots that want the English catalogue.
    std::unique_ptr<FontCatalog> m_english;
};

void TestFontCatalog::initTestCase()
{
    m_english = std::make_unique<FontCatalog>(QStringLiteral("en"));
    // Stops the run with a message when fontconfig yields no face at all, instead of letting every
    // data row fail on an empty catalogue.
    QVERIFY2(m_english->faceCount() > 0, "fontconfig lists no sfnt face");
}

void TestFontCatalog::familyStyles_data()
{
    QTest::addColumn<QString>("family");
    // Styles that must stand in this order; others (fonts-dejavu-extra) may come between.
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<QStringList>("postScriptNames");
    QTest::addColumn<QList<int>>("faceIndexes");
    // When exact is true the family's whole style list must equal styles. When it is false, other
    // styles may be present and only the order and details of the listed ones are checked.
    QTest::addColumn<bool>("exact");

    // faceIndexes are indexes inside the font file: 0 for a single-face file, and higher values
    // where one collection file holds faces of several families, as in the rows further down.
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << QStringList{"Book", "Bold"}
                                 << QStringList{"DejaVuSans", "DejaVuSans-Bold"} << QList<int>{0, 0} << false;
    QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << QStringList{"Book", "Bold"}
                                      << QStringList{"DejaVuSansMono", "DejaVuSansMono-Bold"} << QList<int>{0, 0}
                                      << false;
    QTest::newRow("DejaVu Serif") << "DejaVu Serif" << QStringList{"Book", "Bold"}
                                  << QStringList{"DejaVuSerif", "DejaVuSerif-Bold"} << QList<int>{0, 0} << false;
    // ipag.ttf is listed twice by fontconfig, once through the
    // fonts-japanese-gothic.ttf alternative.
    QTest::newRow("IPAGothic") << "IPAGothic" << QStringList{"Regular"} << QStringList{"IPAGothic"}
                               << QList<int>{0} << true;
    QTest::newRow("IPAMincho") << "IPAMincho" << QStringList{"Regular"} << QStringList{"IPAMincho"}
                               << QList<int>{0} << true;
    QTest::newRow("IPAPGothic") << "IPAPGothic" << QStringList{"Regular"} << QStringList{"IPAPGothic"}
                                << QList<int>{0} << true;
    QTest::newRow("Noto Sans CJK JP") << "Noto Sans CJK JP" << QStringList{"Regular", "Bold"}
                                      << QStringList{"NotoSansCJKjp-Regular", "NotoSansCJKjp-Bold"}
                                      << QList<int>{0, 0} << true;
    // This family sits at face 1 of its collection, so a catalogue that always read face 0 would
    // fail on this row.
    QTest::newRow("Noto Sans CJK KR") << "Noto Sans CJK KR" << QStringList{"Regular", "Bold"}
                                      << QStringList{"NotoSansCJKkr-Regular", "NotoSansCJKkr-Bold"}
                                      << QList<int>{1, 1} << true;
    QTest::newRow("Noto Sans Mono CJK HK") << "Noto Sans Mono CJK HK" << QStringList{"Regular", "Bold"}
                                           << QStringList{"NotoSansMonoCJKhk-Regular", "NotoSansMonoCJKhk-Bold"}
                                           << QList<int>{9, 9} << true;
    QTest::newRow("Noto Serif CJK TC") << "Noto Serif CJK TC" << QStringList{"Regular", "Bold"}
                                       << QStringList{"NotoSerifCJKtc-Regular", "NotoSerifCJKtc-Bold"}
                                       << QList<int>{3, 3} << true;
}

void TestFontCatalog::familyStyles()
{
    QFETCH(QString, family);
    QFETCH(QStringList, styles);
    QFETCH(QStringList, postScriptNames);
    QFETCH(QList<int>, faceIndexes);
    QFETCH(bool, exact);

    // The family is first looked up in familyNames, so an absent family fails with its own name
    // rather than with an empty members list.
    QVERIFY2(m_english->familyNames().contains(family), qPrintable(family));
    const QList<FontFace> members = m_english->members(family);
    QStringList listed;
    for (const FontFace &face : members) {
        QCOMPARE(face.family, family);
        // Duplicates are caught here because, when exact is false, nothing else would notice a
        // style listed twice.
        QVERIFY2(!listed.contains(face.style), qPrintable("style listed twice: " + face.style));
        listed << face.style;
    }
    if (exact)
        QCOMPARE(listed, styles);

    // previous starts at -1 so the first style may stand at index 0, and each later style must be
    // found further on. A missing style gives indexOf -1 and fails too. Example: listed Book,
    // Oblique, Bold and styles Book, Bold give 0 then 2, which passes.
    qsizetype previous = -1;
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const qsizetype at = listed.indexOf(styles.at(i));
        QVERIFY2(at > previous, qPrintable(listed.join(", ")));
        previous = at;
        const FontFace &face = members.at(at);
        QCOMPARE(face.postScriptName, postScriptNames.at(i));
        QCOMPARE(face.faceIndex, faceIndexes.at(i));
        QVERIFY(QFileInfo(face.filePath).isAbsolute());
        // canonicalFilePath resolves links and dot segments, so equality means the catalogue
        // already stores canonical paths.
        QCOMPARE(QFileInfo(face.filePath).canonicalFilePath(), face.filePath);
        QVERIFY(!face.displayName.isEmpty());
    }
}

void TestFontCatalog::eachFaceOnce()
{
    // The key joins file path and face index, because one collection file holds many faces and the
    // path alone is not unique.
    QSet<QString> seen;
    for (const QString &family : m_english->familyNames()) {
        for (const FontFace &face : m_english->members(family)) {
            QVERIFY2(FontCatalog::isSfntFileName(face.filePath), qPrintable(face.filePath));
            QVERIFY(face.faceIndex >= 0 && face.faceIndex <= 0xFFFF);
            const QString key = face.filePath + '|' + QString::number(face.faceIndex);
            QVERIFY2(!seen.contains(key), qPrintable("listed twice: " + key));
            seen.insert(key);
        }
    }
    // Equal sizes show that faceCount counts each face reachable through familyNames once, with no
    // duplicate and no face outside a family.
    QCOMPARE(seen.size(), m_english->faceCount());
    // Ten faces in each of the four Noto collections.
    qsizetype notoRegular = 0;
    // The separator after the file name ties the match to the end of the name. Ten hits show that
    // every face of that collection is listed, not one per file.
    for (const QString &key : std::as_const(seen))
        notoRegular += key.contains("NotoSansCJK-Regular.ttc|") ? 1 : 0;
    QCOMPARE(notoRegular, 10);
}

void TestFontCatalog::familiesCollated()
{
    // Both languages are run because the order follows the localized names: under ja, families
    // with Japanese names sort by that text, not by their keys.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        const FontCatalog catalog(language);
        QCollator collator{QLocale(language)};
        // Numeric mode compares runs of digits by value, so X 2 comes before X 10. The check holds
        // only if the catalogue orders digits the same way.
        collator.setNumericMode(true);
        const QStringList families = catalog.familyNames();
        QVERIFY(families.size() > 1);
        // Comparing the set's size with the list's size proves no family is listed twice.
        QCOMPARE(QSet<QString>(families.begin(), families.end()).size(), families.size());
        for (qsizetype i = 1; i < families.size(); ++i) {
            const QString a = catalog.localizedFamilyName(families.at(i - 1));
            const QString b = catalog.localizedFamilyName(families.at(i));
            // The test uses <= 0 so that neighbours which collate equal are allowed.
            QVERIFY2(collator.compare(a, b) <= 0, qPrintable(a + " / " + b));
        }
    }
}

void TestFontCatalog::localizedNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("localizedFamily");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("localizedStyle");

    // The expected Japanese texts come from the fonts' Japanese name records, while the key stays
    // the English family name.
    QTest::newRow("IPAGothic ja") << "ja" << "IPAGothic" << QString::fromUtf8("IPAゴシック") << "Regular" << "Regular";
    QTest::newRow("IPAMincho ja") << "ja" << "IPAMincho" << QString::fromUtf8("IPA明朝") << "Regular" << "Regular";
    QTest::newRow("IPAPGothic ja") << "ja" << "IPAPGothic" << QString::fromUtf8("IPA Pゴシック") << "Regular"
                                   << "Regular";
    // Its Japanese name record reads as the English one.
    QTest::newRow("Noto Sans CJK JP ja") << "ja" << "Noto Sans CJK JP" << "Noto Sans CJK JP" << "Bold" << "Bold";
    // A font with only English name records falls back to them when Japanese is asked for.
    QTest::newRow("DejaVu Sans ja, English only") << "ja" << "DejaVu Sans" << "DejaVu Sans" << "Book" << "Book";
    // Under en the English record wins even for a font that also has Japanese names.
    QTest::newRow("IPAGothic en") << "en" << "IPAGothic" << "IPAGothic" << "Regular" << "Regular";
    // A language no font names: English.
    QTest::newRow("IPAMincho fr") << "fr" << "IPAMincho" << "IPAMincho" << "Regular" << "Regular";
}

void TestFontCatalog::localizedNames()
{
    QFETCH(QString, language);
    QFETCH(QString, family);
    QFETCH(QString, localizedFamily);
    QFETCH(QString, style);
    QFETCH(QString, localizedStyle);

    const FontCatalog catalog(language);
    // interfaceLanguage returns the language the catalogue was built with, even one such as fr
    // that no font names.
    QCOMPARE(catalog.interfaceLanguage(), language);
    // The name stays the key whatever the language.
    QVERIFY(catalog.familyNames().contains(family));
    QCOMPARE(catalog.localizedFamilyName(family), localizedFamily);
    QCOMPARE(catalog.localizedStyleName(family, style), localizedStyle);
    // face is looked up by the key names, never by the localized ones.
    const std::optional<FontFace> face = catalog.face(family, style);
    QVERIFY(face);
    QCOMPARE(face->family, family);
    QCOMPARE(face->style, style);
}

void TestFontCatalog::faceLookup()
{
    // Face 9 of the regular collection file: the lookup must carry both the path and the index of
    // a face deep inside a collection.
    const std::optional<FontFace> face = m_english->face("Noto Sans Mono CJK HK", "Regular");
    QVERIFY(face);
    QCOMPARE(face->postScriptName, QStringLiteral("NotoSansMonoCJKhk-Regular"));
    QCOMPARE(face->faceIndex, 9);
    QVERIFY(face->filePath.endsWith("/NotoSansCJK-Regular.ttc"));
    QCOMPARE(face->displayName, QStringLiteral("Noto Sans Mono CJK HK"));

    // An unknown style or family gives no face, and no other face of the family is returned in its
    // place.
    QVERIFY(!m_english->face("Noto Sans Mono CJK HK", "Italic"));
    QVERIFY(!m_english->face("No Such Family", "Regular"));
    QVERIFY(m_english->members("No Such Family").isEmpty());
    // Localized lookups for unknown keys return an empty string, not the key itself.
    QVERIFY(m_english->localizedFamilyName("No Such Family").isEmpty());
    QVERIFY(m_english->localizedStyleName("IPAGothic", "Bold").isEmpty());
    // Names are not matched ignoring case: the key is what familyNames() gave.
    QVERIFY(!m_english->face("ipagothic", "Regular"));
}

void TestFontCatalog::interfaceLanguageFromLocale()
{
    // A default-built QLocale copies the current default, so it can be restored. The default is
    // process-wide and would otherwise reach later slots.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(FontCatalog::interfaceLanguageFromLocale(), QStringLiteral("ja"));
    // A FontCatalog built without a language takes it from the default locale, so here it reads
    // Japanese names.
    const FontCatalog japanese;
    QCOMPARE(japanese.localizedFamilyName("IPAGothic"), QString::fromUtf8("IPAゴシック"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German is not among the languages it returns, so the result is en.
    QCOMPARE(FontCatalog::interfaceLanguageFromLocale(), QStringLiteral("en"));
    QLocale::setDefault(saved);
}

void TestFontCatalog::sfntFileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sfnt");
    // Rows show that the extension is matched without regard to case and only as the final suffix
    // of the name.
    QTest::newRow("otf") << "/a/b.otf" << true;
    QTest::newRow("TTF upper case") << "/a/FONT.TTF" << true;
    QTest::newRow("ttc") << "/a/b.ttc" << true;
    QTest::newRow("otc") << "/a/b.otc" << true;
    QTest::newRow("dfont") << "/a/b.dfont" << true;
    QTest::newRow("Type 1") << "/usr/share/fonts/type1/urw-base35/C059-Roman.t1" << false;
    QTest::newRow("pfb") << "/a/b.pfb" << false;
    QTest::newRow("woff") << "/a/b.woff" << false;
    // Only the last suffix counts, so a compressed file whose inner name ends in .ttf is not sfnt.
    QTest::newRow("ttf inside the name") << "/a/b.ttf.gz" << false;
}

void TestFontCatalog::sfntFileNames()
{
    QFETCH(QString, path);
    QFETCH(bool, sfnt);
    QCOMPARE(FontCatalog::isSfntFileName(path), sfnt);
}

QTEST_GUILESS_MAIN(TestFontCatalog)
#include "tst_fontcatalog.moc"
