/*
 * Tests AlertQuit::SaveOrAlertQuit: a failed settings save shows one warning and ends the
 * application's event loop with kExitSettingsNotSaved, while a successful save shows nothing and
 * writes glyvora.pref. init swaps General's alert hooks for ones that record each message box's
 * texts, icon and buttons and count bring-to-front calls, and cleanup restores the hooks it
 * replaced.
 */
#include "settings/preferences.h"
#include "widgets/alertquit.h"
#include "widgets/general.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What the show hook read from one message box, compared field by field after the save.
struct Shown
{
    QString text, informative;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

} // namespace

class TestAlertQuit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedSaveAlertsThenEnds();
    void successfulSaveSaysNothing();

private:
    QList<Shown> m_shown;
    int m_broughtToFront = 0;
    General::AlertHooks m_previous;
};

void TestAlertQuit::init()
{
    m_shown.clear();
    m_broughtToFront = 0;
    // setAlertHooks hands back the hooks in place before, kept so cleanup can put them back for
    // the next test.
    m_previous = General::setAlertHooks({[this] { ++m_broughtToFront; },
                                         [this](QMessageBox &box) {
                                             m_shown.append({box.text(), box.informativeText(), box.icon(),
                                                             box.standardButtons()});
                                         }});
}

void TestAlertQuit::cleanup()
{
    General::setAlertHooks(m_previous);
}

void TestAlertQuit::failedSaveAlertsThenEnds()
{
    QTemporaryDir root;
    QStringList recent;
    Preferences::ReadServices services;
    services.configRoot = root.path();
    services.modifiers = [] { return Qt::KeyboardModifiers(); };
    // Read with configRoot set to the temporary folder makes the later save aim at
    // root/glyvora/glyvora.pref, away from the real settings.
    Preferences::Read(recent, services);
    // Tests run as root: a file where our folder belongs makes the save fail.
    QFile blocker(root.path() + QStringLiteral("/glyvora"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    bool saved = true;
    // Queued with a zero delay so that the save runs inside the loop that exec starts; the failing
    // save ends that loop, and exec returns its exit code.
    QTimer::singleShot(0, this, [&] { saved = AlertQuit::SaveOrAlertQuit(recent); });
    const int exitCode = QApplication::exec();

    QVERIFY(!saved);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("Could not save settings."));
    QCOMPARE(m_shown[0].informative, root.path() + QStringLiteral("/glyvora/glyvora.pref: Not a directory"));
    QCOMPARE(m_shown[0].icon, QMessageBox::Warning);
    QCOMPARE(m_shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // This last alert does not pull the program to the front first.
    QCOMPARE(m_broughtToFront, 0);
    // The settings were lost: the program does not end as a success.
    QCOMPARE(exitCode, AlertQuit::kExitSettingsNotSaved);
    QVERIFY(exitCode != 0);
}

void TestAlertQuit::successfulSaveSaysNothing()
{
    QTemporaryDir root;
    QStringList recent{"A - a"};
    Preferences::ReadServices services;
    services.configRoot = root.path();
    services.modifiers = [] { return Qt::KeyboardModifiers(); };
    Preferences::Read(recent, services);
    // A save that succeeds returns true directly, with no event loop running.
    QVERIFY(AlertQuit::SaveOrAlertQuit(recent));
    QVERIFY(m_shown.isEmpty());
    QVERIFY(QFile::exists(root.path() + QStringLiteral("/glyvora/glyvora.pref")));
}

QTEST_MAIN(TestAlertQuit)
#include "tst_alertquit.moc"
