// File > Open Recent and font files opened from disk (Select Font File,
// Update Font Menu), over a fontconfig folder of our own: the fonts of
// tst_fontselection plus DejaVu Sans renamed "Foo & Bar" and "A - B" (style
// "Regular"). "Fixture Sans" and "Late Sans" wait outside the folder, with
// the small collection and suitcase fonts. The record builder counts its
// calls and makes no tool run.

#include "app/app.h"
#include "document/fontdocument.h"
#include "helpers/alertsink.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontfileselection.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/mainwindow.h"
#include "menus/actionregistry.h"
#include "platform/fontregistration.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/waitforbuild.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace {

// Copies `source` to a path given as bytes, which may be no valid UTF-8 and
// so cannot go through QFile.
bool copyToRawName(const QString &source, const QByteArray &rawPath)
{
    // The whole source is read into memory first; if it cannot be opened, false is returned before
    // anything is created at `rawPath`.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    // O_TRUNC means an existing file at `rawPath` is overwritten. The mode 0644 is still narrowed
    // by the process umask.
    const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // Success needs one write call to take every byte; a short write counts as failure.
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == ssize_t(data.size());
    // The descriptor is closed even after a failed write. The result is true only when both the
    // write and the close succeeded.
    return ::close(fd) == 0 && written;
}

// Root of the temporary tree, set once in main before the App is made; every path helper below
// builds on it.
QString g_root;

// The folder of installed fonts. Tests rename, copy and remove files in it, so its contents change
// during the run.
QString fontDir() { return g_root + QStringLiteral("/fonts"); }
// Made in main; it holds "Fixture Sans.ttf", moved out of the fonts folder, and copies that tests
// make.
QString outside(const QString &name) { return g_root + QStringLiteral("/outside/") + name; }
// Filled by the second fixture script in main with the small collection and suitcase fonts.
QString suitcase(const QString &name) { return g_root + QStringLiteral("/suitcase/") + name; }

// One captured alert. The sink that init installs appends one per alert to m_alerts, so tests can
// count alerts and compare both texts.
struct Alert
{
    QString message, explanation;
};

// Null when the registry has no "FileOpenRecent" action or that action carries no menu.
QMenu *recentMenu()
{
    QAction *item = ActionRegistry::instance().action(QStringLiteral("FileOpenRecent"));
    return item ? item->menu() : nullptr;
}

// What the submenu shows when it opens.
QList<QAction *> openRecent()
{
    QMenu *menu = recentMenu();
    if (!menu)
        return {};
    // Emits the signal by name, as if the menu were about to pop up, so the submenu fills itself
    // from the current recent list before its actions are read.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    return menu->actions();
}

// Matches on data(), not on text(), because the text doubles any "&". Each call reopens the menu,
// so the actions are the ones from the latest list; returns null when no item matches.
QAction *recentItem(const QString &entry)
{
    for (QAction *item : openRecent()) {
        if (!item->isSeparator() && item->data().toString() == entry)
            return item;
    }
    return nullptr;
}

// Item texts in popup order; tests use it to check whether a family is offered.
QStringList rows(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// QtTest runs the slots in declaration order, with init before each and cleanup after each. Later
// tests depend on fonts that earlier ones activated.
class TestRecent : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileMenuItems();
    void submenuFollowsList();
    void clearMenu();
    void reopen_data();
    void reopen();
    void notInFontMenu_data();
    void notInFontMenu();
    void reopenRemovedFile();
    void updateFontMenuDuringBuild();

    // These activate files for the rest of the process: they come last.
    void activateFontFile_data();
    void activateFontFile();
    void selectFontFiles();
    void selectionWithoutFiles();
    void selectionThatActivatesNothing_data();
    void selectionThatActivatesNothing();
    void unreadableName_data();
    void unreadableName();
    void unreadableFolderName();
    void activatedSurviveReinitialize();
    void updateFontMenuSeesNewFont();

private:
    // The chooser stands in for the file dialog; tests pass a lambda that returns paths. Each
    // window shares the App singleton, the settings and the alert sink.
    std::unique_ptr<MainWindow> makeWindow(std::function<QStringList(QWidget *)> chooser = {})
    {
        MainWindowServices services;
        // The face is recorded under the lock before the gate is checked, so a held build already
        // shows in m_built.
        services.buildRecord = [this](const FontFace &face, FontRecordBuilder::BuildAlert *) {
            {
                QMutexLocker lock(&m_builtLock);
                m_built << face;
            }
            // Held at the gate until the test opens it.
            while (!m_gateOpen.load())
                QThread::msleep(2);
            // A record without glyph runs: the choice completes at once.
            auto r = std::make_shared<FontRecord>();
            // Face and path are copied from the request, so a test can read back through m_built
            // which face and file were asked for.
            r->NSFont = face;
            r->file = face.filePath;
            r->isSupportedFont = false;
            r->buildStatus = FontBuildStatus::TableUnreadable;
            r->buildStep = FontBuildStep::OS2;
            return FontRecordPtr(r);
        };
        // With the cache off, each face that is loaded calls buildRecord again, which keeps the
        // counts in m_built exact.
        services.useBuildCache = false;
        services.shell = App::instance();
        services.chooseFontFiles = std::move(chooser);
        // The unique_ptr owns the window, which has no parent, and destroys it when the test
        // returns.
        auto w = std::make_unique<MainWindow>(nullptr, services);
        // A build that never ends only warns here; the test goes on and its own checks fail.
        if (!waitForBuild(*w))
            qWarning("the first build did not end");
        return w;
    }
    // The recent list lives in the App singleton, not in the window, so it outlasts each window;
    // init clears it.
    static QStringList recentList() { return App::instance()->recentEntries(); }
    static void setRecentList(const QStringList &entries) { App::instance()->setRecentEntries(entries); }

    // Filled from the builder's worker threads; read once the builds are over.
    QMutex m_builtLock;
    // Faces in the order their builds started. The first is the build a new window makes, so a
    // fresh window leaves size 1.
    QList<FontFace> m_built;
    // True lets each build return at once. updateFontMenuDuringBuild sets it false to hold a build
    // on its worker while the test acts.
    std::atomic<bool> m_gateOpen = true;
    // Filled by the alert sink and cleared in init, so each test sees only its own alerts.
    QList<Alert> m_alerts;
};

// Resets shared state. The last used face, DejaVu Sans Book, is what each new window loads first,
// so its first build is that face.
void TestRecent::init()
{
    Preferences::SetDefault();
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    setRecentList({});
    App::instance()->setStarting(false);
    m_built.clear();
    m_gateOpen = true;
    m_alerts.clear();
    // Alerts are captured instead of shown, so no dialog blocks the test.
    AlertSink::install([this](const QString &m, const QString &e) { m_alerts << Alert{m, e}; });
}

void TestRecent::cleanup()
{
    // Removes the sink, so the lambda holding `this` is not left installed.
    AlertSink::install({});
}

void TestRecent::fileMenuItems()
{
    auto w = makeWindow();
    // value(0) gives the first registered menu, taken to be File, or null if there is none.
    QMenu *file = ActionRegistry::instance().menus().value(0);
    QVERIFY(file);
    QStringList names;
    // Only the first six items are checked; separators are compared by their object names too.
    for (QAction *item : file->actions().mid(0, 6))
        names << item->objectName();
    QCOMPARE(names, (QStringList{"FileOpenRecent", "UntitledSeparator", "FileSelectFontFile", "UntitledSeparator9",
                                 "FileUpdateFontMenu", "UntitledSeparator6"}));
    QVERIFY(recentMenu());
    QCOMPARE(recentMenu()->title(), QStringLiteral("Open Recent"));
    QAction *select = ActionRegistry::instance().action(QStringLiteral("FileSelectFontFile"));
    QCOMPARE(select->text(), QStringLiteral("Select Font File..."));
    QCOMPARE(select->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    QAction *update = ActionRegistry::instance().action(QStringLiteral("FileUpdateFontMenu"));
    QCOMPARE(update->text(), QStringLiteral("Update Font Menu"));
    QCOMPARE(update->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
}

void TestRecent::submenuFollowsList()
{
    auto w = makeWindow();
    // After the first build the list holds only the face on show: opening the window added it.
    QCOMPARE(recentList(), QStringList{"DejaVu Sans - Book"});

    // Newest first; an "&" shows as itself, the entry travels in data().
    setRecentList(QStringList{"Foo & Bar - Regular", "DejaVu Sans - Book"});
    QList<QAction *> items = openRecent();
    // Two entries, a separator and "Clear Menu". The list keeps its newest entry last, and the
    // menu shows that entry at the top.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0)->text(), QStringLiteral("DejaVu Sans - Book"));
    // The doubled "&" makes the menu show a literal ampersand instead of a mnemonic; iconText and
    // data() keep the single one.
    QCOMPARE(items.at(1)->text(), QStringLiteral("Foo && Bar - Regular"));
    QCOMPARE(items.at(1)->data().toString(), QStringLiteral("Foo & Bar - Regular"));
    QCOMPARE(items.at(1)->iconText(), QStringLiteral("Foo & Bar - Regular"));
    QVERIFY(items.at(2)->isSeparator());
    QCOMPARE(items.at(3)->text(), QStringLiteral("Clear Menu"));
    QVERIFY(items.at(3)->isEnabled());

    // Built anew each time it opens: 21 entries, 21 items.
    QStringList many;
    for (int i = 1; i <= 21; ++i)
        many << QStringLiteral("F%1 - Regular").arg(i);
    setRecentList(many);
    items = openRecent();
    // 21 entries plus separator plus "Clear Menu" is 23, with no entry dropped. Item 0 is the last
    // entry, F21, and item 20 is the first, F1.
    QCOMPARE(items.size(), 23);
    QCOMPARE(items.first()->data().toString(), QStringLiteral("F21 - Regular"));
    QCOMPARE(items.at(20)->data().toString(), QStringLiteral("F1 - Regular"));

    // Nothing listed: one plain "Clear Menu" that does nothing.
    setRecentList({});
    items = openRecent();
    // An empty list gives no separator, only the disabled "Clear Menu".
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->text(), QStringLiteral("Clear Menu"));
    QVERIFY(!items.first()->isEnabled());
}

void TestRecent::clearMenu()
{
    auto w = makeWindow();
    setRecentList(QStringList{"DejaVu Serif - Book", "DejaVu Sans - Book"});
    const QList<QAction *> items = openRecent();
    QCOMPARE(items.size(), 4);
    // The last item is "Clear Menu".
    items.last()->trigger();
    QVERIFY(recentList().isEmpty());
    QCOMPARE(openRecent().size(), 1);
    // Clearing loads nothing: only the window's first build is counted.
    QCOMPARE(m_built.size(), 1);
}

// listAfter is the list after the reopen. The face actually loaded moves to the end, for example
// {Bold, Book} becomes {Book, Bold} when Bold is reopened.
void TestRecent::reopen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("listAfter");

    QTest::newRow("another style") << "DejaVu Sans - Bold" << "DejaVu Sans" << "Bold"
                                   << QStringList{"DejaVu Sans - Book", "DejaVu Sans - Bold"};
    QTest::newRow("the face on show loads again") << "DejaVu Sans - Book" << "DejaVu Sans" << "Book"
                                                  << QStringList{"DejaVu Sans - Bold", "DejaVu Sans - Book"};
    QTest::newRow("ampersand") << "Foo & Bar - Regular" << "Foo & Bar" << "Regular"
                               << QStringList{"DejaVu Sans - Bold", "DejaVu Sans - Book", "Foo & Bar - Regular"};
    // Expected to give family "A - B" and style "Regular": the family keeps its own " - ".
    QTest::newRow("separator in the family name")
        << "A - B - Regular" << "A - B" << "Regular"
        << QStringList{"DejaVu Sans - Bold", "DejaVu Sans - Book", "A - B - Regular"};
    // Oblique is missing, so the first style, Book, loads. Book moves to the end and the Oblique
    // entry stays where it was.
    QTest::newRow("style gone: the first style")
        << "DejaVu Sans - Oblique" << "DejaVu Sans" << "Book"
        << QStringList{"DejaVu Sans - Bold", "DejaVu Sans - Oblique", "DejaVu Sans - Book"};
}

void TestRecent::reopen()
{
    QFETCH(QString, entry);
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(QStringList, listAfter);

    auto w = makeWindow();
    QCOMPARE(m_built.size(), 1);
    QStringList before{"DejaVu Sans - Bold", "DejaVu Sans - Book"};
    // An absent entry goes between Bold and Book, for example {Bold, Foo & Bar - Regular, Book}.
    if (!before.contains(entry))
        before.insert(1, entry);
    setRecentList(before);

    QAction *item = recentItem(entry);
    QVERIFY2(item, qPrintable(entry));
    // Triggering the item starts the face change; waitForBuild then waits for the build it
    // started.
    item->trigger();
    QVERIFY(waitForBuild(*w));

    // One style change, one build, for that face.
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(m_built.last().family, family);
    QCOMPARE(m_built.last().style, style);
    QCOMPARE(w->picker()->familyPopup()->currentText(), family);
    QCOMPARE(w->picker()->stylePopup()->currentText(), style);
    QCOMPARE(recentList(), listAfter);
    QVERIFY(m_alerts.isEmpty());
}

// "A - Regular" matches no family, although "A" is the start of "A - B". Searching "Sans" leaves
// DejaVu Serif out of the popup even though it is installed.
void TestRecent::notInFontMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("search");

    QTest::newRow("family not installed") << "Nope - Bold" << "";
    QTest::newRow("no style part") << "DejaVu Sans" << "";
    QTest::newRow("part of a family name") << "A - Regular" << "";
    QTest::newRow("search narrowed the pop-up") << "DejaVu Serif - Book" << "Sans";
}

void TestRecent::notInFontMenu()
{
    QFETCH(QString, entry);
    QFETCH(QString, search);

    auto w = makeWindow();
    if (!search.isEmpty()) {
        // Narrowing the family popup can start a build, which is awaited before the baseline is
        // taken.
        w->picker()->findFamilyName(search);
        QVERIFY(waitForBuild(*w));
    }
    // The baseline is taken after the search, so only the effect of the trigger is measured.
    const qsizetype built = m_built.size();
    const QString familyBefore = w->picker()->familyPopup()->currentText();
    const QString styleBefore = w->picker()->stylePopup()->currentText();
    const QStringList before{entry, "DejaVu Sans - Book"};
    setRecentList(before);

    QAction *item = recentItem(entry);
    QVERIFY(item);
    item->trigger();
    QVERIFY(waitForBuild(*w));

    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, QStringLiteral("“%1” was not in the font menu.").arg(entry));
    QCOMPARE(m_alerts.first().explanation,
             QStringLiteral("If this font is activated normally, please select menu [File> Update Font Menu]."));
    // A failed reopen builds nothing, leaves the list as it was and keeps both popups on their
    // previous face.
    QCOMPARE(m_built.size(), built);
    QCOMPARE(recentList(), before);
    QCOMPARE(w->picker()->familyPopup()->currentText(), familyBefore);
    QCOMPARE(w->picker()->stylePopup()->currentText(), styleBefore);
}

void TestRecent::reopenRemovedFile()
{
    auto w = makeWindow();
    setRecentList(QStringList{"DejaVu Serif - Book", "DejaVu Sans - Book"});
    const QString path = fontDir() + QStringLiteral("/DejaVuSerif.ttf");
    // The file is hidden only while the trigger runs. The test relies on the lookup happening
    // before trigger() returns, because the file is renamed back before the build is awaited.
    QVERIFY(QFile::rename(path, path + QStringLiteral(".gone")));
    recentItem(QStringLiteral("DejaVu Serif - Book"))->trigger();
    QVERIFY(QFile::rename(path + QStringLiteral(".gone"), path));

    // Listed but gone: nothing loads, nothing of the previous face stays.
    QVERIFY(waitForBuild(*w));
    // The builder is never called for a missing file, and the document is left with no record.
    QCOMPARE(m_built.size(), 1);
    QVERIFY(!w->document()->record());
    QCOMPARE(w->loader()->buildStatusText(), QStringLiteral("The font file was not found."));
    QVERIFY(m_alerts.isEmpty());
    QCOMPARE(recentList(), (QStringList{"DejaVu Serif - Book", "DejaVu Sans - Book"}));
}

void TestRecent::updateFontMenuDuringBuild()
{
    auto w = makeWindow();
    // With the gate closed, the Bold build stays on its worker, so the loader still reports a
    // build in progress.
    m_gateOpen = false;
    // Setting the index starts the style change, as a user's choice would.
    w->picker()->stylePopup()->setCurrentIndex(w->picker()->stylePopup()->findText(QStringLiteral("Bold")));
    QVERIFY(w->loader()->isBuilding());

    // The rebuild comes back to the face being built, not to the first style.
    QVERIFY(w->picker()->_FileUpdateFontMenu_Action());
    m_gateOpen = true;
    QVERIFY(waitForBuild(*w));
    QCOMPARE(w->picker()->familyPopup()->currentText(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(w->picker()->stylePopup()->currentText(), QStringLiteral("Bold"));
    QCOMPARE(m_built.last().style, QStringLiteral("Bold"));
    // The settings and the newest recent entry both record Bold, the face that was being built.
    QCOMPARE(Settings::instance().lastUsedStyle(), QStringLiteral("Bold"));
    QCOMPARE(recentList().last(), QStringLiteral("DejaVu Sans - Bold"));
}

void TestRecent::activateFontFile_data()
{
    // The path column holds a key that the test turns into a real file; the empty key stays an
    // empty path.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("activated");

    QTest::newRow("collection, upper-case .OTC") << "otc" << true;
    QTest::newRow("suitcase .dfont") << "dfont" << true;
    QTest::newRow("another extension") << "woff" << false;
    QTest::newRow("text file named .ttf") << "text" << false;
    QTest::newRow("truncated font") << "truncated" << false;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("folder named .ttf") << "folder" << false;
    QTest::newRow("name not in UTF-8") << "latin1" << false;
}

void TestRecent::activateFontFile()
{
    QFETCH(QString, path);
    QFETCH(bool, activated);

    const QString dir = g_root + QStringLiteral("/bad");
    QDir().mkpath(dir);
    QByteArray raw;
    // Every key except "missing" and the empty one creates something on disk under "bad" or
    // "outside".
    if (path == QLatin1String("otc")) {
        path = outside(QStringLiteral("Two Copy.OTC"));
        // A collection copied under an upper-case .OTC extension, outside the fonts folder.
        QVERIFY(QFile::copy(suitcase(QStringLiteral("two.ttc")), path));
    } else if (path == QLatin1String("dfont")) {
        path = outside(QStringLiteral("two.dfont"));
        QVERIFY(QFile::copy(suitcase(QStringLiteral("two.dfont")), path));
    } else if (path == QLatin1String("woff")) {
        path = dir + QStringLiteral("/one.woff");
        // Real TrueType content under a .woff name, so the refusal rests on the extension alone.
        QVERIFY(QFile::copy(suitcase(QStringLiteral("FixTTCOne-Regular.ttf")), path));
    } else if (path == QLatin1String("text")) {
        path = dir + QStringLiteral("/text.ttf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // QFile flushes and closes when it leaves this scope, before activation runs.
        file.write("This is no font.\n");
    } else if (path == QLatin1String("truncated")) {
        path = dir + QStringLiteral("/trunc.ttf");
        QFile source(fontDir() + QStringLiteral("/DejaVuSans.ttf"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the first 2000 bytes of DejaVu Sans are copied, which gives a cut-short font.
        file.write(source.read(2000));
    } else if (path == QLatin1String("missing")) {
        path = dir + QStringLiteral("/none.ttf");
    } else if (path == QLatin1String("folder")) {
        path = dir + QStringLiteral("/folder.ttf");
        // A folder, not a file, carries the .ttf name.
        QVERIFY(QDir().mkpath(path));
    } else if (path == QLatin1String("latin1")) {
        // A name the interface cannot spell: what it reads back names no file.
        QFile source(suitcase(QStringLiteral("FixTTCOne-Regular.ttf")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The byte on its own is not valid UTF-8, so the name must be written through ::open.
        raw = QFile::encodeName(dir) + QByteArray("/caf\xe9.ttf");
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray data = source.readAll();
        QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
        ::close(fd);
        // The decoded text is what a dialog would hand back for the raw name.
        path = QFile::decodeName(raw);
    }

    const QStringList before = FontRegistration::registeredFiles();
    // On success, one file is added to the registered list; a refusal adds none.
    const bool result = FontFileSelection::activateFontFile(path);
    if (!raw.isEmpty())
        ::unlink(raw.constData()); // the temporary folder's clean-up cannot name it
    QCOMPARE(result, activated);
    QCOMPARE(FontRegistration::registeredFiles().size(), before.size() + (activated ? 1 : 0));
    if (activated)
        QVERIFY(!FontFileSelection::activateFontFile(path)); // a second time: refused
}

void TestRecent::selectFontFiles()
{
    // Fixture Sans lies outside the fonts folder since main, so only activation can make it
    // appear.
    const QString fixtureSans = outside(QStringLiteral("Fixture Sans.ttf"));
    const QString copy = outside(QStringLiteral("Copy.TTF"));
    QVERIFY(QFile::copy(suitcase(QStringLiteral("FixTTCOne-Regular.ttf")), copy));
    int asked = 0;
    auto w = makeWindow([&](QWidget *) {
        ++asked;
        return QStringList{fixtureSans, copy};
    });
    // Found by object name; the activation arms this timer instead of rebuilding at once.
    auto *rebuild = w->findChild<QTimer *>(QStringLiteral("ActivationRebuildTimer"));
    QVERIFY(rebuild);
    QVERIFY(!rows(w->picker()->familyPopup()).contains(QStringLiteral("Fixture Sans")));
    QCOMPARE(m_built.size(), 1);

    // Through the menu item, as the user would.
    ActionRegistry::instance().action(QStringLiteral("FileSelectFontFile"))->trigger();
    QCOMPARE(asked, 1);
    // Triggering the menu item arms the timer and returns; the rebuild happens after the timer
    // fires.
    QVERIFY(rebuild->isActive());
    QVERIFY(rebuild->interval() == 1000);
    // The timer's second, then fontconfig's rescan: a minute on a busy machine at most.
    QTRY_VERIFY_WITH_TIMEOUT(rows(w->picker()->familyPopup()).contains(QStringLiteral("Fixture Sans")), 60000);
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("FixTTC One")));
    QVERIFY(waitForBuild(*w));
    // One rebuild, back to the face on show, and none to come: nothing queued
    // or timed is left that would start another.
    QCoreApplication::processEvents();
    QVERIFY(!rebuild->isActive() && !w->loader()->isBuilding());
    // One build beyond the first, back to the face on show, DejaVu Sans Book.
    QCOMPARE(m_built.size(), 2);
    QCOMPARE(m_built.last().family, QStringLiteral("DejaVu Sans"));
    QCOMPARE(m_built.last().style, QStringLiteral("Book"));
    QCOMPARE(w->picker()->familyPopup()->currentText(), QStringLiteral("DejaVu Sans"));
    QVERIFY(m_alerts.isEmpty());

    // The same files again: refused without a word, no rebuild.
    QVERIFY(w->fontFiles()->_FileSelectFontFile_Action());
    QCoreApplication::processEvents();
    QVERIFY(!rebuild->isActive() && !w->loader()->isBuilding());
    QCOMPARE(m_built.size(), 2);
    QVERIFY(m_alerts.isEmpty());

    // The new family can be chosen like any other.
    w->picker()->familyPopup()->setCurrentIndex(w->picker()->familyPopup()->findText(QStringLiteral("Fixture Sans")));
    QVERIFY(waitForBuild(*w));
    // Compared with the canonical path, since that is the path the builder is handed.
    QCOMPARE(m_built.last().filePath, QFileInfo(fixtureSans).canonicalFilePath());
}

void TestRecent::selectionWithoutFiles()
{
    QStringList chosen;
    // `chosen` is read when the dialog runs, so each loop pass changes what the chooser returns.
    auto w = makeWindow([&chosen](QWidget *) {
        // Removed between the dialog and the activation.
        if (chosen == QStringList{"removed"}) {
            const QString path = outside(QStringLiteral("removed.ttf"));
            QFile::copy(suitcase(QStringLiteral("FixTTCTwo-Regular.ttf")), path);
            QFile::remove(path);
            return QStringList{path};
        }
        return chosen;
    });
    auto *rebuild = w->findChild<QTimer *>(QStringLiteral("ActivationRebuildTimer"));
    for (const QStringList &files : {QStringList{}, QStringList{outside(QStringLiteral("none.ttf"))},
                                     QStringList{"removed"}}) {
        chosen = files;
        // Each case returns false, arms no timer and shows no alert. The cases are an empty choice
        // (a cancelled dialog), a path that never existed, and a file deleted before activation.
        QVERIFY(!w->fontFiles()->_FileSelectFontFile_Action());
        QVERIFY(!rebuild->isActive());
    }
    QCOMPARE(m_built.size(), 1);
    QVERIFY(m_alerts.isEmpty());
}

void TestRecent::selectionThatActivatesNothing_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("text file") << QStringList{"notes.ttf"};
    QTest::newRow("empty file") << QStringList{"empty.ttf"};
    QTest::newRow("first 20,000 bytes of an .otf") << QStringList{"cut.otf"};
    // Two failures give one alert that names both files.
    QTest::newRow("two at once: one alert") << QStringList{"notes.ttf", "empty.ttf"};
}

void TestRecent::selectionThatActivatesNothing()
{
    QFETCH(QStringList, names);
    // The data tag names a subfolder, so rows do not share files.
    const QString dir = g_root + QStringLiteral("/nofont/") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(dir));
    QStringList paths;
    for (const QString &name : std::as_const(names)) {
        const QString path = dir + u'/' + name;
        QFile file(path);
        // "empty.ttf" is opened and nothing is written, so it stays at zero bytes.
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (name == QLatin1String("notes.ttf")) {
            file.write("These are notes, not a font.\n");
        } else if (name == QLatin1String("cut.otf")) {
            // A system font is needed for the cut .otf row; without it the row is skipped.
            QFile otf(QStringLiteral("/usr/share/fonts/opentype/urw-base35/C059-Roman.otf"));
            if (!otf.open(QIODevice::ReadOnly))
                QSKIP("fonts-urw-base35 is not installed");
            file.write(otf.read(20000));
        }
        paths << path;
    }
    auto w = makeWindow([&paths](QWidget *) { return paths; });
    auto *rebuild = w->findChild<QTimer *>(QStringLiteral("ActivationRebuildTimer"));
    const QStringList before = FontRegistration::registeredFiles();

    // Returns true (handled) yet registers nothing and arms no timer.
    QVERIFY(w->fontFiles()->_FileSelectFontFile_Action());
    QCOMPARE(FontRegistration::registeredFiles(), before);
    QVERIFY(!rebuild->isActive());
    QCOMPARE(m_alerts.size(), 1);
    QStringList quoted;
    for (const QString &name : std::as_const(names))
        quoted << QStringLiteral("“%1”").arg(name);
    // With two files the message reads "“notes.ttf”, “empty.ttf” could not be activated.", and the
    // explanation ends with each full path on its own line.
    QCOMPARE(m_alerts.first().message, quoted.join(QStringLiteral(", ")) + QStringLiteral(" could not be activated."));
    QCOMPARE(m_alerts.first().explanation,
             QStringLiteral("Only whole TrueType and OpenType font files can be activated; a file that is empty, cut "
                            "short or of another kind cannot.\n\n")
                 + paths.join(u'\n'));
}

void TestRecent::unreadableName_data()
{
    // Beside "caf<FF>.ttf" (FixTTC One), whose name is no UTF-8, may lie
    // "caf\uFFFD.ttf" (FixTTC Two): the text the dialog gives for the first.
    QTest::addColumn<bool>("badByte");
    // badByte places FixTTC One at the raw name; replacement places FixTTC Two at the name the
    // dialog gives.
    QTest::addColumn<bool>("replacement");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    const QString ownName = QStringLiteral(
        "The file name is not valid UTF-8, so the file cannot be told apart from others whose names look the same. "
        "Rename the file, then select it again.");
    QTest::newRow("bad byte alone") << true << false
                                    << QStringLiteral("The name of “caf\uFFFD.ttf” cannot be read.") << ownName;
    // The name chosen is valid: the alert speaks of the other file.
    QTest::newRow("bad byte beside a real U+FFFD")
        << true << true << QStringLiteral("“caf\uFFFD.ttf” cannot be told apart from another file.")
        << QStringLiteral("Another file in this folder has a name that cannot be read (it is not valid UTF-8) and "
                          "looks the same, so the file chosen cannot be told apart from it. Rename the other file, "
                          "then select this one again.");
    // Only the valid name exists, so activation succeeds with no alert; the text columns go
    // unused.
    QTest::newRow("a real U+FFFD alone: the file itself") << false << true << QString() << QString();
}

void TestRecent::unreadableFolderName()
{
    // The font lies in "fold<FF>", which the dialog gives as "fold\uFFFD".
    const QString dir = g_root + QStringLiteral("/unreadable-folder");
    QVERIFY(QDir().mkpath(dir));
    // The folder name ends in a byte that is not valid UTF-8, so it is made through ::mkdir rather
    // than QDir.
    const QByteArray rawFolder = QFile::encodeName(dir) + QByteArray("/fold\xff");
    QCOMPARE(::mkdir(rawFolder.constData(), 0755), 0);
    const QByteArray rawFile = rawFolder + QByteArray("/font.ttf");
    QVERIFY(copyToRawName(suitcase(QStringLiteral("FixTTCOne-Regular.ttf")), rawFile));
    // The text form a dialog returns for the raw path; it names no folder on disk.
    const QString chosen = dir + QStringLiteral("/fold\uFFFD/font.ttf");

    auto w = makeWindow([&chosen](QWidget *) { return QStringList{chosen}; });
    const QStringList before = FontRegistration::registeredFiles();
    // Called before the raw entries are removed; removing them before any check means a failing
    // QVERIFY, which returns at once, cannot leave them behind.
    const bool handled = w->fontFiles()->_FileSelectFontFile_Action();
    // The temporary folder's clean-up cannot name them.
    ::unlink(rawFile.constData());
    ::rmdir(rawFolder.constData());
    QVERIFY(handled);
    // Nothing is registered, and the single alert ends with the chosen path.
    QCOMPARE(FontRegistration::registeredFiles(), before);
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, QStringLiteral("“font.ttf” cannot be told apart from another file."));
    QCOMPARE(m_alerts.first().explanation,
             QStringLiteral("The name of a folder on the way to the file is not valid UTF-8, or looks the same as "
                            "another folder's name that is not, so the file cannot be found for certain. Rename "
                            "that folder, then select the file again.\n\n")
                 + chosen);
}

void TestRecent::unreadableName()
{
    QFETCH(bool, badByte);
    QFETCH(bool, replacement);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    const QString dir = g_root + QStringLiteral("/unreadable/") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(dir));
    // The raw name ends in a byte that is not valid UTF-8. The QCOMPARE below confirms that
    // decoding turns it into U+FFFD, so both files share one text name.
    const QByteArray raw = QFile::encodeName(dir) + QByteArray("/caf\xff.ttf");
    const QString chosen = dir + QStringLiteral("/caf\uFFFD.ttf");
    QCOMPARE(QFile::decodeName(raw), chosen);
    if (badByte)
        QVERIFY(copyToRawName(suitcase(QStringLiteral("FixTTCOne-Regular.ttf")), raw));
    if (replacement)
        QVERIFY(QFile::copy(suitcase(QStringLiteral("FixTTCTwo-Regular.ttf")), chosen));

    auto w = makeWindow([&chosen](QWidget *) { return QStringList{chosen}; });
    const QStringList before = FontRegistration::registeredFiles();
    const bool handled = w->fontFiles()->_FileSelectFontFile_Action();
    // Removed before the checks, so a failing check cannot leave it behind.
    if (badByte)
        ::unlink(raw.constData()); // the temporary folder's clean-up cannot name it
    QVERIFY(handled);
    if (!badByte) {
        // Without the bad byte, the one real file is registered under its canonical path with no
        // alert.
        QCOMPARE(FontRegistration::registeredFiles(), before + QStringList{QFileInfo(chosen).canonicalFilePath()});
        QVERIFY(m_alerts.isEmpty());
        return;
    }
    // Neither file is activated: the text cannot tell which one was chosen.
    QCOMPARE(FontRegistration::registeredFiles(), before);
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().message, message);
    QCOMPARE(m_alerts.first().explanation, explanation + QStringLiteral("\n\n") + chosen);
}

void TestRecent::activatedSurviveReinitialize()
{
    auto w = makeWindow();
    // Fixture Sans is present only because selectFontFiles activated it earlier in the run, and
    // FixTTC Two only because of the last row of unreadableName.
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("Fixture Sans")));
    // A rebuilt configuration starts without application fonts.
    // Qt's font database hands its application fonts back to fontconfig
    // when it fills itself anew after an addition: let it do so first, so
    // that only our own reassertion can bring them back.
    QFontDatabase::families();
    // FcInitReinitialize reloads the configuration from FONTCONFIG_FILE and returns true on
    // success.
    QVERIFY(FcInitReinitialize());
    // The popup is refilled after the reload; both activated families must still be offered.
    w->picker()->MakeFontFamilyMenu();
    QVERIFY(waitForBuild(*w));
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("Fixture Sans")));
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("FixTTC Two")));
}

void TestRecent::updateFontMenuSeesNewFont()
{
    auto w = makeWindow();
    QCOMPARE(m_built.size(), 1);
    QVERIFY(!rows(w->picker()->familyPopup()).contains(QStringLiteral("Late Sans")));

    // Copied in with a folder time fontconfig's own check takes for one it
    // has seen, as for a font installed in the second of its last check.
    QVERIFY(QFile::copy(g_root + QStringLiteral("/late/Late Sans.ttf"), fontDir() + QStringLiteral("/Late Sans.ttf")));
    // Sets the folder's access and modification times 100 seconds back.
    const timeval times[2] = {{time(nullptr) - 100, 0}, {time(nullptr) - 100, 0}};
    QCOMPARE(::utimes(QFile::encodeName(fontDir()).constData(), times), 0);
    // fontconfig reports its configuration as current, so the plain rebuild below does not see
    // Late Sans.
    QVERIFY(FcConfigUptoDate(nullptr));
    w->picker()->MakeFontFamilyMenu();
    QVERIFY(waitForBuild(*w));
    QVERIFY(!rows(w->picker()->familyPopup()).contains(QStringLiteral("Late Sans")));
    const qsizetype built = m_built.size();

    // Refreshes the actions' enabled states before the menu item is triggered.
    ActionRegistry::instance().updateStates();
    ActionRegistry::instance().action(QStringLiteral("FileUpdateFontMenu"))->trigger();
    // Checked before any wait: the trigger refills the popup before it returns.
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("Late Sans")));
    QVERIFY(rows(w->picker()->familyPopup()).contains(QStringLiteral("Fixture Sans")));
    QVERIFY(waitForBuild(*w));
    // One more build, back to the face on show.
    QCOMPARE(m_built.size(), built + 1);
    QCOMPARE(m_built.last().family, QStringLiteral("DejaVu Sans"));
    QCOMPARE(m_built.last().style, QStringLiteral("Book"));
}

int main(int argc, char *argv[])
{
    // fontconfig reads its configuration once, so the folder is made first.
    QTemporaryDir dir;
    // Without a temporary folder no fonts can be made, so the run ends before any test.
    if (!dir.isValid())
        return 1;
    g_root = dir.path();
    // Runs a Python fixture script and waits with no timeout. A crash or a nonzero exit prints its
    // stderr and fails the run.
    const auto run = [](const QString &script, const QStringList &args) {
        QProcess make;
        make.start(QStringLiteral(GLYVORA_PYTHON), QStringList{script} + args);
        if (!make.waitForFinished(-1) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
            qWarning("%s failed: %s", qPrintable(script), make.readAllStandardError().constData());
            return false;
        }
        return true;
    };
    // The first script fills the fonts folder under the root, including the renamed families and
    // the two extra fonts; the second fills "suitcase".
    if (!run(QStringLiteral(GLYVORA_FIXTURES "/mainwindow/make_fonts.py"),
             {g_root, "Foo & Bar=Regular", "A - B=Regular", "Fixture Sans", "Late Sans"})
        || !run(QStringLiteral(GLYVORA_FIXTURES "/make_suitcase_fonts.py"), {g_root + "/suitcase"}))
        return 1;
    QDir().mkpath(g_root + "/outside");
    QDir().mkpath(g_root + "/late");
    // Both fonts are moved out before fontconfig first reads the folder, so neither is installed
    // at start.
    if (!QFile::rename(fontDir() + "/Fixture Sans.ttf", outside("Fixture Sans.ttf"))
        || !QFile::rename(fontDir() + "/Late Sans.ttf", g_root + "/late/Late Sans.ttf"))
        return 1;
    // Must be set before the App is made, so that fontconfig reads the generated fonts.conf.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(g_root + QStringLiteral("/fonts.conf")));

    App app(argc, argv);
    TestRecent test;
    // qExec runs the slots in declaration order and returns the number of failed tests as the exit
    // code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recent.moc"
