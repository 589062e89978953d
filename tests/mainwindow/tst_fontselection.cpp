// The family and style pop-ups and the family search over a fontconfig
// folder of our own (DejaVu Sans and Bold, DejaVu Serif, IPAGothic, a
// "Helvetica" copy of DejaVu Sans and a symbolic link), with a record builder
// that counts its calls.

#include "app/app.h"
#include "document/fontdocument.h"
#include "fontbuild/cancellablerun.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/sortmode.h"
#include "glyphview/glyphviewinputs.h"
#include "helpers/alertsink.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontfileselection.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "menus/actionregistry.h"
#include "platform/fontcatalog.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/waitforbuild.h"
#include "widgets/filedialogs.h"
#include "widgets/glyphviewwidget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QProcess>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Folder of the fixture font files made by make_fonts.py, set in main before any slot runs;
// missingFile and repeatChoiceFromMemory rename or touch files in it.
QString g_fontDir;

// One alert as caught by the sink installed in init.
struct Alert
{
    QString message, explanation;
};

} // namespace

// Each slot runs between init and cleanup, which clear the stored choices, the recent list and
// every counter, so the counts a slot checks are its own.
class TestFontSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void popupMenuContract();
    void startChoice_data();
    void startChoice();
    void missingFile();
    void unsupportedRecord();
    void failedGlyphRun();
    void familySearch();
    void storedPan_data();
    void storedPan();
    void noRecord();
    void answersDuringBuild();
    void newerChoiceWins();
    void repeatChoiceFromMemory();
    void reloadKeepsPlace_data();
    void reloadKeepsPlace();
    void reloadDoesNotAlertAgain();
    void quitDuringBuildKeepsLastUsed();
    void fontFileDialog();

private:
    // A window built with the counting builder; `inner` makes the records
    // (the real builder when empty). These tests count the builder's calls
    // per choice, so nothing comes from memory unless `cache` is set.
    std::unique_ptr<MainWindow> makeWindow(std::function<FontRecordPtr(const FontFace &)> inner = {},
                                        bool cache = false, bool wait = true)
    {
        MainWindowServices services;
        // Records each face it is asked for under the lock, since the builder runs on a worker
        // thread (noRecord checks this), then hands over to inner, or to the real builder with the
        // alert; inner is given no alert to fill.
        services.buildRecord = [this, inner](const FontFace &face, FontRecordBuilder::BuildAlert *alert) {
            {
                QMutexLocker lock(&m_builtLock);
                m_built << face;
            }
            return inner ? inner(face) : FontRecordBuilder::makeRecord(face, {}, alert);
        };
        // Off by default, so every choice reaches the builder and m_built grows once per build.
        services.useBuildCache = cache;
        services.runTool = [this](const ToolCommand &command, const RunLimits &limits,
                                  const std::atomic<bool> &cancel) {
            // Held at the gate until the test opens it or the build is superseded.
            if (!m_gateOpen.load())
                ++m_heldRuns;
            // While the gate is shut, each run polls every 2 ms; if its build's cancel flag is set
            // first, it returns a run marked cancelled without ever starting the tool.
            while (!m_gateOpen.load()) {
                if (cancel.load()) {
                    ++m_cancelledRuns;
                    RawToolRun run;
                    run.cancelled = true;
                    return run;
                }
                QThread::msleep(2);
            }
            // Counts only the runs that reach the real tool, which is how repeatChoiceFromMemory
            // shows that a remembered face runs none.
            ++m_toolRuns;
            return runToolCancellable(command, limits, cancel);
        };
        services.shell = App::instance();
        auto w = std::make_unique<MainWindow>(nullptr, services);
        // Slots that inspect a build still under way pass wait as false; a first build that does
        // not end only warns here, and the later checks fail instead.
        if (wait && !waitForBuild(*w))
            qWarning("the first build did not end");
        return w;
    }
    // Takes the lock because the builder's thread may still be appending.
    qsizetype builtCount()
    {
        QMutexLocker lock(&m_builtLock);
        return m_built.size();
    }
    // The pop-up's rows in order, for comparing with an expected list.
    static QStringList rows(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Finds a label by object name; the result is null if no such label exists.
    static QLabel *label(MainWindow &w, const char *name) { return w.findChild<QLabel *>(QLatin1String(name)); }
    // A user's choice of a row, as the pop-up's list reports it.
    static void choose(QComboBox *box, const QString &text)
    {
        const int row = box->findText(text);
        QVERIFY2(row >= 0, qPrintable(text));
        // setCurrentIndex signals just as a user's pick does, as popupMenuContract checks.
        box->setCurrentIndex(row);
    }

    // Open by default, so tool runs go straight through unless a slot shuts the gate.
    std::atomic<bool> m_gateOpen = true;
    std::atomic<int> m_toolRuns = 0;
    std::atomic<int> m_cancelledRuns = 0;
    std::atomic<int> m_heldRuns = 0; // runs that came to the closed gate
    // Guards m_built, which the builder's thread writes and the test thread reads.
    QMutex m_builtLock;
    QList<FontFace> m_built;
    // Filled by the sink that init installs.
    QList<Alert> m_alerts;
};

// A record the way the builder leaves a face it could not read.
static FontRecordPtr unsupported(const FontFace &face)
{
    // Only what marks a face unreadable is set: not supported, TableUnreadable, at the OS2 step;
    // unsupportedRecord expects the status text and the file kind that follow from this.
    auto r = std::make_shared<FontRecord>();
    r->NSFont = face;
    r->file = face.filePath;
    r->isSupportedFont = false;
    r->buildStatus = FontBuildStatus::TableUnreadable;
    r->buildStep = FontBuildStep::OS2;
    return r;
}

// Stored family and style are emptied so that startChoice's first row falls back to Helvetica, and
// the pan is zeroed so that storedPan sets its own.
void TestFontSelection::init()
{
    Preferences::SetDefault();
    Settings::instance().setLastUsedFamily(QString());
    Settings::instance().setLastUsedStyle(QString());
    Settings::instance().setStartPan(QPoint(0, 0));
    App::instance()->setRecentEntries({});
    App::instance()->setStarting(false);
    m_built.clear();
    m_alerts.clear();
    m_gateOpen = true;
    m_toolRuns = 0;
    m_cancelledRuns = 0;
    m_heldRuns = 0;
    AlertSink::install([this](const QString &m, const QString &e) { m_alerts << Alert{m, e}; });
}

// The locale is reset because familySearch switches to Japanese.
void TestFontSelection::cleanup()
{
    AlertSink::install({});
    QLocale::setDefault(QLocale::c());
}

// The rules of ChoiceComboBox's SelectionChanged: adding rows is silent, selectRow signals even
// for the current row but not for a row that does not exist, selectNoRow clears the current row,
// and removing all rows is silent.
void TestFontSelection::popupMenuContract()
{
    ChoiceComboBox box;
    QSignalSpy chosen(&box, &ChoiceComboBox::SelectionChanged);
    box.addRow(QStringLiteral("a"), 1);
    box.addRow(QStringLiteral("b"), 2);
    box.addRow(QStringLiteral("c"), 3);
    QCOMPARE(chosen.count(), 0); // a plain QComboBox signals on the first row
    QCOMPARE(box.rowTag(1).toInt(), 2);

    box.selectRow(1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().at(0).toInt(), 1);
    QCOMPARE(box.currentIndex(), 1);
    box.selectRow(1); // the same row again still runs the handler, once
    QCOMPARE(chosen.count(), 2);
    box.selectRow(3); // no such row
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(box.currentIndex(), 1);

    box.selectNoRow();
    QCOMPARE(box.currentIndex(), -1);
    box.selectRow(1);
    QCOMPARE(chosen.count(), 3);

    box.setCurrentIndex(2); // what the user's pick does
    QCOMPARE(chosen.count(), 4);
    QCOMPARE(chosen.last().at(0).toInt(), 2);

    // Emptying the pop-up sends no SelectionChanged, so the count stays at 4.
    box.removeAllRows();
    QCOMPARE(box.count(), 0);
    QCOMPARE(chosen.count(), 4);
}

void TestFontSelection::startChoice_data()
{
    QTest::addColumn<QString>("storedFamily");
    QTest::addColumn<QString>("storedStyle");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");

    // With no stored family the start goes to Helvetica and its first style, Book; the stored Bold
    // is not used.
    QTest::newRow("nothing stored: Helvetica") << "" << "Bold" << "Helvetica" << "Book";
    QTest::newRow("stored family and style") << "DejaVu Sans" << "Bold" << "DejaVu Sans" << "Bold";
    QTest::newRow("stored style gone: first style") << "DejaVu Sans" << "Oblique" << "DejaVu Sans" << "Book";
    // An unknown family gives the first row of the sorted pop-up, DejaVu Sans, with its first
    // style.
    QTest::newRow("stored family gone: first family") << "Nope" << "Bold" << "DejaVu Sans" << "Book";
    QTest::newRow("last family of the pop-up") << "IPAGothic" << "Regular" << "IPAGothic" << "Regular";
}

void TestFontSelection::startChoice()
{
    QFETCH(QString, storedFamily);
    QFETCH(QString, storedStyle);
    QFETCH(QString, family);
    QFETCH(QString, style);
    Settings::instance().setLastUsedFamily(storedFamily);
    Settings::instance().setLastUsedStyle(storedStyle);

    auto w = makeWindow();
    // One build, for the chosen face only: filling the pop-ups loads nothing.
    QCOMPARE(m_built.size(), 1);
    QCOMPARE(m_built.first().family, family);
    QCOMPARE(m_built.first().style, style);
    // Four families: the Helvetica copy is a family of its own, and the symbolic link adds none.
    QCOMPARE(rows(w->picker()->familyPopup()),
             (QStringList{"DejaVu Sans", "DejaVu Serif", "Helvetica", "IPAGothic"}));
    QCOMPARE(label(*w, "LabelFamilyCount")->text(), QStringLiteral("4 families"));
    QCOMPARE(w->picker()->familyPopup()->currentText(), family);
    QCOMPARE(w->picker()->stylePopup()->currentText(), style);
    if (family == QLatin1String("DejaVu Sans")) {
        // The symbolic link to DejaVuSans.ttf adds no row.
        QCOMPARE(rows(w->picker()->stylePopup()), (QStringList{"Book", "Bold"}));
        QCOMPARE(label(*w, "LabelStyleCount")->text(), QStringLiteral("2 Styles"));
    }
    QCOMPARE(Settings::instance().lastUsedFamily(), family);
    QCOMPARE(Settings::instance().lastUsedStyle(), style);
    QCOMPARE(App::instance()->recentEntries(), QStringList{family + " - " + style});
    QVERIFY(w->document()->record() && w->document()->record()->isSupportedFont);
    QCOMPARE(w->document()->record()->NSFont.family, family);
    const int glyphs = w->document()->model()->rowCount();
    // The list shows exactly as many rows as the record counts glyphs.
    QCOMPARE(glyphs, w->document()->record()->TotalGlyphs.toInt());
    QVERIFY(glyphs > 0);
    // Every Book row here builds DejaVu Sans data, Helvetica being a copy of it, hence the single
    // fixed count.
    if (style == QLatin1String("Book"))
        QCOMPARE(glyphs, 6253);
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QStringLiteral("%1 glyphs").arg(glyphs));
    QCOMPARE(w->document()->sortMode(), SortMode::GID);
    QVERIFY(m_alerts.isEmpty());
    QVERIFY(w->loader()->buildStatusText().isEmpty());
}

// The Serif file is moved away only while it is chosen, then put back, so only that choice meets a
// missing file.
void TestFontSelection::missingFile()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    auto w = makeWindow();
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    const FontRecordConstPtr before = w->document()->record();

    const QString path = g_fontDir + "/DejaVuSerif.ttf";
    QVERIFY(QFile::rename(path, path + ".gone"));
    choose(w->picker()->familyPopup(), QStringLiteral("DejaVu Serif"));
    QVERIFY(QFile::rename(path + ".gone", path));

    // Nothing of DejaVu Sans stays on show as if it were DejaVu Serif.
    QCOMPARE(w->picker()->stylePopup()->currentText(), QStringLiteral("Book"));
    // The missing file is caught before the builder: the count stays at the first build's 1.
    QCOMPARE(m_built.size(), 1);
    // The previous face's record and glyph table are dropped, so nothing of DejaVu Sans is shown
    // under the Serif name.
    QVERIFY(!w->document()->record());
    QCOMPARE(w->document()->model()->rowCount(), 0);
    QVERIFY(w->document()->model()->table()->isEmpty());
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QString());
    QVERIFY(m_alerts.isEmpty());
    QCOMPARE(App::instance()->recentEntries(), QStringList{"DejaVu Sans - Book"});
    QCOMPARE(Settings::instance().lastUsedFamily(), QStringLiteral("DejaVu Sans"));
    // The family still names the last applied face, while the stored style is emptied by a choice
    // whose build has not been applied, as quitDuringBuildKeepsLastUsed also shows.
    QCOMPARE(Settings::instance().lastUsedStyle(), QString());
    QCOMPARE(w->loader()->buildStatusText(), QStringLiteral("The font file was not found."));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("LabelBuildStatus"))->isVisibleTo(w.get()));

    // The file back, the next choice loads and the message goes.
    choose(w->picker()->familyPopup(), QStringLiteral("DejaVu Sans"));
    QVERIFY(waitForBuild(*w));
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    QVERIFY(w->loader()->buildStatusText().isEmpty());
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("LabelBuildStatus"))->isVisibleTo(w.get()));
}

void TestFontSelection::unsupportedRecord()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Bold"));
    auto w = makeWindow(unsupported);
    QCOMPARE(m_built.size(), 1);
    // An unsupported record is still applied and kept, unlike a null one (noRecord).
    QVERIFY(w->document()->record() && !w->document()->record()->isSupportedFont);
    // Still the last used face, and in the recent list.
    QCOMPARE(Settings::instance().lastUsedFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Bold"));
    QCOMPARE(App::instance()->recentEntries(), QStringList{"DejaVu Sans - Bold"});
    QCOMPARE(w->document()->model()->rowCount(), 0);
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QString());
    QVERIFY(m_alerts.isEmpty());
    // The status label shows the general message and, on a second line, the one for
    // TableUnreadable.
    QCOMPARE(w->loader()->buildStatusText(),
             QStringLiteral("This font is not supported. All information is not acquired.\n"
                            "A font-wide table of the face could not be read."));
    // An empty file kind is filled from the file.
    QCOMPARE(w->document()->record()->FontType, QStringLiteral("TrueType font"));
}

void TestFontSelection::failedGlyphRun()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    // The record itself builds, but its listing command points at a program that does not exist,
    // so only the glyph-data run fails.
    auto w = makeWindow([](const FontFace &face) {
        FontRecordPtr r = FontRecordBuilder::makeRecord(face);
        // The listing run's program has gone since the record was built.
        r->command_afm_mtx.program = QStringLiteral("/nonexistent/tx");
        return r;
    });
    QCOMPARE(m_built.size(), 1);
    QCOMPARE(m_alerts.size(), 1);
    // A failed glyph run is reported as an alert, with an error number and the run's wording in
    // the explanation.
    QCOMPARE(m_alerts.first().message, QStringLiteral("This font is not supported. All information is not acquired."));
    QCOMPARE(m_alerts.first().explanation,
             QStringLiteral("error 01\n\nThe glyph names and boxes could not be read.\nthe tool could not be started"));
    QCOMPARE(w->document()->model()->rowCount(), 0);
    QVERIFY(w->document()->model()->table()->isEmpty());
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QString());
    // The face counts as used and goes into the recent list even though it shows no glyphs.
    QCOMPARE(App::instance()->recentEntries(), QStringList{"DejaVu Sans - Book"});
}

void TestFontSelection::familySearch()
{
    // Under the Japanese locale the IPAGothic family is shown under its Japanese name.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Serif"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    auto w = makeWindow(unsupported);
    QCOMPARE(m_built.size(), 1);
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("IPAゴシック")));
    auto *field = w->findChild<QLineEdit *>(QStringLiteral("CocoaControlSearchFamilyName"));
    auto *clear = field->findChild<QAction *>(QStringLiteral("FamilySearchClear"));
    QVERIFY(field && clear);
    QVERIFY(!clear->isVisible());

    // Typing alone searches nothing; Return does. The Latin family name
    // finds the family shown under its Japanese name.
    QTest::keyClicks(field, QStringLiteral("gothic"));
    // Typing alone leaves all four families listed.
    QCOMPARE(w->picker()->familyPopup()->count(), 4);
    QVERIFY(clear->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(waitForBuild(*w));
    QCOMPARE(rows(w->picker()->familyPopup()), QStringList{"IPAゴシック"});
    // Return filters the families; the one family left becomes current and is built, under its
    // Latin name.
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(m_built.last().family, QStringLiteral("IPAGothic"));
    // The stored family is the name as shown in the pop-up, not the builder's name.
    QCOMPARE(Settings::instance().lastUsedFamily(), QStringLiteral("IPAゴシック"));

    // The text as typed, leading blank included: nothing matches. The
    // styles go with the families; the record stays.
    const FontRecordConstPtr before = w->document()->record();
    // The search text is matched as given, leading blank included.
    field->setText(QStringLiteral(" gothic"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w->picker()->familyPopup()->count(), 0);
    QCOMPARE(w->picker()->stylePopup()->count(), 0);
    QCOMPARE(label(*w, "LabelFamilyCount")->text(), QStringLiteral("0 families"));
    QCOMPARE(label(*w, "LabelStyleCount")->text(), QString());
    QCOMPARE(m_built.size(), 2);
    // The same record pointer: an empty search builds nothing and drops nothing.
    QCOMPARE(w->document()->record(), before);

    // Clearing lists every family again and reloads the current face once.
    clear->trigger();
    QVERIFY(waitForBuild(*w));
    QCOMPARE(field->text(), QString());
    QVERIFY(!clear->isVisible());
    QCOMPARE(w->picker()->familyPopup()->count(), 4);
    // Clearing rebuilds the current face once, giving the third build.
    QCOMPARE(m_built.size(), 3);
    QCOMPARE(m_built.last().family, QStringLiteral("IPAGothic"));
    QCOMPARE(w->picker()->familyPopup()->currentText(), QStringLiteral("IPAゴシック"));
}

void TestFontSelection::storedPan_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPointF>("first");
    // A stored pan is used only when both coordinates are nonzero; (120, 0) starts at (0, 0).
    QTest::newRow("both stored") << 120 << 40 << QPointF(120, 40);
    QTest::newRow("one coordinate zero") << 120 << 0 << QPointF(0, 0);
}

void TestFontSelection::storedPan()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPointF, first);
    Settings::instance().setStartPan(QPoint(x, y));
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    // Marks the program as starting, when the stored pan applies; the window ends that state
    // itself, and a later choice goes back to (0, 0).
    App::instance()->setStarting(true);
    auto w = makeWindow(unsupported);
    QVERIFY(!App::instance()->isStarting());
    QCOMPARE(w->glyphView()->pan(), first);
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    QVERIFY(waitForBuild(*w));
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(w->glyphView()->pan(), QPointF(0, 0));
}

void TestFontSelection::noRecord()
{
    // The builder runs on a worker thread: its alert is shown by the window,
    // once, on the interface thread.
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    QThread *builderThread = nullptr;
    MainWindowServices services;
    // Returns no record and fills the alert from the builder's thread, which it records for the
    // checks below.
    services.buildRecord = [&builderThread](const FontFace &, FontRecordBuilder::BuildAlert *alert) -> FontRecordPtr {
        builderThread = QThread::currentThread();
        alert->message = QStringLiteral("unreadable");
        alert->explanation = QStringLiteral("why");
        return nullptr;
    };
    QThread *alertThread = nullptr;
    AlertSink::install([this, &alertThread](const QString &m, const QString &e) {
        alertThread = QThread::currentThread();
        m_alerts << Alert{m, e};
    });
    MainWindow w(nullptr, services);
    QVERIFY(waitForBuild(w));
    // The builder ran off the interface thread, yet the sink was called on it.
    QVERIFY(builderThread && builderThread != qApp->thread());
    QCOMPARE(alertThread, qApp->thread());
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, QStringLiteral("unreadable"));
    QCOMPARE(m_alerts.first().explanation, QStringLiteral("why"));
    QVERIFY(!w.document()->record());
    QCOMPARE(w.document()->model()->rowCount(), 0);
    QCOMPARE(label(w, "LabelGlyphCount")->text(), QString());
    // A face without a record goes into neither the recent list nor the build status.
    QVERIFY(App::instance()->recentEntries().isEmpty());
    QVERIFY(w.loader()->buildStatusText().isEmpty());
}

void TestFontSelection::answersDuringBuild()
{
    // The glyph-data runs wait at the gate: the build takes as long as the test wants.
    m_gateOpen = false;
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    // wait is false, so the window comes back while its first build is held at the gate.
    auto w = makeWindow({}, false, false);
    QVERIFY(w->loader()->isBuilding());
    w->show();

    // Timers tick, the busy state shows which run is under way, and the
    // family pop-up opens and lists its rows.
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(5);
    // Five ticks of a 5 ms timer show the event loop is not blocked by the build.
    QTRY_VERIFY(ticks >= 5);
    // After the record, which the real tools read.
    QTRY_COMPARE_WITH_TIMEOUT(w->loader()->buildStatusText(), QStringLiteral("Reading glyph names and boxes"), 120000);
    auto *progress = w->findChild<QProgressBar *>(QStringLiteral("BuildProgress"));
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QStringLiteral("making..."));
    QCOMPARE(w->document()->model()->rowCount(), 0);
    QVERIFY(!w->document()->record()); // nothing of a face is held until its build is applied
    w->picker()->familyPopup()->showPopup();
    QTRY_VERIFY(w->picker()->familyPopup()->view()->isVisible());
    QCOMPARE(w->picker()->familyPopup()->view()->model()->rowCount(), 4);
    w->picker()->familyPopup()->hidePopup();
    QVERIFY(w->loader()->isBuilding());
    QCOMPARE(Settings::instance().lastUsedStyle(), QString()); // stored once the build is applied

    m_gateOpen = true;
    QVERIFY(waitForBuild(*w));
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QStringLiteral("6253 glyphs"));
    QVERIFY(w->loader()->buildStatusText().isEmpty());
    QVERIFY(!progress->isVisible());
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Book"));
    QCOMPARE(App::instance()->recentEntries(), QStringList{"DejaVu Sans - Book"});
}

void TestFontSelection::newerChoiceWins()
{
    m_gateOpen = false;
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    auto w = makeWindow({}, false, false);
    QVERIFY(w->loader()->isBuilding());
    // Every row count the list ever shows.
    QList<int> shown;
    // Every reset and insertion adds the row count to shown, so even a short showing of the first
    // face's 6253 rows would be caught.
    connect(w->document()->model(), &QAbstractItemModel::modelReset, this,
            [&shown, &w] { shown << w->document()->model()->rowCount(); });
    connect(w->document()->model(), &QAbstractItemModel::rowsInserted, this,
            [&shown, &w] { shown << w->document()->model()->rowCount(); });
    // DejaVu Sans Book waits at its glyph-data runs, one of them at the gate
    // (a run stopped before it began would never come there).
    QTRY_COMPARE_WITH_TIMEOUT(w->loader()->buildStatusText(), QStringLiteral("Reading glyph names and boxes"), 120000);
    // Waits until a run has really reached the shut gate, so that a cancelled run below proves a
    // superseded run was stopped.
    QTRY_VERIFY_WITH_TIMEOUT(m_heldRuns.load() > 0, 120000);

    choose(w->picker()->familyPopup(), QStringLiteral("IPAGothic"));
    QVERIFY(w->loader()->isBuilding());
    // The superseded build's waiting runs end at once, before the gate opens.
    QTRY_VERIFY(m_cancelledRuns.load() > 0);
    m_gateOpen = true;
    QVERIFY(waitForBuild(*w));
    QTest::qWait(50); // anything late of the first build would arrive now

    QCOMPARE(w->document()->record()->NSFont.family, QStringLiteral("IPAGothic"));
    const int ipaGlyphs = w->document()->record()->TotalGlyphs.toInt();
    // IPAGothic's count must differ from 6253, or checking that 6253 was never shown would prove
    // nothing.
    QVERIFY(ipaGlyphs > 0 && ipaGlyphs != 6253);
    QCOMPARE(w->document()->model()->rowCount(), ipaGlyphs);
    QVERIFY2(!shown.contains(6253), qPrintable(QString::number(shown.size())));
    QVERIFY(shown.contains(ipaGlyphs));
    QCOMPARE(w->document()->model()->table()->glyphCount(), ipaGlyphs);
    QCOMPARE(Settings::instance().lastUsedFamily(), QStringLiteral("IPAGothic"));
    // Only the face whose build was applied enters the recent list.
    QCOMPARE(App::instance()->recentEntries(), QStringList{"IPAGothic - Regular"});
    QVERIFY(m_alerts.isEmpty());
}

void TestFontSelection::repeatChoiceFromMemory()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    // cache is true, so a face built once can come back without a builder call.
    auto w = makeWindow({}, true);
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    QVERIFY(m_toolRuns.load() > 0);
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    QVERIFY(waitForBuild(*w));
    QVERIFY(w->document()->model()->rowCount() > 0);

    // Book again: no builder call, no tool run, the state of a fresh build.
    const int runs = m_toolRuns.load();
    const qsizetype builds = builtCount();
    // The selection made on Bold is row 7, and it is still row 7 once Book comes back.
    w->listPane()->list()->selectRow(7);
    choose(w->picker()->stylePopup(), QStringLiteral("Book"));
    QVERIFY(waitForBuild(*w));
    QCOMPARE(m_toolRuns.load(), runs);
    QCOMPARE(builtCount(), builds);
    QCOMPARE(w->document()->model()->rowCount(), 6253);
    QCOMPARE(label(*w, "LabelGlyphCount")->text(), QStringLiteral("6253 glyphs"));
    QCOMPARE(w->document()->sortMode(), SortMode::GID);
    QCOMPARE(w->listPane()->list()->selectionModel()->selectedRows().value(0).row(), 7);
    // The last GID is one below the 6253 glyphs.
    QCOMPARE(w->document()->record()->GID_LastIndex, qint64(6252));
    QCOMPARE(App::instance()->recentEntries(),
             (QStringList{"DejaVu Sans - Bold", "DejaVu Sans - Book"}));

    // A file changed since is read again.
    QFile file(g_fontDir + "/DejaVuSans.ttf");
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file's modification time is moved 5 seconds ahead, so the remembered Book no longer
    // matches the file.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // Bold first, so that Book is a new choice; its build must run tools again.
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    QVERIFY(waitForBuild(*w));
    const int runsBold = m_toolRuns.load();
    choose(w->picker()->stylePopup(), QStringLiteral("Book"));
    QVERIFY(waitForBuild(*w));
    QVERIFY(m_toolRuns.load() > runsBold);
    QCOMPARE(w->document()->model()->rowCount(), 6253);
}

void TestFontSelection::reloadKeepsPlace_data()
{
    QTest::addColumn<bool>("updateFontMenu"); // else the family search is cleared
    QTest::newRow("Update Font Menu") << true;
    QTest::newRow("family search cleared") << false;
}

// Both ways of listing every family again rebuild the face on show and keep the selected row, the
// scroll position and the glyph on show.
void TestFontSelection::reloadKeepsPlace()
{
    QFETCH(bool, updateFontMenu);
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Bold"));
    auto w = makeWindow({}, true);
    auto *field = w->findChild<QLineEdit *>(QStringLiteral("CocoaControlSearchFamilyName"));
    field->setText(QStringLiteral("sans"));
    QTest::keyClick(field, Qt::Key_Return);
    // The search leaves DejaVu Sans alone in the list.
    QVERIFY(waitForBuild(*w));
    QCOMPARE(rows(w->picker()->familyPopup()), QStringList{"DejaVu Sans"});
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    QVERIFY(waitForBuild(*w));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Row 300 is chosen; the glyph view shows GID 300 because the list is in GID order.
    w->listPane()->list()->selectRow(300);
    const int scroll = w->listPane()->list()->verticalScrollBar()->value();
    // A nonzero scroll needs the shown, exposed window, since the list has a height only then.
    QVERIFY(scroll > 0);
    const auto shownGid = [&w] {
        const GlyphViewInputs in = w->glyphView()->snapshot();
        return in.selected ? in.selected->gid : QString();
    };
    QCOMPARE(shownGid(), QStringLiteral("300"));

    if (updateFontMenu)
        ActionRegistry::instance().action(QStringLiteral("FileUpdateFontMenu"))->trigger();
    else
        field->findChild<QAction *>(QStringLiteral("FamilySearchClear"))->trigger();
    QVERIFY(waitForBuild(*w));
    // Every family is listed, so no search text is left to say otherwise.
    QCOMPARE(field->text(), QString());
    QCOMPARE(w->picker()->familyPopup()->count(), 4);
    QCOMPARE(w->picker()->stylePopup()->currentText(), QStringLiteral("Bold"));
    QCOMPARE(w->listPane()->list()->selectionModel()->selectedRows().value(0).row(), 300);
    QCOMPARE(w->listPane()->list()->verticalScrollBar()->value(), scroll);
    QCOMPARE(shownGid(), QStringLiteral("300"));
}

void TestFontSelection::reloadDoesNotAlertAgain()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    // Only Book's listing command is broken, so Bold builds without an alert.
    auto w = makeWindow([](const FontFace &face) {
        FontRecordPtr r = FontRecordBuilder::makeRecord(face);
        if (face.style == QLatin1String("Book"))
            r->command_afm_mtx.program = QStringLiteral("/nonexistent/tx");
        return r;
    });
    QCOMPARE(m_alerts.size(), 1);

    // Reloads around the face on show: it is built again, and says nothing new.
    ActionRegistry::instance().action(QStringLiteral("FileUpdateFontMenu"))->trigger();
    QVERIFY(waitForBuild(*w));
    // Return in the empty family search lists every family again too.
    QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("CocoaControlSearchFamilyName")), Qt::Key_Return);
    QVERIFY(waitForBuild(*w));
    // The start, Update Font Menu and Return each built Book: three builds, still one alert.
    QCOMPARE(m_built.size(), 3);
    QCOMPARE(m_built.last().style, QStringLiteral("Book"));
    QCOMPARE(m_alerts.size(), 1);

    // Chosen again by the user, it alerts again.
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    QVERIFY(waitForBuild(*w));
    QCOMPARE(m_alerts.size(), 1);
    choose(w->picker()->stylePopup(), QStringLiteral("Book"));
    QVERIFY(waitForBuild(*w));
    // Book picked by the user after Bold alerts again.
    QCOMPARE(m_alerts.size(), 2);
}

void TestFontSelection::fontFileDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Four empty files: three with font suffixes in mixed letter case and one that must be left
    // out.
    for (const char *name : {"upper.TTF", "lower.otf", "Mixed.DFont", "notes.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // An empty path forgets the last folder, so the dialog opens at startFolder, not the working
    // directory.
    FileDialogs::rememberFolderOf(QString());
    std::unique_ptr<QFileDialog> dialog(FontFileSelection::makeFontFileDialog(nullptr));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(FileDialogs::startFolder()).absolutePath());
    QVERIFY(QDir(dialog->directory()).absolutePath() != QDir::currentPath());

    // It starts where the last file dialog ended; every suffix is named once
    // and matches in any letter case.
    FileDialogs::rememberFolderOf(dir.filePath(QStringLiteral("upper.TTF")));
    dialog.reset(FontFileSelection::makeFontFileDialog(nullptr));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    // One filter names each suffix once in lower case, yet upper.TTF and Mixed.DFont are listed.
    QCOMPARE(dialog->nameFilters(), QStringList{"OpenTypeFont (*.otf *.ttf *.ttc *.otc *.dfont)"});
    // The non-native dialog has child widgets that can be found by object name.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
    QVERIFY(list);
    // The dialog's model lists the folder on a thread of its own.
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()), 3, 60000);
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << list->model()->index(i, 0, list->rootIndex()).data().toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{"Mixed.DFont", "lower.otf", "upper.TTF"}));
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // The filter text fits inside the type combo box's width.
    QVERIFY(types->fontMetrics().horizontalAdvance(types->currentText()) < types->width());
    FileDialogs::rememberFolderOf(QString());
}

void TestFontSelection::quitDuringBuildKeepsLastUsed()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    auto w = makeWindow();
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Book"));

    m_gateOpen = false;
    choose(w->picker()->stylePopup(), QStringLiteral("Bold"));
    // The gate is shut, so the Bold build is still pending.
    QVERIFY(w->loader()->isBuilding());
    // While the choice is pending the stored style is empty.
    QVERIFY(Settings::instance().lastUsedStyle().isEmpty());
    // On quit, the face on show, DejaVu Sans Book, is written back as the last used.
    w->storeStateForQuit();
    QCOMPARE(Settings::instance().lastUsedFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Book"));
    m_gateOpen = true;
    QVERIFY(waitForBuild(*w));
    // Once the build is applied, the stored style becomes Bold.
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Bold"));
}

int main(int argc, char *argv[])
{
    // fontconfig reads its configuration once, so the folder is made first.
    QTemporaryDir dir;
    // Without a folder no fixture fonts can be made, so the run ends with 1.
    if (!dir.isValid())
        return 1;
    QProcess make;
    // Builds the font files and fonts.conf in the temporary folder, waiting with no time limit; a
    // non-zero exit ends the run.
    make.start(QStringLiteral(GLYVORA_PYTHON),
               {QStringLiteral(GLYVORA_FIXTURES "/mainwindow/make_fonts.py"), dir.path()});
    if (!make.waitForFinished(-1) || make.exitCode() != 0) {
        qWarning("make_fonts.py failed: %s", make.readAllStandardError().constData());
        return 1;
    }
    g_fontDir = dir.path() + QStringLiteral("/fonts");
    // Points fontconfig at the fixture's configuration before App is made.
    qputenv("FONTCONFIG_FILE", (dir.path() + QStringLiteral("/fonts.conf")).toLocal8Bit());

    // The application object is made by hand, after the fonts exist; windows reach it through
    // App::instance().
    App app(argc, argv);
    TestFontSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontselection.moc"

