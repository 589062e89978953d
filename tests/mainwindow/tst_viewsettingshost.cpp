#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"
#include "widgets/glyphviewwidget.h"

#include "document/fontdocument.h"
#include "menus/actionregistry.h"
#include "panels/viewsettingspanel.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include "support/offscreenscreens.h"
#include "support/waitforbuild.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A window whose style choices build no record, so the test's own record stays.
MainWindowServices noBuilds()
{
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

QAction *viewSettingItem()
{
    return ActionRegistry::instance().action(QStringLiteral("ViewMenuSetting"));
}

FontRecordConstPtr recordWith(bool vmtx, bool icf, bool embox, bool romn)
{
    auto record = std::make_shared<FontRecord>();
    record->has_vmtx = vmtx;
    record->has_BASE_ICF = icf;
    record->has_BASE_Embox = embox;
    record->has_BASE_romn = romn;
    record->has_BASE = icf || embox || romn;
    return record;
}

// The five controls that need font data, in the order of recordWith's flags
// (the direction box and the rectangle both follow vmtx).
QList<bool> fontControlsEnabled(const ViewSettingsPanel *p)
{
    return {p->findChild<QGroupBox *>(QStringLiteral("GroupBoxDirection"))->isEnabled(),
            p->box(Settings::Key::Rect)->isEnabled(),
            p->box(Settings::Key::ICF)->isEnabled(), p->box(Settings::Key::Embox)->isEnabled(),
            p->box(Settings::Key::BaseAlphabetic)->isEnabled()};
}

} // namespace

class TestViewSettingsHost : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void gearOpensAndCloses();
    void closePictureDiscardsThePanel();
    void enabledPerFont();
    void followsTheWindowAndStaysOpen();
    void reopeningLoadsThePreferences();
    void transparencyKeptAsShownReachesTheView();
};

void TestViewSettingsHost::init()
{
    Preferences::SetDefault();
}

void TestViewSettingsHost::gearOpensAndCloses()
{
    MainWindow w(nullptr, noBuilds());
    w.setGeometry(200, 100, 1000, 560);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *gear = w.findChild<QAbstractButton *>(QStringLiteral("CanvasButtonGear"));
    QVERIFY(gear && viewSettingItem());
    QCOMPARE(viewSettingItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    QVERIFY(!viewSettingItem()->isChecked());

    QTest::mouseClick(gear, Qt::LeftButton);
    QPointer<ViewSettingsPanel> panel = w.panels()->viewSettingsPanel();
    QVERIFY(panel);
    QVERIFY(w.panels()->isOpen(PanelHost::Panel::ViewSettings));
    QVERIFY(viewSettingItem()->isChecked());
    QVERIFY(panel->isWindow());
    QVERIFY(panel->windowFlags() & Qt::FramelessWindowHint);
    // Centred below the gear button.
    const QPoint gearBottom = gear->mapToGlobal(QPoint(gear->width() / 2, gear->height()));
    QVERIFY(qAbs(panel->geometry().center().x() - gearBottom.x()) <= 1);
    QCOMPARE(panel->geometry().top(), gearBottom.y());

    QTest::mouseClick(gear, Qt::LeftButton);
    QVERIFY(!w.panels()->isOpen(PanelHost::Panel::ViewSettings));
    QVERIFY(!w.panels()->viewSettingsPanel());
    QVERIFY(!viewSettingItem()->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());

    // The menu item does the same; closing with nothing open does nothing.
    viewSettingItem()->trigger();
    QVERIFY(w.panels()->isOpen(PanelHost::Panel::ViewSettings));
    QVERIFY(viewSettingItem()->isChecked());
    viewSettingItem()->trigger();
    QVERIFY(!w.panels()->isOpen(PanelHost::Panel::ViewSettings));
    QVERIFY(!viewSettingItem()->isChecked());
    w.panels()->close(PanelHost::Panel::ViewSettings);
    QVERIFY(!viewSettingItem()->isChecked());
}

void TestViewSettingsHost::closePictureDiscardsThePanel()
{
    MainWindow w(nullptr, noBuilds());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    QPointer<ViewSettingsPanel> panel = w.panels()->viewSettingsPanel();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The close runs inside the picture's own release handler.
    QWidget *closeButton = panel->findChild<ViewSettingsCloseButton *>(QStringLiteral("Canvas1"));
    QVERIFY(closeButton);
    QTest::mousePress(closeButton, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(closeButton, Qt::LeftButton, {}, QPoint(10, 110));
    QVERIFY(!w.panels()->viewSettingsPanel());
    QVERIFY(!viewSettingItem()->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());
    // A style change afterwards reaches no panel.
    w.document()->setRecord(recordWith(false, false, false, false));
}

void TestViewSettingsHost::enabledPerFont()
{
    MainWindow w(nullptr, noBuilds());
    QVERIFY(waitForBuild(w));
    w.document()->setRecord(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    QCOMPARE(fontControlsEnabled(w.panels()->viewSettingsPanel()), QList<bool>({true, true, true, true, true}));
    w.panels()->close(PanelHost::Panel::ViewSettings);

    // A font without vmtx and BASE values (as DejaVu Sans).
    w.document()->setRecord(recordWith(false, false, false, false));
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    ViewSettingsPanel *panel = w.panels()->viewSettingsPanel();
    QCOMPARE(fontControlsEnabled(panel), QList<bool>({false, false, false, false, false}));
    QVERIFY(!panel->findChild<QRadioButton *>(QStringLiteral("RadioButtonVertical"))->isEnabled());

    // Another face while it is open: vmtx and two of the BASE values.
    w.document()->setRecord(recordWith(true, true, true, false));
    QCOMPARE(fontControlsEnabled(panel), QList<bool>({true, true, true, true, false}));
    w.document()->setRecord(recordWith(false, false, false, true));
    QCOMPARE(fontControlsEnabled(panel), QList<bool>({false, false, false, false, true}));
    // No face at all: as a new popover without one.
    w.document()->setRecord(nullptr);
    QCOMPARE(fontControlsEnabled(panel), QList<bool>({true, true, true, true, true}));
}

void TestViewSettingsHost::followsTheWindowAndStaysOpen()
{
    MainWindow w(nullptr, noBuilds());
    w.setGeometry(200, 100, 1000, 560);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    ViewSettingsPanel *panel = w.panels()->viewSettingsPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const QPoint before = panel->pos();

    w.move(w.pos() + QPoint(40, 10));
    QTRY_COMPARE(panel->pos(), before + QPoint(40, 10));
    // Kept on screen: a window low on the screen does not push it off the bottom.
    w.move(200, 1000);
    QTRY_COMPARE(panel->geometry().bottom(), 1199);

    // A click on the main window leaves it open.
    QTest::mouseClick(w.glyphView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCoreApplication::processEvents();
    QVERIFY(w.panels()->isOpen(PanelHost::Panel::ViewSettings));
    QCOMPARE(w.panels()->viewSettingsPanel(), panel);
}

void TestViewSettingsHost::reopeningLoadsThePreferences()
{
    MainWindow w(nullptr, noBuilds());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    ViewSettingsPanel *first = w.panels()->viewSettingsPanel();
    first->box(Settings::Key::XHeight)->click();
    QVERIFY(Settings::instance().flag(Settings::Key::XHeight));
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr); // closes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::instance().setFlag(Settings::Key::Outline, true); // changed elsewhere meanwhile
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    ViewSettingsPanel *second = w.panels()->viewSettingsPanel();
    QVERIFY(second);
    QVERIFY(second->box(Settings::Key::XHeight)->isChecked());
    QVERIFY(second->box(Settings::Key::Outline)->isChecked());
}

void TestViewSettingsHost::transparencyKeptAsShownReachesTheView()
{
    // The popover keeps a stored 0.555 as the 0.55 its slider shows, without
    // a redraw; the view's next draw, and a PDF export, use the kept value.
    Settings::instance().setTransparency(0.555);
    MainWindow w;
    QCOMPARE(w.glyphView()->snapshot().prefs.transparencySelectedGlyphShape, 0.555);
    w.panels()->toggle(PanelHost::Panel::ViewSettings, nullptr);
    QCOMPARE(Settings::instance().transparency(), 0.55);
    QCOMPARE(w.glyphView()->snapshot().prefs.transparencySelectedGlyphShape, 0.55);
    w.panels()->close(PanelHost::Panel::ViewSettings);
}

int main(int argc, char **argv)
{
    // A screen tall enough for the popover below the gear, so placement
    // tests see it unclamped.
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", writeOffscreenScreens(dir, {QRect(0, 0, 1600, 1200)}).toUtf8());
    QApplication app(argc, argv);
    TestViewSettingsHost test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_viewsettingshost.moc"
