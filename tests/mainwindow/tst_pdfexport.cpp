// File > Export PDF through the main window: the refusal before the dialog,
// the dialog's proposal, the file as poppler reads it, a failed write that
// keeps an earlier file, and the window answering while a large drawing is
// written. Then the build's progress panel over the view, and the sidebar
// state the view's snapshot carries.

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphview/glyphpdf.h"
#include "glyphview/glyphviewsnapshot.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "mainwindow/buildstatuspanel.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/pdfexport.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/glyphtables.h"
#include "support/glyphtesttools.h"
#include "support/pdftools.h"
#include "support/waitforbuild.h"
#include "widgets/filedialogs.h"
#include "widgets/glyphviewwidget.h"
#include "widgets/smallsplitter.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include <atomic>
#include <memory>

using PdfTools::pageSizeOf;
using PdfTools::run;

namespace {

struct Alert
{
    QString message, explanation;
};

// One call of the save dialog.
struct Asked
{
    QString suggested, filter, suffix;
    const FileType *type = nullptr;
};

QString sizeText(const QSizeF &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QAction *exportAction()
{
    return ActionRegistry::instance().action(QStringLiteral("FileExportPDF"));
}

bool waitForExport(const MainWindow &w, int ms = 120000)
{
    QDeadlineTimer deadline(ms);
    while (w.pdfExport()->isExportingPdf()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(1);
    }
    // The finished notice and its alert arrive through the event loop.
    QCoreApplication::processEvents();
    return true;
}

QRgb pixelOf(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// True when some pixel of the image has exactly this colour.
bool holdsColour(const QImage &image, const QColor &colour)
{
    const QRgb want = colour.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelOf(image, x, y) == want)
                return true;
    return false;
}

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noRecordDoesNothing();
    void refusedBeforeTheDialog_data();
    void refusedBeforeTheDialog();
    void cancelledWritesNothing();
    void writtenThroughTheMenu();
    void failureKeepsEarlierFile_data();
    void failureKeepsEarlierFile();
    void answersDuringLargeExport();
    void windowGoneDuringExport();
    void dialogAddsTheExtension();

    void sidebarHiddenInTheSnapshot();
    void progressPanelColours_data();
    void progressPanelColours();
    void progressPanelOverTheView();

private:
    // A window whose style choices build no record; the test puts its own
    // record and table into the document.
    std::unique_ptr<MainWindow> makeWindow(const FontRecordConstPtr &record, GlyphTable table)
    {
        MainWindowServices services;
        services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
        FileDialogs::setChooser([this](QWidget *, const QString &suggested, const FileType &type) {
            m_asked << Asked{suggested, type.dialogFilter(), type.defaultSuffix(), &type};
            return m_answer;
        });
        auto w = std::make_unique<MainWindow>(nullptr, services);
        if (!waitForBuild(*w))
            qWarning("the first build did not end");
        w->document()->setRecord(record);
        w->document()->model()->installTable(std::move(table));
        w->document()->listAllGlyphs();
        return w;
    }

    FontRecordConstPtr m_dejavu;
    FontRecordConstPtr m_noto;
    QList<Alert> m_alerts;
    QList<Asked> m_asked;
    QString m_answer;
};

void TestPdfExport::initTestCase()
{
    m_dejavu = GlyphTestTools::recordOf(GlyphTestTools::dejavuFace());
    QVERIFY(m_dejavu);
    m_noto = GlyphTestTools::recordOf(GlyphTestTools::notoFace0());
    QVERIFY(m_noto);
}

void TestPdfExport::init()
{
    Preferences::SetDefault();
    m_alerts.clear();
    m_asked.clear();
    m_answer.clear();
    AlertSink::install([this](const QString &m, const QString &e) { m_alerts << Alert{m, e}; });
}

void TestPdfExport::cleanup()
{
    FileDialogs::setChooser({});
    AlertSink::install({});
}

void TestPdfExport::noRecordDoesNothing()
{
    auto w = makeWindow(nullptr, GlyphTable());
    QVERIFY(w->pdfExport()->_FileExportPDF_Action());
    QVERIFY(m_asked.isEmpty());
    QVERIFY(m_alerts.isEmpty());
    QVERIFY(!w->pdfExport()->isExportingPdf());
}

void TestPdfExport::refusedBeforeTheDialog_data()
{
    QTest::addColumn<QString>("upm");
    QTest::addColumn<int>("zoom");
    QTest::newRow("units per em 0") << QStringLiteral("0") << 250;
    QTest::newRow("units per em empty") << QString() << 250;
    QTest::newRow("units per em not a number") << QStringLiteral("abc") << 250;
}

void TestPdfExport::refusedBeforeTheDialog()
{
    QFETCH(QString, upm);
    QFETCH(int, zoom);
    auto record = std::make_shared<FontRecord>(*m_dejavu);
    record->RealUPM = upm;
    auto w = makeWindow(record, GlyphTables::named(10));
    Settings::instance().setZoom(zoom);
    QTemporaryDir dir;
    m_answer = dir.filePath(QStringLiteral("x.pdf"));

    exportAction()->trigger();
    QCoreApplication::processEvents();
    // One alert, no dialog, nothing written, nothing running.
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, QStringLiteral("The PDF could not be exported."));
    QVERIFY(!m_alerts.first().explanation.isEmpty());
    QVERIFY(m_asked.isEmpty());
    QVERIFY(!w->pdfExport()->isExportingPdf());
    QVERIFY(filesIn(dir.path()).isEmpty());
    QVERIFY(exportAction()->isEnabled());
}

void TestPdfExport::cancelledWritesNothing()
{
    auto w = makeWindow(m_dejavu, GlyphTables::named(10));
    m_answer.clear();
    QVERIFY(!w->pdfExport()->_FileExportPDF_Action());
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(!w->pdfExport()->isExportingPdf());
    QVERIFY(m_alerts.isEmpty());
}

void TestPdfExport::writtenThroughTheMenu()
{
    const int glyphs = m_dejavu->TotalGlyphs.toInt();
    QVERIFY(glyphs > 100);
    auto w = makeWindow(m_dejavu, GlyphTables::named(glyphs, {36, 37}));
    w->document()->setSelectedRow(43);
    QTemporaryDir dir;
    // An earlier file of that name is replaced.
    m_answer = dir.filePath(QStringLiteral("x.pdf"));
    {
        QFile old(m_answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }

    QVERIFY(exportAction()->isEnabled());
    QCOMPARE(exportAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction()->trigger();
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.first().suggested, QStringLiteral("DejaVuSans_00043"));
    QCOMPARE(m_asked.first().filter, QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(m_asked.first().suffix, QStringLiteral("pdf"));
    QCOMPARE(m_asked.first().type, &FileTypes::PDF());
    QVERIFY(waitForExport(*w));
    QVERIFY(m_alerts.isEmpty());
    QVERIFY(exportAction()->isEnabled());

    // The page of the record's box plus two and a half em, as pdfinfo reads it.
    const std::optional<QSizeF> page = pdfPageSize(glyphViewRecordOf(*m_dejavu), 250);
    QVERIFY(page);
    QCOMPARE(pageSizeOf(m_answer), sizeText(*page));
    const QString text = run(QStringLiteral("pdftotext"), {m_answer, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("DejaVuSans")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("GID: 43")), qPrintable(text));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("x.pdf")});
}

void TestPdfExport::failureKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("target");   // relative to a fresh folder
    QTest::addColumn<bool>("earlier");     // an earlier file stands there
    QTest::addColumn<bool>("sizeLimit");   // the process may not write more than 2 KB to a file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << QStringLiteral("missing/x.pdf") << false << false
                                    << QStringLiteral("No such file or directory");
    // Root ignores a read-only folder; a file size limit holds for everyone.
    QTest::newRow("write fails midway") << QStringLiteral("x.pdf") << true << true << QStringLiteral("File too large");
}

void TestPdfExport::failureKeepsEarlierFile()
{
    QFETCH(QString, target);
    QFETCH(bool, earlier);
    QFETCH(bool, sizeLimit);
    QFETCH(QString, reason);
    auto w = makeWindow(m_dejavu, GlyphTables::named(50));
    w->document()->setSelectedRow(36);
    QTemporaryDir dir;
    m_answer = dir.filePath(target);
    if (earlier) {
        QFile old(m_answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    const QStringList before = filesIn(dir.path());

    rlimit saved{};
    if (sizeLimit) {
        // Past the limit a write fails with "File too large" instead of the signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    exportAction()->trigger();
    const bool ended = waitForExport(*w);
    if (sizeLimit)
        setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(ended);

    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, Localized::The_file_could_not_be_saved());
    // The file and the system's reason follow the program's words.
    QCOMPARE(m_alerts.first().explanation,
             Localized::Please_check_the_permissions_You_may_not_have_write_permission() + QStringLiteral("\n\n")
                 + m_answer + QStringLiteral(": ") + reason);
    QCOMPARE(filesIn(dir.path()), before);
    if (earlier) {
        QFile old(m_answer);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier"));
    }
    QVERIFY(exportAction()->isEnabled());
}

void TestPdfExport::answersDuringLargeExport()
{
    // Noto Sans CJK JP with 5,000 glyphs checked across the face and every
    // overlay on: a drawing that takes a good while to write.
    QList<int> checked;
    for (int i = 0; i < 5000; ++i)
        checked.append(1 + i * 13);
    auto w = makeWindow(m_noto, GlyphTables::named(65535, checked));
    for (Settings::Key key : {Settings::Key::CapHeight, Settings::Key::XHeight, Settings::Key::Advance,
                              Settings::Key::ICF, Settings::Key::Embox, Settings::Key::BaseAlphabetic})
        Settings::instance().setFlag(key, true);
    w->document()->setSelectedRow(20000);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The screen's own drawing of those glyphs is done before the export starts.
    QElapsedTimer clock;
    clock.start();
    w->glyphView()->repaint();
    const qint64 screenDraw = clock.elapsed();
    QCoreApplication::processEvents();
    QTemporaryDir dir;
    m_answer = dir.filePath(QStringLiteral("large.pdf"));

    clock.restart();
    QVERIFY(w->pdfExport()->_FileExportPDF_Action());
    const qint64 handler = clock.elapsed();
    QVERIFY(w->pdfExport()->isExportingPdf());
    QVERIFY(!(ActionRegistry::instance().updateStates(), exportAction()->isEnabled()));
    // A second export waits for the first: no dialog, nothing started.
    QVERIFY(w->pdfExport()->_FileExportPDF_Action());
    QCOMPARE(m_asked.size(), 1);

    // The interface thread keeps answering while the file is written: timers
    // tick, then the list takes a new selection.
    int ticks = 0;
    qint64 longestGap = 0;
    qint64 last = clock.elapsed();
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    timer.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 10 || !w->pdfExport()->isExportingPdf(), 30000);
    QVERIFY2(w->pdfExport()->isExportingPdf(), "the export ended before the window was tried");
    const qint64 gapWhileWriting = longestGap;
    w->listPane()->list()->selectRow(5);
    QCOMPARE(w->document()->selectedRow(), 5);
    QVERIFY(waitForExport(*w));
    timer.stop();
    qInfo("screen draw %lld ms; export handler %lld ms; export %lld ms; longest gap between 5 ms ticks "
          "while only the export ran: %lld ms",
          screenDraw, handler, clock.elapsed(), gapWhileWriting);

    QVERIFY(m_alerts.isEmpty());
    QCOMPARE(pageSizeOf(m_answer), QStringLiteral("6430 x 5356"));
    // The page shows the drawing as it was when the command was chosen.
    const QString text = run(QStringLiteral("pdftotext"), {m_answer, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("GID: 20000")), qPrintable(text.left(400)));
    ActionRegistry::instance().updateStates();
    QVERIFY(exportAction()->isEnabled());
}

void TestPdfExport::windowGoneDuringExport()
{
    // The window goes while its export is written: the file is still whole,
    // nothing is left beside it, and the shared menu item is usable again.
    auto w = makeWindow(m_noto, GlyphTables::named(65535, {100, 200, 300}));
    w->document()->setSelectedRow(20000);
    QTemporaryDir dir;
    m_answer = dir.filePath(QStringLiteral("x.pdf"));
    ActionRegistry::instance().updateStates();
    exportAction()->trigger();
    QVERIFY(w->pdfExport()->isExportingPdf());
    QVERIFY(!(ActionRegistry::instance().updateStates(), exportAction()->isEnabled()));
    w.reset();
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("x.pdf")});
    QCOMPARE(pageSizeOf(m_answer), QStringLiteral("6430 x 5356"));
    QVERIFY(m_alerts.isEmpty());
}

void TestPdfExport::dialogAddsTheExtension()
{
    // The program's own dialog: a name typed without an extension gets ".pdf",
    // in the folder the dialogs start in.
    QTemporaryDir dir;
    FileDialogs::rememberFolderOf(dir.filePath(QStringLiteral("earlier.pdf")));
    QString chosen;
    QString proposed;
    QTimer::singleShot(0, [&proposed] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            proposed = name->text();
            name->setText(QStringLiteral("x"));
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    chosen = FileDialogs::getSaveFileName(nullptr, QStringLiteral("Font_00007"), FileTypes::PDF());
    FileDialogs::rememberFolderOf(QString());
    QCOMPARE(proposed, QStringLiteral("Font_00007"));
    QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("x.pdf"));
    QCOMPARE(QFileInfo(chosen).absolutePath(), QFileInfo(dir.path()).canonicalFilePath());
}

void TestPdfExport::sidebarHiddenInTheSnapshot()
{
    // The information block moves when the sidebar is hidden: the view is
    // told it with its inputs and keeps it in the snapshot, for the screen
    // and the PDF alike. The sidebar hides and shows by its command, which
    // says so.
    auto w = makeWindow(m_dejavu, GlyphTables::named(10));
    w->resize(1000, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!w->glyphView()->snapshot().sidebarHidden);
    QAction *sidebar = ActionRegistry::instance().action(QStringLiteral("ViewMenuSidebar"));
    QVERIFY(sidebar);
    sidebar->trigger();
    QVERIFY(w->splitter()->leftEdge() < 0);
    QVERIFY(w->glyphView()->snapshot().sidebarHidden);
    sidebar->trigger();
    QVERIFY(w->splitter()->leftEdge() >= 0);
    QVERIFY(!w->glyphView()->snapshot().sidebarHidden);
}

void TestPdfExport::progressPanelColours_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("light") << 0;
    QTest::newRow("dark") << 1;
    QTest::newRow("blue") << 2;
}

void TestPdfExport::progressPanelColours()
{
    QFETCH(int, mode);
    QWidget view;
    view.resize(700, 500);
    BuildStatusPanel panel(&view);
    panel.setColorMode(mode);
    panel.setText(QStringLiteral("Reading glyph names and boxes"));
    panel.showProgress(1, 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(panel.isVisible());
    // Centred over the view.
    QCOMPARE(panel.geometry().center().x(), QRect(QPoint(0, 0), view.size()).center().x());
    QVERIFY(qAbs(panel.geometry().center().y() - view.height() / 2) <= 1);

    const BuildStatusPanel::Colours c = BuildStatusPanel::coloursFor(mode);
    const QImage image = panel.grab().toImage();
    // The panel's ground inside its border, its border, its text and its bar.
    QCOMPARE(pixelOf(image, image.width() / 2, 5), c.panel.rgb() & 0xFFFFFF);
    QCOMPARE(pixelOf(image, image.width() / 2, 0), c.border.rgb() & 0xFFFFFF);
    auto *label = panel.findChild<QLabel *>(QStringLiteral("LabelBuildStatus"));
    auto *bar = panel.findChild<QProgressBar *>(QStringLiteral("BuildProgress"));
    QVERIFY(label && bar);
    QVERIFY(holdsColour(label->grab().toImage(), c.text));
    const QImage barImage = bar->grab().toImage();
    const int mid = barImage.height() / 2;
    QCOMPARE(pixelOf(barImage, barImage.width() / 4, mid), c.bar.rgb() & 0xFFFFFF);
    QCOMPARE(pixelOf(barImage, barImage.width() * 3 / 4, mid), c.groove.rgb() & 0xFFFFFF);

    // Neither text nor bar: no panel.
    panel.setText(QString());
    QVERIFY(panel.isVisible());
    panel.hideProgress();
    QVERIFY(!panel.isVisible());
}

void TestPdfExport::progressPanelOverTheView()
{
    // A build whose record waits at a gate: the window shows its progress.
    Settings::instance().setColorMode(0);
    static std::atomic<bool> gate;
    gate = false;
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) {
        while (!gate.load())
            QThread::msleep(2);
        return FontRecordPtr();
    };
    MainWindow w(nullptr, services);
    // Opened whatever happens below, so the worker never waits for ever.
    const auto openGate = qScopeGuard([] { gate = true; });
    w.resize(1000, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.loader()->isBuilding());
    QTRY_COMPARE(w.loader()->buildStatusText(), QStringLiteral("Reading the font"));

    // One panel over the view, holding both the text and the bar.
    const QList<BuildStatusPanel *> panels = w.findChildren<BuildStatusPanel *>();
    QCOMPARE(panels.size(), 1);
    BuildStatusPanel *panel = panels.first();
    QCOMPARE(panel->parentWidget(), w.glyphView());
    QVERIFY(panel->isVisible());
    QCOMPARE(w.findChildren<QLabel *>(QStringLiteral("LabelBuildStatus")).size(), 1);
    QCOMPARE(w.findChildren<QProgressBar *>(QStringLiteral("BuildProgress")).size(), 1);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LabelBuildStatus"))->parentWidget(), panel);
    QCOMPARE(w.findChild<QProgressBar *>(QStringLiteral("BuildProgress"))->parentWidget(), panel);
    QVERIFY(w.findChild<QProgressBar *>(QStringLiteral("BuildProgress"))->isVisible());
    const QRect view(QPoint(0, 0), w.glyphView()->size());
    QVERIFY(qAbs(panel->geometry().center().x() - view.center().x()) <= 1);
    QVERIFY(qAbs(panel->geometry().center().y() - view.center().y()) <= 1);
    QCOMPARE(panel->colorMode(), 0);

    // It follows the view's colour mode and its size.
    Settings::instance().setColorMode(1);
    QCOMPARE(panel->colorMode(), 1);
    w.resize(1200, 700);
    QCoreApplication::processEvents();
    const QRect bigger(QPoint(0, 0), w.glyphView()->size());
    QVERIFY(qAbs(panel->geometry().center().x() - bigger.center().x()) <= 1);
    QVERIFY(qAbs(panel->geometry().center().y() - bigger.center().y()) <= 1);

    gate = true;
    QVERIFY(waitForBuild(w));
    QVERIFY(!panel->isVisible());
    Settings::instance().setColorMode(2);
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
