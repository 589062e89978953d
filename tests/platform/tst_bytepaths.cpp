// Font files whose names are not valid UTF-8. fontconfig lists them by their
// bytes; decoded as text they would open nothing, and two names differing
// only in such bytes would read as one, so one font would be shown for the
// other.

#include "fontinfo/fontrecordbuilder.h"
#include "platform/fontcatalog.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestBytePaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachFileReadAsItself_data();
    void eachFileReadAsItself();
    void cleanupTestCase();

private:
    QByteArray fontsFolder() const { return QFile::encodeName(m_dir.path() + QStringLiteral("/fonts")); }
    QByteArray fileBytes(const QString &name) const
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
    std::unique_ptr<FontCatalog> m_catalog;
};

void TestBytePaths::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON),
            {QStringLiteral(GLYVORA_FIXTURES "/make_suitcase_fonts.py"), m_dir.path()});
    QVERIFY(p.waitForFinished(-1) && p.exitCode() == 0);

    // Two names that differ only in a byte that is no UTF-8.
    const QByteArray fonts = fontsFolder();
    QVERIFY(::mkdir(fonts.constData(), 0700) == 0);
    QVERIFY(QFile::copy(m_dir.filePath("FixTTCOne-Regular.ttf"), m_dir.filePath("one.tmp")));
    QVERIFY(QFile::copy(m_dir.filePath("FixTTCTwo-Regular.ttf"), m_dir.filePath("two.tmp")));
    QVERIFY(::rename(QFile::encodeName(m_dir.filePath("one.tmp")).constData(), (fonts + "/face\xFF.ttf").constData()) == 0);
    QVERIFY(::rename(QFile::encodeName(m_dir.filePath("two.tmp")).constData(), (fonts + "/face\xFE.ttf").constData()) == 0);

    // fontconfig sees only that folder.
    QFile conf(m_dir.filePath("fonts.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>" + fonts
               + "</dir>\n<cachedir>" + QFile::encodeName(m_dir.filePath("cache")) + "</cachedir>\n</fontconfig>\n");
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    m_catalog = std::make_unique<FontCatalog>(QStringLiteral("en"));
}

void TestBytePaths::eachFileReadAsItself_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("original");
    QTest::newRow("one") << "FixTTC One" << "FixTTCOne-Regular" << "FixTTCOne-Regular.ttf";
    QTest::newRow("two") << "FixTTC Two" << "FixTTCTwo-Regular" << "FixTTCTwo-Regular.ttf";
}

void TestBytePaths::eachFileReadAsItself()
{
    QFETCH(QString, family);
    QFETCH(QString, postScriptName);
    QFETCH(QString, original);
    const std::optional<FontFace> face = m_catalog->face(family, QStringLiteral("Regular"));
    QVERIFY2(face, qPrintable(family));
    QCOMPARE(face->postScriptName, postScriptName);

    // The path given on opens that very file.
    QFile file(face->filePath);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(face->filePath));
    QCOMPARE(file.readAll(), fileBytes(original));

    // And the tools read it.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face);
    QVERIFY(r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->FaceGlyphCount, 2);

    const std::optional<FontFace> other =
        m_catalog->face(family == QLatin1String("FixTTC One") ? QStringLiteral("FixTTC Two") : QStringLiteral("FixTTC One"),
                        QStringLiteral("Regular"));
    QVERIFY(other);
    QVERIFY(other->filePath != face->filePath);
}

// The temporary folder removes itself by decoded names, which open neither of
// these files, so it would be left behind in /tmp after every run.
void TestBytePaths::cleanupTestCase()
{
    for (const char *name : {"/face\xFF.ttf", "/face\xFE.ttf"})
        ::unlink((fontsFolder() + name).constData());
}

QTEST_GUILESS_MAIN(TestBytePaths)
#include "tst_bytepaths.moc"
