// The menu keys as a real keyboard types them on X11 (Xvfb, no window
// manager, keys sent with xdotool): the zoom chords, which depend on how the
// layout delivers "+" and "=", and Ctrl+U in both of its meanings, also with
// the glyph search field focused, which keeps Ctrl+U for itself otherwise.

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "menus/actionregistry.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include "support/glyphtables.h"
#include "support/waitforbuild.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Each key goes from xdotool through the X server to the window: on a busy
// machine (or in the sanitizer build) that can take a while, and waiting
// costs nothing once it has arrived.
constexpr int kPatienceMs = 60000;

void press(const QString &keys)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    QVERIFY(p.waitForFinished(kPatienceMs));
    QCOMPARE(p.exitCode(), 0);
}

} // namespace

class TestMenuKeysX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysOfThisDesktopOnce();
    void zoomChords();
    void ctrlU();

private:
    std::unique_ptr<MainWindow> m_window;
    int m_slideshows = 0;
};

void TestMenuKeysX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/support/with-xvfb.sh)");
}

void TestMenuKeysX11::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    Preferences::SetDefault();
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    m_window = std::make_unique<MainWindow>(nullptr, services);
    QVERIFY(waitForBuild(*m_window));
    MainWindow *w = m_window.get();

    // What the slideshow and the list commands bind, reduced to their effect.
    m_slideshows = 0;
    ActionRegistry &r = ActionRegistry::instance();
    r.setHandler(QStringLiteral("WindowMenuSlideshow"), [this] { ++m_slideshows; }, w);
    r.setHandler(QStringLiteral("ListUncheckedAll"), [w] {
        QAbstractItemModel *model = w->document()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            model->setData(model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    }, w);
    auto record = std::make_shared<FontRecord>();
    w->document()->setRecord(record);
    w->document()->model()->installTable(GlyphTables::named(30));
    w->document()->listAllGlyphs();

    w->setGeometry(40, 40, 1000, 600);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kPatienceMs));
    w->listPane()->list()->setFocus();
}

void TestMenuKeysX11::cleanup()
{
    m_window.reset();
    ActionRegistry::destroy();
}

void TestMenuKeysX11::keysOfThisDesktopOnce()
{
    // The standard items take the keys X11 gives them, which differ from
    // the offscreen platform's; none may collide with another item's.
    QHash<QKeySequence, QStringList> owners;
    const QStringList names = ActionRegistry::instance().names();
    for (const QString &name : names) {
        for (const QKeySequence &key : ActionRegistry::instance().action(name)->shortcuts())
            owners[key] << name;
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key().toString() + QLatin1Char(' ') + it.value().join(' ')));
}

void TestMenuKeysX11::zoomChords()
{
    MainWindow *w = m_window.get();
    w->zoomSlider()->setValue(400);
    const QList<std::pair<const char *, int>> chords = {
        {"ctrl+shift+equal", 410}, // how "+" is typed: Zoom In
        {"ctrl+equal", 420},       // Zoom In
        {"ctrl+alt+equal", 520},   // Zoom In More
        {"ctrl+minus", 510},       // Zoom Out
        {"ctrl+shift+minus", 410}, // Zoom Out More
        {"ctrl+KP_Add", 420},      // the keypad plus: Zoom In
        {"ctrl+alt+minus", 320},   // Zoom Out More, as the menu shows it
    };
    for (const auto &[chord, expected] : chords) {
        press(QString::fromLatin1(chord));
        QTRY_COMPARE_WITH_TIMEOUT(Settings::instance().zoom(), expected, kPatienceMs);
        QCOMPARE(w->zoomSlider()->value(), expected);
    }
}

void TestMenuKeysX11::ctrlU()
{
    MainWindow *w = m_window.get();
    QAbstractItemModel *model = w->document()->model();

    // Nothing checked: the slideshow.
    press(QStringLiteral("ctrl+u"));
    QTRY_COMPARE_WITH_TIMEOUT(m_slideshows, 1, kPatienceMs);

    // A checked row: Uncheck All, no slideshow.
    model->setData(model->index(4, 0), Qt::Checked, Qt::CheckStateRole);
    press(QStringLiteral("ctrl+u"));
    QTRY_VERIFY_WITH_TIMEOUT(!w->document()->table().isChecked(4), kPatienceMs);
    QCOMPARE(m_slideshows, 1);

    // With the search field focused the command still runs and the text stays.
    QLineEdit *search = w->listPane()->searchField();
    search->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(search->hasFocus(), kPatienceMs);
    search->setText(QStringLiteral("abc"));
    model->setData(model->index(7, 0), Qt::Checked, Qt::CheckStateRole);
    press(QStringLiteral("ctrl+u"));
    QTRY_VERIFY_WITH_TIMEOUT(!w->document()->table().isChecked(7), kPatienceMs);
    QCOMPARE(search->text(), QStringLiteral("abc"));
    press(QStringLiteral("ctrl+u"));
    QTRY_COMPARE_WITH_TIMEOUT(m_slideshows, 2, kPatienceMs);
    QCOMPARE(search->text(), QStringLiteral("abc"));

    // A field keeps its own editing chords: Ctrl+Z undoes its typing.
    search->clear();
    press(QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(search->text(), QStringLiteral("x"), kPatienceMs);
    press(QStringLiteral("ctrl+z"));
    QTRY_COMPARE_WITH_TIMEOUT(search->text(), QString(), kPatienceMs);
    // The keys came in order: had one of the Ctrl+U that unchecked rows also
    // started a slideshow, it would have been counted by now.
    QCOMPARE(m_slideshows, 2);
}

QTEST_MAIN(TestMenuKeysX11)
#include "tst_menukeys_x11.moc"
