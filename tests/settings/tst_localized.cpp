/*
 * Checks the localized text constants of Localized, LocalizedMenu and Preferences. kConstants must
 * name exactly the constants the sources declare, and each must return its English default while
 * no catalogue is installed. After Localization::installTranslators under a Japanese locale, every
 * constant must be translated, and Qt's own catalogue must load too. declaredConstants finds the
 * declared constants by scanning the build's list of translated sources for keyed translate calls.
 * QLocale::system decides which slots run: an English start runs englishTexts and japanese, and a
 * Japanese environment runs japaneseEnvironment.
 */
#include "settings/localized.h"
#include "settings/preferences.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// One row of kConstants: the Context.name key in the form declaredConstants builds, the accessor
// for the current text, and the English text expected with no catalogue.
struct Constant
{
    const char *name;
    // Called anew each time, so the result reflects whichever translators are installed at that
    // moment.
    QString (*text)();
    const char *english;
};

// Every constant with its English text as the interface shows it;
// everyConstantListed names a constant of the sources missing here.
const Constant kConstants[] = {
    {"Localized.kFind", &Localized::kFind, "Find"},
    {"Localized.kFontInfo", &Localized::kFontInfo, "Font Info"},
    {"Localized.kStop", &Localized::kStop, "Stop"},
    {"Localized.kExportList", &Localized::kExportList, "Export List (.csv)"},
    {"Localized.kMenuAllGlyphs", &Localized::kMenuAllGlyphs, "All Glyphs..."},
    {"Localized.kMenuChekedGlyphs", &Localized::kMenuChekedGlyphs, "Cheked Glyphs..."},
    {"Localized.kList", &Localized::kList, "List"},
    {"Localized.kUncheckedAll", &Localized::kUncheckedAll, "Uncheck All"},
    {"Localized.Not_have_character_code", &Localized::Not_have_character_code, "Not have character code"},
    {"Localized.kMenuZoomIn", &Localized::kMenuZoomIn, "Zoom In"},
    {"Localized.kMenuZoomOut", &Localized::kMenuZoomOut, "Zoom Out"},
    {"Localized.Auto_Detection", &Localized::Auto_Detection, "Detect FontBBox configuration glyphs"},
    {"Localized.kLabel_glyphs", &Localized::kLabel_glyphs, "glyphs"},
    {"Localized.kLabel_making", &Localized::kLabel_making, "making..."},
    {"Localized.kDark", &Localized::kDark, "Dark"},
    {"Localized.kMetrics", &Localized::kMetrics, "Metrics"},
    {"Localized.kLabel_Axes", &Localized::kLabel_Axes, "Axes"},
    {"Localized.View_Setting", &Localized::View_Setting, "View Setting"},
    {"Localized.kMenu_Check_Box_ascending", &Localized::kMenu_Check_Box_ascending, "Check Box - ascending"},
    {"Localized.kMenu_GID_ascending", &Localized::kMenu_GID_ascending, "GID - ascending"},
    {"Localized.kMenu_yMin_ascending", &Localized::kMenu_yMin_ascending, "yMin - ascending"},
    {"Localized.kMenu_xMax_descending", &Localized::kMenu_xMax_descending, "xMax - descending"},
    {"Localized.kMenu_yMax_descending", &Localized::kMenu_yMax_descending, "yMax - descending"},
    {"Localized.kMenu_xMin_ascending", &Localized::kMenu_xMin_ascending, "xMin - ascending"},
    {"Localized.Extract_VORG", &Localized::Extract_VORG, "Extract VORG"},
    {"Localized.kExportPDF", &Localized::kExportPDF, "Export PDF..."},
    {"Localized.The_file_could_not_be_saved", &Localized::The_file_could_not_be_saved, "The file could not be saved."},
    {"Localized.Please_check_the_permissions_You_may_not_have_write_permission", &Localized::Please_check_the_permissions_You_may_not_have_write_permission, "Please check the permissions. You may not have write permission."},
    {"Localized.kMenuZoomToFit", &Localized::kMenuZoomToFit, "Zoom To Fit"},
    {"Localized.This_font_is_not_supported_All_information_is_not_acquired", &Localized::This_font_is_not_supported_All_information_is_not_acquired, "This font is not supported. All information is not acquired."},
    {"Localized.kCodepoint", &Localized::kCodepoint, "Code point"},
    {"Localized.kCharacter", &Localized::kCharacter, "Character"},
    {"Localized.kLabelTransparencyGlyphShape", &Localized::kLabelTransparencyGlyphShape, "Transparency:"},
    {"Localized.kHorizontal", &Localized::kHorizontal, "Horizontal"},
    {"Localized.kVertical", &Localized::kVertical, "Vertical"},
    {"Localized.kDirection", &Localized::kDirection, "Direction"},
    {"Localized.Extract_VORG_simulation", &Localized::Extract_VORG_simulation, "Extract VORG (simulation)"},
    {"Localized.Hide_Sidebar", &Localized::Hide_Sidebar, "Hide Sidebar"},
    {"Localized.Show_Sidebar", &Localized::Show_Sidebar, "Show Sidebar"},
    {"Localized.kSlideshow", &Localized::kSlideshow, "Slideshow"},
    {"Localized.ksec", &Localized::ksec, "sec"},
    {"Localized.kDelay", &Localized::kDelay, "Delay:"},
    {"Localized.kLabel_Until_the_start", &Localized::kLabel_Until_the_start, "Until the start:"},
    {"Localized.kRun", &Localized::kRun, "Run"},
    {"Localized.kOpenRecent", &Localized::kOpenRecent, "Open Recent"},
    {"Localized.kClearMenu", &Localized::kClearMenu, "Clear Menu"},
    {"Localized.Copy_GID", &Localized::Copy_GID, "Copy GID"},
    {"Localized.Copy_Name_CID", &Localized::Copy_Name_CID, "Copy Name/CID"},
    {"Localized.kSave", &Localized::kSave, "Save"},
    {"Localized.klang", &Localized::klang, "en"},
    {"Localized.Update_Font_Menu", &Localized::Update_Font_Menu, "Update Font Menu"},
    {"Localized.kSelectFontFile", &Localized::kSelectFontFile, "Select Font File..."},
    {"Localized.Change_Log", &Localized::Change_Log, "Change Log"},
    {"Localized.kSidebar", &Localized::kSidebar, "Sidebar"},
    {"Localized.kMenuZoomInMore", &Localized::kMenuZoomInMore, "Zoom In More"},
    {"Localized.kMenuZoomOutMore", &Localized::kMenuZoomOutMore, "Zoom Out More"},
    {"Localized.kColorMode", &Localized::kColorMode, "Color Mode"},
    {"Localized.kLight", &Localized::kLight, "Light"},
    {"Localized.kBlue", &Localized::kBlue, "Blue"},
    {"Localized.kLabelGlyphShape", &Localized::kLabelGlyphShape, "Glyph Shape:"},
    {"Localized.kOutline", &Localized::kOutline, "Outline"},
    {"Localized.kLabel_families", &Localized::kLabel_families, "families"},
    {"Localized.kLabel_Styles", &Localized::kLabel_Styles, "Styles"},
    {"Localized.Family_Name", &Localized::Family_Name, "Family Name"},
    {"Localized.kWARNING_UnsupportedVF", &Localized::kWARNING_UnsupportedVF, "[WARNING]: Variable fonts are not supported. The information is incorrect."},
    {"Preferences.Could_not_save_settings", &Preferences::Could_not_save_settings, "Could not save settings."},
    {"LocalizedMenu.kDelete", &LocalizedMenu::kDelete, "Delete"},
    {"LocalizedMenu.kCut", &LocalizedMenu::kCut, "Cut"},
    {"LocalizedMenu.kFile", &LocalizedMenu::kFile, "File"},
    {"LocalizedMenu.kEdit", &LocalizedMenu::kEdit, "Edit"},
    {"LocalizedMenu.kCopy", &LocalizedMenu::kCopy, "Copy"},
    {"LocalizedMenu.kPaste", &LocalizedMenu::kPaste, "Paste"},
    {"LocalizedMenu.kHelp", &LocalizedMenu::kHelp, "Help"},
    {"LocalizedMenu.kSelectAll", &LocalizedMenu::kSelectAll, "Select All"},
    {"LocalizedMenu.kFileClose", &LocalizedMenu::kFileClose, "Close"},
    {"LocalizedMenu.kWindow", &LocalizedMenu::kWindow, "Window"},
    {"LocalizedMenu.kMinimize", &LocalizedMenu::kMinimize, "Minimize"},
    {"LocalizedMenu.kZoom", &LocalizedMenu::kZoom, "Zoom"},
    {"LocalizedMenu.kBringAllToFront", &LocalizedMenu::kBringAllToFront, "Bring All to Front"},
    {"LocalizedMenu.kLocal", &LocalizedMenu::kLocal, "en"},
    {"LocalizedMenu.kView", &LocalizedMenu::kView, "View"},
    {"LocalizedMenu.kChangeLog", &LocalizedMenu::kChangeLog, "Change Log"},
};

// Every localized constant the program declares, as "Context.name": each
// translate() call keyed by a constant's name, in every file the catalogue is
// made from (the build's list of them, one a line), wherever it stands.
QStringList declaredConstants()
{
    // GLYVORA_TRANSLATED_SOURCES is a path set by the build. If that list cannot be read the
    // result is empty, and everyConstantListed then reports every listed constant as undeclared.
    QFile list(QStringLiteral(GLYVORA_TRANSLATED_SOURCES));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // Matches translate("Context", "text", "name") with any spacing; the middle string may hold
    // escaped quotes. Example: translate("Localized", "Find", "kFind") gives Localized.kFind.
    static const QRegularExpression keyedCall(
        QStringLiteral("translate\\(\\s*\"(\\w+)\"\\s*,\\s*\"(?:[^\"\\\\]|\\\\.)*\"\\s*,\\s*\"(\\w+)\"\\s*\\)"));
    QStringList names;
    // Lines are trimmed, which also drops a carriage return. Empty lines and files that will not
    // open are skipped.
    for (const QByteArray &path : list.readAll().split('\n')) {
        QFile source(QString::fromLocal8Bit(path.trimmed()));
        if (path.trimmed().isEmpty() || !source.open(QIODevice::ReadOnly))
            continue;
        // globalMatch finds every call in the file, including one spread over lines, since \s also
        // matches a newline.
        for (const QRegularExpressionMatch &m : keyedCall.globalMatch(QString::fromUtf8(source.readAll())))
            names.append(m.captured(1) + QLatin1Char('.') + m.captured(2));
    }
    // A constant used in several places is kept once.
    names.removeDuplicates();
    return names;
}

} // namespace

class TestLocalized : public QObject
{
    Q_OBJECT

private slots:
    void everyConstantListed();
    void englishTexts_data();
    void englishTexts();
    void japaneseEnvironment();
    void japanese();
};

void TestLocalized::everyConstantListed()
{
    const QStringList declared = declaredConstants();
    QStringList listed;
    for (const Constant &c : kConstants)
        listed.append(QString::fromLatin1(c.name));
    // Constants declared in the sources but missing from kConstants, which would escape both the
    // English and the Japanese checks.
    QStringList unlisted;
    for (const QString &name : declared) {
        if (!listed.contains(name))
            unlisted.append(name);
    }
    // Also what the sources no longer declare (a constant renamed, or a list
    // of sources that was not read at all).
    QStringList undeclared;
    for (const QString &name : listed) {
        if (!declared.contains(name))
            undeclared.append(name);
    }
    // Each message names all the constants missing on its side at once, not only the first.
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("not in kConstants: ") + unlisted.join(u", ")));
    QVERIFY2(undeclared.isEmpty(), qPrintable(QStringLiteral("not in the sources (" GLYVORA_TRANSLATED_SOURCES "): ")
                                              + undeclared.join(u", ")));
}

void TestLocalized::englishTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    // The row name is the constant's key, so a failing row says which constant failed. The text is
    // read when the data is built, before japanese installs any translator.
    for (const Constant &c : kConstants)
        QTest::newRow(c.name) << c.text() << QString::fromUtf8(c.english);
}

void TestLocalized::englishTexts()
{
    // Under a Japanese system locale the defaults would not read English, so the slot is skipped.
    if (QLocale::system().language() == QLocale::Japanese)
        QSKIP("needs an English start");
    // No catalogue is installed, so every constant is its English default.
    QFETCH(QString, text);
    QFETCH(QString, english);
    QCOMPARE(text, english);
}

void TestLocalized::japaneseEnvironment()
{
    // Run by the test tst_localized_ja, whose environment asks for Japanese.
    if (QLocale::system().language() != QLocale::Japanese)
        QSKIP("the interface language is not Japanese");
    QVERIFY(Localization::installTranslators());
    // klang and kLocal hold a language code as their text, so they show which catalogue is active.
    QCOMPARE(Localized::klang(), QStringLiteral("ja"));
    QCOMPARE(LocalizedMenu::kLocal(), QStringLiteral("ja"));
    QCOMPARE(Localized::kFontInfo(), QStringLiteral("フォント情報"));
    // A string owned by Qt, so this passes only if Qt's catalogue was installed alongside the
    // program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

void TestLocalized::japanese()
{
    if (QLocale::system().language() == QLocale::Japanese)
        QSKIP("needs an English start");
    QVERIFY(!Localization::installTranslators()); // C.UTF-8: English stays
    QCOMPARE(Localized::kFind(), QStringLiteral("Find"));

    // Changing the default locale lets the same process install the Japanese catalogue without a
    // new environment.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(Localization::installTranslators());
    QCOMPARE(Localized::klang(), QStringLiteral("ja"));
    QCOMPARE(LocalizedMenu::kLocal(), QStringLiteral("ja"));
    QCOMPARE(Localized::kFind(), QStringLiteral("検索"));
    QCOMPARE(Localized::kMenuZoomIn(), QStringLiteral("拡大"));
    QCOMPARE(Localized::kMenuAllGlyphs(), QStringLiteral("すべてのグリフ..."));
    QCOMPARE(Preferences::Could_not_save_settings(), QStringLiteral("設定を保存できませんでした。"));
    QCOMPARE(LocalizedMenu::kFileClose(), QStringLiteral("閉じる"));

    // The catalogue is complete: no constant falls back to its English text.
    QStringList untranslated;
    for (const Constant &c : kConstants) {
        // An empty result also counts as untranslated.
        if (c.text() == QString::fromUtf8(c.english) || c.text().isEmpty())
            untranslated.append(QString::fromLatin1(c.name));
    }
    // Comparing with an empty list makes a failure print the names that were found untranslated.
    QCOMPARE(untranslated, QStringList());

    // Qt's own catalogue follows, so standard buttons read Japanese too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

QTEST_GUILESS_MAIN(TestLocalized)
#include "tst_localized.moc"
