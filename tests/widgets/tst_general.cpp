/*
 * Tests the General helpers with test hooks in place of real dialogs and launchers. init installs
 * alert hooks that record a "front" event and then a snapshot of each message box. cleanup puts
 * back the hooks that init replaced, and since init also clears both lists, each test starts with
 * empty records. The alert tests check how the box is set up, and that alerts raised through
 * AlertSink arrive on the interface thread, including alerts raised from a worker thread. The icon
 * and file-manager tests cover an empty path, a deleted file, a font on disk and the fallback to
 * opening the folder.
 */
#include "helpers/alertsink.h"
#include "widgets/general.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// One message box as the show hook saw it, plus the thread the hook ran on, so the test can check
// it after the alert call has returned.
struct Shown
{
    QString text, informative;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format;
    Qt::WindowModality modality;
    QWidget *parent;
    QThread *thread;
};

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void alertIsOneButtonCaution();
    void alertForAWindowIsModalToIt();
    void coreAlertsReachTheBox();
    void icon_data();
    void icon();
    void showInFileManager();

private:
    QStringList m_events;
    QList<Shown> m_shown;
    // Hooks that were in place before init; cleanup restores them so these recording hooks do not
    // outlive the test.
    General::AlertHooks m_previous;
};

void TestGeneral::init()
{
    m_events.clear();
    m_shown.clear();
    // The first hook logs "front" and the second logs "shown", so m_events records their order,
    // which alertIsOneButtonCaution checks.
    m_previous = General::setAlertHooks(
        {[this] { m_events.append(QStringLiteral("front")); },
         [this](QMessageBox &box) {
             m_events.append(QStringLiteral("shown"));
             // Every property is copied while the hook runs, so no test keeps a reference to the
             // box itself.
             m_shown.append({box.text(), box.informativeText(), box.icon(), box.standardButtons(),
                             box.textFormat(), box.windowModality(), box.parentWidget(), QThread::currentThread()});
         }});
}

void TestGeneral::cleanup()
{
    General::setAlertHooks(m_previous);
}

void TestGeneral::alertIsOneButtonCaution()
{
    // The text holds markup, yet the box is expected in PlainText, so the tags are shown as
    // written rather than rendered.
    General::ShowAlertModalOK(QStringLiteral("This font is <b>not</b> supported."), QStringLiteral("error 01"));
    QCOMPARE(m_events, (QStringList{"front", "shown"}));
    const Shown &s = m_shown.at(0);
    QCOMPARE(s.text, QStringLiteral("This font is <b>not</b> supported."));
    QCOMPARE(s.informative, QStringLiteral("error 01"));
    QCOMPARE(s.icon, QMessageBox::Warning);
    QCOMPARE(s.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(s.format, Qt::PlainText);
    // With no parent the alert blocks the whole application; alertForAWindowIsModalToIt checks
    // that a parent window narrows this to WindowModal.
    QCOMPARE(s.modality, Qt::ApplicationModal);
    QCOMPARE(s.parent, nullptr);
}

void TestGeneral::alertForAWindowIsModalToIt()
{
    QWidget window;
    General::ShowAlertModalOK(QStringLiteral("m"), QString(), &window);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].modality, Qt::WindowModal);
    QCOMPARE(m_shown[0].parent, &window);
}

void TestGeneral::coreAlertsReachTheBox()
{
    // Passing nullptr returns the sink that was installed before; it is restored at the end so
    // General's sink does not carry into other tests.
    const AlertSink::Sink before = AlertSink::install(nullptr);
    General::installAlertSink();

    AlertSink::show(QStringLiteral("RegEx Error: "), QStringLiteral("missing closing parenthesis"));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("RegEx Error: "));
    QCOMPARE(m_shown[0].informative, QStringLiteral("missing closing parenthesis"));

    // From a worker the alert is queued to the interface thread; the worker
    // does not wait for it.
    QThread *worker = QThread::create([] { AlertSink::show(QStringLiteral("from a worker")); });
    worker->start();
    // A worker that waited for the alert would never end: the interface thread waits here.
    QVERIFY(worker->wait(60000));
    delete worker;
    // Right after the worker ends, the queued alert has not been shown, because no events have
    // been processed yet; QTRY_COMPARE spins the event loop until it arrives.
    QCOMPARE(m_shown.size(), 1);
    QTRY_COMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown[1].text, QStringLiteral("from a worker"));
    // The recorded thread shows that the hook ran on the application's main thread and not on the
    // worker.
    QCOMPARE(m_shown[1].thread, qApp->thread());

    AlertSink::install(before);
}

void TestGeneral::icon_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("expectIcon");
    QTest::newRow("no file given") << QString() << false;
    QTest::newRow("deleted file") << QStringLiteral("deleted") << false;
    // This row expects a font file at that fixed system path.
    QTest::newRow("DejaVu Sans") << QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") << true;
}

void TestGeneral::icon()
{
    QFETCH(QString, path);
    QFETCH(bool, expectIcon);
    QTemporaryDir dir;
    // The "deleted" marker becomes a path inside a real directory whose file was created and then
    // removed.
    if (path == QLatin1String("deleted")) {
        path = dir.path() + QStringLiteral("/gone.ttf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::remove(path));
    }
    const QIcon icon = General::GetIcon(path, 32);
    QCOMPARE(icon.isNull(), !expectIcon);
    if (expectIcon) {
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(sizes.contains(QSize(32, 32)), qPrintable(QDebug::toString(sizes)));
        // An icon asked for at 32 must also offer 64x64, twice the requested size.
        QVERIFY2(sizes.contains(QSize(64, 64)), qPrintable(QDebug::toString(sizes)));
    }
}

void TestGeneral::showInFileManager()
{
    QStringList shown;
    QList<QUrl> opened;
    bool fileManagerAnswers = true;
    // The first callback gets the URIs and a failure callback, which it calls when
    // fileManagerAnswers is false; the second records each folder opened as a fallback.
    const General::FileManagerLauncher previous = General::setFileManagerLauncher(
        {[&](const QStringList &uris, std::function<void()> onFailure) {
             shown.append(uris);
             if (!fileManagerAnswers)
                 onFailure();
         },
         [&](const QUrl &folder) { opened.append(folder); }});

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/My Font #1 明朝.ttf");
    General::ShowInFinder(path); // missing: nothing happens
    General::ShowInFinder(QString());
    // Neither a missing file nor an empty path reaches either callback.
    QVERIFY(shown.isEmpty());
    QVERIFY(opened.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    General::ShowInFinder(path);
    // Blank becomes %20 and '#' becomes %23; each of the two CJK characters becomes three UTF-8
    // bytes, each byte percent-encoded.
    const QString expectedUri = QStringLiteral("file://") + dir.path()
        + QStringLiteral("/My%20Font%20%231%20%E6%98%8E%E6%9C%9D.ttf");
    QCOMPARE(shown, QStringList{expectedUri});
    QVERIFY(opened.isEmpty());

    // No file manager on the bus: its folder opens instead.
    fileManagerAnswers = false;
    General::ShowInFinder(path);
    // After onFailure, the folder holding the file is opened instead, as a local-file URL.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});

    General::setFileManagerLauncher(previous);
}

QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
