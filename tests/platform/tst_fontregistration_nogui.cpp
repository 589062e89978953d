/*
 * Registers a generated collection with FontRegistration directly, with no QGuiApplication, so
 * only fontconfig receives it. It checks that a second registration of the same path is refused,
 * that FontCatalog shows the FixTTC Two face at index 1, and that unregistering removes it.
 */
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Without a QGuiApplication only fontconfig takes the files; Qt's font
// database must not be touched (it would abort).
class TestFontRegistrationNoGui : public QObject
{
    Q_OBJECT

private slots:
    void fontconfigOnly();
};

void TestFontRegistrationNoGui::fontconfigOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(QProcess::execute(GLYVORA_PYTHON, {GLYVORA_FIXTURES "/make_suitcase_fonts.py", dir.path()}), 0);
    const QString path = dir.filePath("two.ttc");

    QVERIFY(FontRegistration::registerFile(path));
    // False on the second call because the path is already registered.
    QVERIFY(!FontRegistration::registerFile(path));
    FontCatalog catalog;
    QCOMPARE(catalog.members("FixTTC Two").size(), 1);
    QCOMPARE(catalog.members("FixTTC Two").first().faceIndex, 1);
    QVERIFY(FontRegistration::unregisterFile(path));
    catalog.reload();
    QVERIFY(catalog.members("FixTTC Two").isEmpty());
}

QTEST_GUILESS_MAIN(TestFontRegistrationNoGui)
#include "tst_fontregistration_nogui.moc"
