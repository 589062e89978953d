/*
 * Activates font files at process scope through FontActivate::Activate. The files are made at
 * start by a fixture script. A FontCatalog built afterwards, and QFontDatabase, must show the
 * faces, and must drop them again after deactivation. copyFixture puts a fresh copy of a generated
 * font at any path under the temporary folder, and listed tells whether a catalogue shows a given
 * face. Registration follows the canonical file, so a link or a dot path reaches the same entry.
 * QTEST_MAIN creates a QGuiApplication, so Qt's font database takes part, and each slot leaves
 * FontRegistration::registeredFiles empty because refused checks that it is.
 */
#include "fontinfo/fontactivate.h"
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fontconfig/fontconfig.h>

// Activation of font files for this process, with a QGuiApplication so that
// Qt's font database takes part as it does in the program.
class TestFontRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void activateAndDeactivate();
    void awkwardPaths_data();
    void awkwardPaths();
    void refused_data();
    void refused();
    void survivesConfigurationRebuild();

private:
    QString copyFixture(const QString &name, const QString &as);
    static bool listed(const FontCatalog &catalog, const QString &family, const QString &postScriptName,
                       int faceIndex);

    // Lives as long as the test object, so the generated fonts and every copy stay on disk until
    // all slots have run.
    QTemporaryDir m_dir;
    // The folder the fixture script writes its generated fonts into.
    QString m_fonts;
};

void TestFontRegistration::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fonts = m_dir.filePath("made");
    // A nonzero exit code from the script fails initTestCase, and QtTest then runs none of the
    // slots.
    const int rc = QProcess::execute(GLYVORA_PYTHON,
                                     {GLYVORA_FIXTURES "/make_suitcase_fonts.py", m_fonts});
    QCOMPARE(rc, 0);
    // two.ttc is checked as a sign that the script really wrote its output.
    QVERIFY(QFileInfo::exists(m_fonts + "/two.ttc"));
}

QString TestFontRegistration::copyFixture(const QString &name, const QString &as)
{
    const QString target = m_dir.filePath(as);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite an existing target, so an earlier copy under the same name is
    // removed first.
    QFile::remove(target);
    // An empty string means the copy failed, and callers check for it with isEmpty.
    return QFile::copy(m_fonts + '/' + name, target) ? target : QString();
}

bool TestFontRegistration::listed(const FontCatalog &catalog, const QString &family,
                                  const QString &postScriptName, int faceIndex)
{
    // Name and index are matched together because a collection puts several faces of one file into
    // the catalogue.
    for (const FontFace &face : catalog.members(family)) {
        if (face.postScriptName == postScriptName && face.faceIndex == faceIndex)
            return true;
    }
    return false;
}

void TestFontRegistration::activateAndDeactivate()
{
    const QString path = copyFixture("two.ttc", "a/two.ttc");
    QVERIFY(!path.isEmpty());
    // The family must be absent beforehand, or the later checks could pass on an installed font.
    QVERIFY(!FontCatalog().familyNames().contains("FixTTC One"));

    // Activate returns true only when it changes the registration. The calls below expect false
    // where nothing changes.
    QVERIFY(FontActivate::Activate(path, FontActivate::ScopeProcess, true));
    // Built after activation, so it reads the new state.
    FontCatalog catalog;
    QVERIFY(listed(catalog, "FixTTC One", "FixTTCOne-Regular", 0));
    QVERIFY(listed(catalog, "FixTTC Two", "FixTTCTwo-Regular", 1));
    // The family has one entry although the file holds two faces: the second face, at index 1,
    // belongs to the other family.
    QCOMPARE(catalog.members("FixTTC One").size(), 1);
    QCOMPARE(catalog.members("FixTTC One").first().filePath, QFileInfo(path).canonicalFilePath());
    QVERIFY(QFontDatabase::families().contains("FixTTC Two"));
    // The count is saved to show that the repeated activations below add nothing.
    const qsizetype faces = catalog.faceCount();

    // Once active, neither the same path nor another way to the file adds anything.
    QVERIFY(!FontActivate::Activate(path, FontActivate::ScopeProcess, true));
    const QString link = m_dir.filePath("two-link.ttc");
    QVERIFY(QFile::link(path, link));
    QVERIFY(!FontActivate::Activate(link, FontActivate::ScopeProcess, true));
    // A path with dot segments to the same file must be recognised as already registered.
    QVERIFY(!FontActivate::Activate(m_dir.filePath("a/../a/two.ttc"), FontActivate::ScopeProcess, true));
    // reload rereads the catalogue in place rather than building a new one.
    catalog.reload();
    QCOMPARE(catalog.faceCount(), faces);
    QCOMPARE(catalog.members("FixTTC Two").size(), 1);
    // Only the canonical path is kept, even after the link and the dot path were offered.
    QCOMPARE(FontRegistration::registeredFiles(), QStringList{QFileInfo(path).canonicalFilePath()});

    // Unregistering through the link reaches the same file.
    QVERIFY(FontActivate::Activate(link, FontActivate::ScopeProcess, false));
    catalog.reload();
    QVERIFY(!catalog.familyNames().contains("FixTTC One"));
    QVERIFY(!catalog.familyNames().contains("FixTTC Two"));
    QVERIFY(!QFontDatabase::families().contains("FixTTC Two"));
    QVERIFY(FontRegistration::registeredFiles().isEmpty());
    // A second deactivation has nothing to remove and returns false.
    QVERIFY(!FontActivate::Activate(path, FontActivate::ScopeProcess, false));

    // And it can be activated again.
    QVERIFY(FontActivate::Activate(path, FontActivate::ScopeProcess, true));
    catalog.reload();
    QVERIFY(listed(catalog, "FixTTC Two", "FixTTCTwo-Regular", 1));
    // Leaves nothing registered for the slots that follow.
    QVERIFY(FontActivate::Activate(path, FontActivate::ScopeProcess, false));
}

void TestFontRegistration::awkwardPaths_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("as");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<int>("faceIndex");

    // Each row copies a one-face fixture to a name with characters that could break quoting or
    // option parsing. The face must come back under the canonical path.
    QTest::newRow("blanks and Japanese letters")
        << "FixTTCOne-Regular.ttf" << QString::fromUtf8("フォント フォルダ/my font 一.ttf") << "FixTTC One"
        << "FixTTCOne-Regular" << 0;
    QTest::newRow("quotes and shell signs") << "FixTTCTwo-Regular.ttf" << "q/'\"$(x) ;&|*?.ttf" << "FixTTC Two"
                                            << "FixTTCTwo-Regular" << 0;
    // A leading dash could be read as an option, and the upper-case extension must still count as
    // sfnt.
    QTest::newRow("leading dash, upper-case extension") << "FixTTCOne-Regular.ttf" << "-x/-FONT.TTF"
                                                        << "FixTTC One" << "FixTTCOne-Regular" << 0;
    // In the suitcase the wanted face sits at index 1, not 0.
    QTest::newRow("suitcase") << "two.dfont" << "s/two.dfont" << "FixTTC Two" << "FixTTCTwo-Regular" << 1;
}

void TestFontRegistration::awkwardPaths()
{
    QFETCH(QString, fixture);
    QFETCH(QString, as);
    QFETCH(QString, family);
    QFETCH(QString, postScriptName);
    QFETCH(int, faceIndex);

    const QString path = copyFixture(fixture, as);
    QVERIFY(!path.isEmpty());
    QVERIFY(FontActivate::Activate(path, FontActivate::ScopeProcess, true));
    FontCatalog catalog;
    QVERIFY(listed(catalog, family, postScriptName, faceIndex));
    const std::optional<FontFace> face = catalog.face(family, "Regular");
    QVERIFY(face);
    QCOMPARE(face->filePath, QFileInfo(path).canonicalFilePath());

    // Deactivated at the end of each row, so the next row and refused start with an empty list.
    QVERIFY(FontActivate::Activate(path, FontActivate::ScopeProcess, false));
    catalog.reload();
    QVERIFY(!catalog.familyNames().contains(family));
}

void TestFontRegistration::refused_data()
{
    QTest::addColumn<QString>("path");
    // The integer is cast to FontActivate::CTFontManagerScope. The rows name 2 the user scope and
    // 0 no scope, and expect both to be refused.
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("activate");

    QTest::newRow("empty path") << QString() << 1 << true;
    QTest::newRow("missing file") << m_dir.filePath("none.ttf") << 1 << true;
    // Words such as deleted, text, folder, bitmap, nosfnt and font stand for files that refused
    // makes before calling Activate.
    QTest::newRow("deleted after the choice") << "deleted" << 1 << true;
    QTest::newRow("text file named .ttf") << "text" << 1 << true;
    QTest::newRow("folder named .ttf") << "folder" << 1 << true;
    QTest::newRow("bitmap font named .ttf") << "bitmap" << 1 << true;
    QTest::newRow("suitcase without sfnt") << "nosfnt" << 1 << true;
    QTest::newRow("user scope") << "font" << 2 << true;
    QTest::newRow("no scope") << "font" << 0 << true;
    QTest::newRow("unregister, never registered") << "font" << 1 << false;
    QTest::newRow("unregister, missing file") << m_dir.filePath("none.ttf") << 1 << false;
}

void TestFontRegistration::refused()
{
    QFETCH(QString, path);
    QFETCH(int, scope);
    QFETCH(bool, activate);

    if (path == "deleted") {
        path = copyFixture("FixTTCOne-Regular.ttf", "deleted.ttf");
        QVERIFY(QFile::remove(path));
    } else if (path == "text") {
        path = m_dir.filePath("text.ttf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves scope at the end of this branch, so the text is on disk
        // before Activate reads it.
        file.write("This is no font.\n");
    } else if (path == "bitmap") {
        path = m_dir.filePath("bitmap.ttf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Text of a bitmap font format saved under a .ttf name: a real font, but not an sfnt one.
        file.write("STARTFONT 2.1\nFONT -misc-bitmaptest-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                   "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\n"
                   "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
                   "BITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n");
    } else if (path == "folder") {
        path = m_dir.filePath("folder.ttf");
        QVERIFY(QDir().mkpath(path));
    } else if (path == "nosfnt") {
        path = copyFixture("nosfnt.dfont", "nosfnt.dfont");
    } else if (path == "font") {
        path = copyFixture("FixTTCOne-Regular.ttf", "plain/FixTTCOne-Regular.ttf");
    }

    // The catalogues from before and after the call must match, so a refused call leaves no face
    // behind.
    const FontCatalog before;
    QVERIFY(!FontActivate::Activate(path, FontActivate::CTFontManagerScope(scope), activate));
    QVERIFY(FontRegistration::registeredFiles().isEmpty());
    const FontCatalog after;
    QCOMPARE(after.faceCount(), before.faceCount());
    QCOMPARE(after.familyNames(), before.familyNames());
}

void TestFontRegistration::survivesConfigurationRebuild()
{
    const QString first = copyFixture("FixTTCOne-Regular.ttf", "r/one.ttf");
    const QString second = copyFixture("FixTTCTwo-Regular.ttf", "r/two.ttf");
    QVERIFY(FontActivate::Activate(first, FontActivate::ScopeProcess, true));
    QVERIFY(FontActivate::Activate(second, FontActivate::ScopeProcess, true));

    // A rebuilt configuration starts without application fonts.
    QVERIFY(FcInitReinitialize());
    // A catalogue made after the rebuild must still list both files.
    FontCatalog catalog;
    QVERIFY(listed(catalog, "FixTTC One", "FixTTCOne-Regular", 0));
    QVERIFY(listed(catalog, "FixTTC Two", "FixTTCTwo-Regular", 0));

    // Removing one file keeps the other.
    QVERIFY(FontActivate::Activate(first, FontActivate::ScopeProcess, false));
    catalog.reload();
    QVERIFY(!catalog.familyNames().contains("FixTTC One"));
    QVERIFY(listed(catalog, "FixTTC Two", "FixTTCTwo-Regular", 0));
    QVERIFY(QFontDatabase::families().contains("FixTTC Two"));
    // Leaves the registered list empty at the end of the run.
    QVERIFY(FontActivate::Activate(second, FontActivate::ScopeProcess, false));
}

QTEST_MAIN(TestFontRegistration)
#include "tst_fontregistration.moc"
