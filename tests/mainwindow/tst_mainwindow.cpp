/*
 * Tests the main window as a whole: the minimum-width rule, the controls found by object name,
 * tool tips, the hidden start with the stored zoom, the sidebar and list following the splitter,
 * and what closing stores in Settings. The last two tests watch the glyph view for paint events
 * after a zoom drag or a document change. init resets the preferences before each test, so zoom or
 * geometry stored by one test never carries into the next. The tests that load a table build the
 * window with noBuilds, so a style choice cannot replace the rows they set.
 */
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sidebar.h"
#include "mainwindow/slideshow.h"
#include "widgets/glyphviewwidget.h"

#include "document/fontdocument.h"
#include "settings/settings.h"

#include "settings/preferences.h"
#include "widgets/smallsplitter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void minimumWidth_data();
    void minimumWidth();
    void controlsByName();
    void controlsWithoutTextHaveTips();
    void builtHiddenWithZoomFromPreferences_data();
    void builtHiddenWithZoomFromPreferences();
    void sidebarFollowsSplitter_data();
    void sidebarFollowsSplitter();
    void closeStoresGeometry();
    void closeStoresNormalRectWhenMaximised();
    void zoomSliderZooms();
    void viewRedrawsOnEveryChange_data();
    void viewRedrawsOnEveryChange();
};

void TestMainWindow::init()
{
    // QtTest calls init before every test function, so each test starts from the default zoom of
    // 250 and the default splitter position.
    Preferences::SetDefault();
}

void TestMainWindow::minimumWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    // In these rows the result is left + 10 + 625 when width - left is at least 635, and current
    // otherwise: 329+10+625 = 964; -11+10+625 = 624; 900-329 = 571 falls short, so 777 stays;
    // 953-318 = 635 exactly gives 953; 700+10+625 = 1335.
    QTest::newRow("design layout") << 1000 << 329 << 1000 << 964;
    QTest::newRow("sidebar hidden") << 1000 << -11 << 964 << 624;
    QTest::newRow("room right of the bar below the margin: unchanged") << 900 << 329 << 777 << 777;
    QTest::newRow("room exactly the margin: the width") << 953 << 318 << 964 << 953;
    QTest::newRow("wide window, splitter far right") << 1600 << 700 << 964 << 1335;
}

void TestMainWindow::minimumWidth()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QFETCH(int, current);
    QFETCH(int, expected);
    // The 10 and 625 are the same in every row; only the window width, the splitter's left edge
    // and the current minimum vary.
    QCOMPARE(MainWindow::minimumWidthFor(width, left, 10, 625, current), expected);
}

void TestMainWindow::controlsWithoutTextHaveTips()
{
    // A control that shows only a picture or a track says what it does.
    MainWindow w;
    // QVERIFY2 passes the name as the failure message, so a missing control or an empty tip names
    // the control that failed.
    for (const char *name : {"CanvasButtonSidebar", "CanvasButtonGear", "CanvasListSetting", "Slider1"}) {
        const auto *control = w.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control && !control->toolTip().isEmpty(), name);
    }
    // The magnifier is an action in the search field, not a widget, so it is looked up as a
    // QAction.
    const auto *magnifier = w.findChild<QAction *>(QStringLiteral("SearchGlyphMagnifier"));
    QVERIFY(magnifier && !magnifier->toolTip().isEmpty());
}

void TestMainWindow::controlsByName()
{
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Glyvora"));
    // Comparing pointers proves that the named object is the very one the accessor returns, not a
    // second widget with the same name.
    QVERIFY(w.findChild<SmallSplitter *>(QStringLiteral("SmallSplitter1")) == w.splitter());
    QVERIFY(w.findChild<QTableView *>(QStringLiteral("ListboxGlyph")) == w.listPane()->list());
    QVERIFY(w.findChild<QSlider *>(QStringLiteral("Slider1")) == w.zoomSlider());
    QVERIFY(w.findChild<QComboBox *>(QStringLiteral("PopupMenuFamily")) == w.picker()->familyPopup());
    QVERIFY(w.findChild<QComboBox *>(QStringLiteral("PopupMenuStyle")) == w.picker()->stylePopup());
    QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("TextFieldEatFocus")));
    QVERIFY(w.findChild<QTimer *>(QStringLiteral("SlideshowTimer")) == w.slideshow()->stepTimer());
    QVERIFY(w.findChild<QTimer *>(QStringLiteral("SlideshowWaitTimer")) == w.slideshow()->waitTimer());
    // The slideshow does not step at start; the step timer stays idle until something starts it.
    QVERIFY(!w.slideshow()->stepTimer()->isActive());
    QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("CocoaControlSearchFamilyName")));
    QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("CocoaControlSearchGlyphName")));
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("GlyphViewer")));
    QVERIFY(w.findChild<QAbstractButton *>(QStringLiteral("CanvasListSetting")));
    for (const char *name : {"LabelFamilyCount", "LabelStyleCount", "LabelGlyphCount"})
        QVERIFY2(w.findChild<QLabel *>(QLatin1String(name)), name);

    // The list: 12 columns, 7 shown with the headings as the design writes them.
    const QAbstractItemModel *model = w.listPane()->list()->model();
    QCOMPARE(model->columnCount(), 12);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("GlD"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name/CID"));
    QVERIFY(!w.listPane()->list()->isColumnHidden(6));
    QVERIFY(w.listPane()->list()->isColumnHidden(7));
    QVERIFY(w.listPane()->list()->isColumnHidden(11));
    QCOMPARE(w.listPane()->list()->selectionMode(), QAbstractItemView::SingleSelection);

    // The sidebar and gear buttons stand in a toolbar that cannot be moved away.
    auto *toolbar = w.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    QVERIFY(!toolbar->isMovable());
    QVERIFY(!toolbar->isFloatable());
    // The window is given a size and shown, and the test waits for exposure, so mapTo below reads
    // positions from a finished layout.
    w.setGeometry(50, 50, 1000, 592);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *sidebar = w.findChild<QAbstractButton *>(QStringLiteral("CanvasButtonSidebar"));
    auto *gear = w.findChild<QAbstractButton *>(QStringLiteral("CanvasButtonGear"));
    QVERIFY(sidebar && gear);
    QCOMPARE(sidebar->mapTo(&w, QPoint(0, 0)).x(), 14);
    QCOMPARE(gear->mapTo(&w, QPoint(0, 0)).x(), 45);
    QCOMPARE(sidebar->size(), QSize(32, 27));
    QCOMPARE(sidebar->focusPolicy(), Qt::NoFocus);
    QCOMPARE(sidebar->toolTip(), QStringLiteral("Sidebar"));
    QCOMPARE(gear->toolTip(), QStringLiteral("View Setting"));
}

void TestMainWindow::builtHiddenWithZoomFromPreferences_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("zoom");
    QTest::newRow("400") << qint64(400) << 400;
    QTest::newRow("default 250") << qint64(250) << 250;
    // The slider holds the value in its range; the zoom follows the slider so
    // the two never disagree.
    QTest::newRow("5000") << qint64(5000) << 1000;
}

void TestMainWindow::builtHiddenWithZoomFromPreferences()
{
    QFETCH(qint64, stored);
    QFETCH(int, zoom);
    // The zoom is stored before the window is built, because construction reads it into the
    // slider.
    Settings::instance().setZoom(int(stored));
    MainWindow w;
    QVERIFY(!w.isVisible()); // shown by App::Start, after it is placed
    QCOMPARE(w.zoomSlider()->value(), zoom);
    // The stored zoom is rewritten to the slider's value, so 5000 reads back as 1000.
    QCOMPARE(Settings::instance().zoom(), zoom);
    QCOMPARE(w.zoomSlider()->minimum(), 50);
    QCOMPARE(w.zoomSlider()->maximum(), 1000);
    // 964 is the design layout's minimum from minimumWidth_data: 329 + 10 + 625.
    QCOMPARE(w.minimumWidth(), 964);
    QCOMPARE(w.minimumHeight(), 300);
    QCOMPARE(w.maximumSize(), QSize(32000, 32000));
    QCOMPARE(w.splitter()->leftEdge(), 329);
    QCOMPARE(w.sidebar()->shownPosition(), 329);
}

void TestMainWindow::sidebarFollowsSplitter_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("labelLeft");
    QTest::addColumn<int>("popupWidth");
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<int>("minWidth");
    // Each value is a fixed offset from the position: label at position - 72 (329 → 257, 400 →
    // 328), popups position - 91, list position - 16, minimum width position + 635.
    QTest::newRow("design position") << 329 << 257 << 238 << 313 << 964;
    QTest::newRow("dragged to 400") << 400 << 328 << 309 << 384 << 1035;
}

void TestMainWindow::sidebarFollowsSplitter()
{
    QFETCH(int, position);
    QFETCH(int, labelLeft);
    QFETCH(int, popupWidth);
    QFETCH(int, listWidth);
    QFETCH(int, minWidth);
    MainWindow w;
    w.setGeometry(20, 20, 1200, 700);
    // Laying out the hidden window first gives the splitter and the widgets real sizes before the
    // position is set and measured.
    w.layoutNow();
    w.splitter()->SetPositionHorizontal(position);
    QCOMPARE(w.splitter()->leftEdge(), position);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LabelFamilyCount"))->x(), labelLeft);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LabelStyleCount"))->x(), labelLeft);
    QCOMPARE(w.picker()->familyPopup()->width(), popupWidth);
    QCOMPARE(w.picker()->stylePopup()->width(), popupWidth);
    QCOMPARE(w.listPane()->list()->width(), listWidth);
    QCOMPARE(w.minimumWidth(), minWidth);
    QCOMPARE(w.sidebar()->shownPosition(), position);
    // Shown, nothing moves.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.splitter()->leftEdge(), position);
    QCOMPARE(w.listPane()->list()->width(), listWidth);
}

void TestMainWindow::closeStoresGeometry()
{
    MainWindow w;
    w.setGeometry(130, 90, 1111, 666);
    w.layoutNow();
    w.splitter()->SetPositionHorizontal(410);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.close();
    // The stored rectangle is exactly the one given to setGeometry, and the splitter position is
    // the one set after layout.
    QCOMPARE(Settings::instance().mainWindowRect(), QRect(130, 90, 1111, 666));
    QCOMPARE(Settings::instance().splitterPosition(), 410);
}

void TestMainWindow::closeStoresNormalRectWhenMaximised()
{
    MainWindow w;
    w.setGeometry(60, 40, 1000, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showMaximized();
    // Maximising goes through the window system and may finish later, so QTRY_VERIFY polls until
    // it has.
    QTRY_VERIFY(w.isMaximized());
    w.close();
    // The stored rectangle is the normal one from before maximising, not the maximised frame.
    QCOMPARE(Settings::instance().mainWindowRect(), QRect(60, 40, 1000, 600));
}

namespace {

// A window whose style choices build no record, so the test's own rows stay.
MainWindowServices noBuilds()
{
    MainWindowServices services;
    // Both arguments are ignored; the null record means no build replaces the table a test
    // installs.
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    // Counts each paint event the watched widget receives; returning false lets the event go on,
    // so the widget still paints.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

void TestMainWindow::zoomSliderZooms()
{
    MainWindow w(nullptr, noBuilds());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PaintCounter counter;
    w.glyphView()->installEventFilter(&counter);
    // Dragging the slider as a user does: every value it passes is the zoom,
    // drawn at once and kept for the next start.
    QTest::mousePress(w.zoomSlider(), Qt::LeftButton, {}, QPoint(3, w.zoomSlider()->height() / 2));
    QTest::mouseMove(w.zoomSlider(), QPoint(w.zoomSlider()->width() / 2, w.zoomSlider()->height() / 2));
    QTest::mouseRelease(w.zoomSlider(), Qt::LeftButton, {}, QPoint(w.zoomSlider()->width() / 2, w.zoomSlider()->height() / 2));
    const int value = w.zoomSlider()->value();
    // The value differs from the default 250 that init set, which proves the drag moved the
    // slider.
    QVERIFY(value != 250);
    QCOMPARE(Settings::instance().zoom(), value);
    // The glyph view's snapshot holds the same value, so the view has been told the new zoom.
    QCOMPARE(w.glyphView()->snapshot().useSizeGlyphView, value);
    // Repaints are queued, so the count is polled until a paint arrives.
    QTRY_VERIFY(counter.paints > 0);
}

void TestMainWindow::viewRedrawsOnEveryChange_data()
{
    // Each number picks one case of the switch in viewRedrawsOnEveryChange.
    QTest::addColumn<int>("change");
    QTest::newRow("a view setting") << 0;
    QTest::newRow("a check mark") << 1;
    QTest::newRow("the selected row") << 2;
    QTest::newRow("the rows") << 3;
}

void TestMainWindow::viewRedrawsOnEveryChange()
{
    QFETCH(int, change);
    MainWindow w(nullptr, noBuilds());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The first style choice's build has ended, so it replaces nothing below.
    QTRY_VERIFY(!w.loader()->isBuilding());
    FontDocument *doc = w.document();
    GlyphTable table;
    // Three glyphs with blank fields are enough for a check mark, a selection and a one-row list.
    table.resizeAll(3);
    doc->model()->installTable(std::move(table));
    doc->listAllGlyphs();
    // Pending paints from installing the table are flushed before the counter is attached, so the
    // paints it counts come from the change below.
    QCoreApplication::processEvents();
    PaintCounter counter;
    w.glyphView()->installEventFilter(&counter);
    switch (change) {
    case 0:
        // The flag is flipped from its current value, so the setting changes whatever was stored.
        Settings::instance().setFlag(Settings::Key::FontBBox, !Settings::instance().flag(Settings::Key::FontBBox));
        break;
    case 1:
        // setData must return true; a refused write would change nothing and leave the view with
        // no reason to repaint.
        QVERIFY(doc->model()->setData(doc->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        break;
    case 2:
        // The row is selected through the view, and the document reports it, so the selection
        // reached the document before the paint is awaited.
        w.listPane()->list()->selectRow(2);
        QCOMPARE(doc->selectedRow(), 2);
        break;
    case 3:
        // The list is cut down to the single glyph 2.
        doc->setRows({2});
        break;
    }
    QTRY_VERIFY(counter.paints > 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
