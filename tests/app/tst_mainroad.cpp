// The program end to end on the installed fonts: start-up with prepared
// preferences, then Noto Sans CJK JP Regular (65,535 glyphs) chosen through
// the pop-ups, its list and a drawn glyph, then DejaVu Sans Book in its place.
//
// With GLYVORA_SCREENSHOT set to a file name, the main window showing a CJK
// glyph is saved there (run under Xvfb with QT_QPA_PLATFORM=xcb for a real
// window system).

#include "app/app.h"
#include "document/fontdocument.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphtable.h"
#include "helpers/alertsink.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/glyphtesttools.h"
#include "support/waitforbuild.h"
#include "widgets/glyphviewwidget.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include <algorithm>

namespace {

QString prefsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/glyvora/glyvora.pref");
}

QList<QStringList> expectedRows(const QString &name)
{
    QList<QStringList> rows;
    for (const QByteArray &line : GlyphTestTools::readFixtureBytes(name).split('\n')) {
        if (!line.isEmpty())
            rows << QString::fromUtf8(line).split(u'\t');
    }
    return rows;
}

// How many pixels differ between two images of one size.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            n += p[col] != q[col];
    }
    return n;
}

} // namespace

class TestMainRoad : public QObject
{
    Q_OBJECT

public:
    QMutex builtLock; // the record builder runs on a worker thread
    QList<FontFace> built;
    QStringList alerts;

private slots:
    void initTestCase();
    void startedWithStoredFace();
    void notoSansCJKThroughThePopups();
    void dejaVuSansReplacesTheList();
    void cleanupTestCase();

private:
    MainWindow *window() const { return App::instance()->mainWindow(); }
    QLabel *glyphCount() const { return window()->findChild<QLabel *>(QStringLiteral("LabelGlyphCount")); }
    // The user's pick in a pop-up: its list opens and the row is clicked.
    static void pick(QComboBox *box, const QString &text)
    {
        const int row = box->findText(text);
        QVERIFY2(row >= 0, qPrintable(text));
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex index = list->model()->index(row, box->modelColumn(), list->rootIndex());
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), text);
    }
    void compareRows(const QString &fixture)
    {
        const GlyphListModel *model = window()->document()->model();
        for (const QStringList &e : expectedRows(fixture)) {
            const int row = e[0].toInt(); // all glyphs listed in GID order
            QCOMPARE(model->gidAt(row), row);
            auto cell = [&](int column) { return model->index(row, column).data().toString(); };
            const QStringList actual{cell(GlyphListModel::ColGID),           cell(GlyphListModel::ColName),
                                     cell(GlyphListModel::ColXMin),          cell(GlyphListModel::ColYMin),
                                     cell(GlyphListModel::ColXMax),          cell(GlyphListModel::ColYMax),
                                     cell(GlyphListModel::ColAdvanceWidth),  cell(GlyphListModel::ColAdvanceHeight),
                                     cell(GlyphListModel::ColVORG),          cell(GlyphListModel::ColCodepoint)};
            // The fixture's ninth column, the top side bearing, is in no cell.
            QStringList wanted = e;
            wanted.removeAt(8);
            QCOMPARE(actual, wanted);
        }
    }
};

void TestMainRoad::initTestCase()
{
    // The preferences a user of the last version leaves: every key, with the
    // defaults, a stored face and one recent entry.
    Preferences::Initialize(QString::fromLatin1(Preferences::kAppName),
                            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    Preferences::SetDefault();
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Serif"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    QVERIFY(Preferences::Save({QStringLiteral("IPAGothic - Regular")}));
    QVERIFY(QFile::exists(prefsPath()));
    Settings::instance().setLastUsedFamily(QString());
    Settings::instance().setLastUsedStyle(QString());

    App *app = App::instance();
    app->Event_Open();
    QTRY_VERIFY_WITH_TIMEOUT(window() && window()->isVisible(), 60000);
    QVERIFY(waitForBuild(*window()));
}

void TestMainRoad::startedWithStoredFace()
{
    // The tools ran once at start, for the stored face only.
    QCOMPARE(built.size(), 1);
    QCOMPARE(built.first().family, QStringLiteral("DejaVu Serif"));
    QCOMPARE(built.first().style, QStringLiteral("Book"));
    QCOMPARE(window()->picker()->familyPopup()->currentText(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(window()->picker()->stylePopup()->currentText(), QStringLiteral("Book"));
    QVERIFY(window()->document()->model()->rowCount() > 0);
    QCOMPARE(App::instance()->recentEntries(),
             (QStringList{"IPAGothic - Regular", "DejaVu Serif - Book"}));
    QVERIFY(alerts.isEmpty());
}

void TestMainRoad::notoSansCJKThroughThePopups()
{
    MainWindow *w = window();
    pick(w->picker()->familyPopup(), QStringLiteral("Noto Sans CJK JP"));
    if (w->picker()->stylePopup()->currentText() != QLatin1String("Regular"))
        pick(w->picker()->stylePopup(), QStringLiteral("Regular"));
    // The window answers while the tools read the face: timers tick and the
    // family pop-up opens with its rows.
    QVERIFY(w->loader()->isBuilding());
    int ticksWhileBuilding = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ticksWhileBuilding += w->loader()->isBuilding(); });
    tick.start(10);
    w->picker()->familyPopup()->showPopup();
    QTRY_VERIFY(w->picker()->familyPopup()->view()->isVisible());
    QVERIFY(w->picker()->familyPopup()->view()->model()->rowCount() > 1);
    w->picker()->familyPopup()->hidePopup();
    QTRY_COMPARE_WITH_TIMEOUT(glyphCount()->text(), QStringLiteral("65535 glyphs"), 120000);
    QVERIFY(ticksWhileBuilding > 0);
    QCOMPARE(w->picker()->familyPopup()->currentText(), QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(w->document()->model()->rowCount(), 65535);
    QCOMPARE(built.last().postScriptName, QStringLiteral("NotoSansCJKjp-Regular"));
    QVERIFY(w->document()->record() && w->document()->record()->isCID);
    compareRows(QStringLiteral("noto0.expected.tsv"));
    QVERIFY(alerts.isEmpty());

    // The view with no row selected, then with the glyph of 哲 (GID 12288).
    QTableView *list = w->listPane()->list();
    list->clearSelection();
    QApplication::processEvents();
    const QImage empty = w->glyphView()->grab().toImage();
    list->selectRow(12288);
    list->scrollTo(list->model()->index(12288, 0), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    const QImage drawn = w->glyphView()->grab().toImage();
    const int differing = differingPixels(empty, drawn);
    QVERIFY2(differing > 2000, qPrintable(QString::number(differing)));

    const QString shot = qEnvironmentVariable("GLYVORA_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(w->grab().save(shot));
    }
}

void TestMainRoad::dejaVuSansReplacesTheList()
{
    MainWindow *w = window();
    const qsizetype before = built.size();
    pick(w->picker()->familyPopup(), QStringLiteral("DejaVu Sans"));
    if (w->picker()->stylePopup()->currentText() != QLatin1String("Book"))
        pick(w->picker()->stylePopup(), QStringLiteral("Book"));
    QTRY_COMPARE_WITH_TIMEOUT(glyphCount()->text(), QStringLiteral("6253 glyphs"), 60000);
    // The family's first style is built and then superseded by Book; both
    // record builds run on worker threads, so either may reach the builder last.
    QCOMPARE(w->document()->record()->NSNamePS, QStringLiteral("DejaVuSans"));
    {
        QMutexLocker lock(&builtLock);
        QVERIFY(std::any_of(built.cbegin() + before, built.cend(),
                            [](const FontFace &f) { return f.postScriptName == QLatin1String("DejaVuSans"); }));
        QVERIFY(built.size() - before <= 2);
    }
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    QCOMPARE(window()->document()->table().glyphCount(), 6253);
    QVERIFY(!window()->document()->table().arr_Name.contains(QStringLiteral("CID+12288")));
    compareRows(QStringLiteral("dejavu.expected.tsv"));
    QCOMPARE(App::instance()->recentEntries().last(), QStringLiteral("DejaVu Sans - Book"));
    QVERIFY(App::instance()->recentEntries().contains(QStringLiteral("Noto Sans CJK JP - Regular")));
    QVERIFY(alerts.isEmpty());
}

void TestMainRoad::cleanupTestCase()
{
    App::instance()->requestQuit();
    QFile f(prefsPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(saved.value(QStringLiteral("LastUsedFamily")).toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(saved.value(QStringLiteral("LastUsedStyle")).toString(), QStringLiteral("Book"));
    QCOMPARE(saved.value(QStringLiteral("openRecent")).toArray().last().toString(), QStringLiteral("DejaVu Sans - Book"));
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestMainRoad test;

    AlertSink::install([&test](const QString &m, const QString &e) { test.alerts << m + QLatin1Char('|') + e; });
    App::Services services;
    services.readPreferences = [](QStringList &recent) { Preferences::Read(recent); };
    services.savePreferences = Preferences::Save;
    services.alert = [&test](const QString &m, const QString &e) { test.alerts << m + QLatin1Char('|') + e; };
    services.window.buildRecord = [&test](const FontFace &face, FontRecordBuilder::BuildAlert *alert) {
        {
            QMutexLocker lock(&test.builtLock);
            test.built << face;
        }
        return FontRecordBuilder::makeRecord(face, {}, alert);
    };
    app.setServices(services);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainroad.moc"
