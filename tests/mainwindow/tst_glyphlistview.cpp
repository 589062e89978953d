// The glyph list as the user sees and handles it: the colours its delegate
// and header paint (read back from images of the widgets, light and dark),
// the Ctrl-click that clears the selection, and Home, End and the page keys.

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistinput.h"
#include "mainwindow/glyphlistpane.h"
#include "support/glyphtables.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

// Opaque highlight colour used in every palette group; pixel checks compare against it with the
// alpha byte masked off.
constexpr QRgb kHighlight = 0xFF00C000;

// A fixed light or dark palette, so the sampled colours do not depend on the platform theme.
QPalette testPalette(bool dark)
{
    QPalette p;
    const QColor window = dark ? QColor(0x32, 0x32, 0x32) : QColor(0xEF, 0xEF, 0xEF);
    const QColor base = dark ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xFD, 0xFD, 0xFD);
    const QColor text = dark ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x10, 0x10, 0x10);
    // All three groups get the same colours, so focus and window activation do not change what is
    // painted.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor::fromRgb(kHighlight));
    }
    return p;
}

// A document with a table of the given size, its pane, and a GlyphListInput on the pane's list.
// The input reads `held` and `slideshow` through lambdas, so each test controls the key state and
// the slideshow mode it sees.
struct List
{
    FontDocument document;
    GlyphListPane pane{&document};
    QTableView &view = *pane.list();
    // The modifiers the input treats as held, independent of the modifiers carried by the mouse
    // event.
    Qt::KeyboardModifiers held;
    bool slideshow = false;
    // Declared last because its initialiser uses the view, the document and the two fields above.
    GlyphListInput input{&view, &document, [this] { return held; }, [this] { return slideshow; }};

    explicit List(int rows)
    {
        document.model()->installTable(GlyphTables::boxed(rows));
        // Only a non-empty table is listed; List(0) leaves the list with no rows.
        if (rows > 0)
            document.listAllGlyphs();
        pane.resize(314, 401);
        pane.show();
    }

    QPoint cell(int row, int column = 1) const
    {
        // Centre of a cell in viewport coordinates. Column 1 is the default because column 0 holds
        // the check box.
        return view.visualRect(view.model()->index(row, column)).center();
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Set for the click's duration because GlyphListInput reads modifiers from the callback,
        // not the event (see ctrlDragSelectsNothing).
        held = modifiers;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell(row));
        held = {};
    }

    int listSelection() const
    {
        const auto rows = view.selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Paints the whole viewport anew into an image.
    QImage image() const { return view.viewport()->grab().toImage(); }
    // What the screen shows of the list now: the window's backing store, in
    // which only what was repainted changed (grab() would paint it all anew).
    QImage shown() const
    {
        const QImage window = pane.screen()->grabWindow(pane.winId()).toImage();
        return window.copy(QRect(view.viewport()->mapTo(&pane, QPoint(0, 0)), view.viewport()->size()));
    }
    // A pixel near the top left of a cell, where no text is drawn.
    QRgb at(const QImage &image, int row, int column) const
    {
        // The pixel lies 2 in from the column's left and 3 down from the row's top. Rows are 15
        // pixels high, the height the pane test checks, so row 4 is sampled at y = 63. Rows past
        // the table can be sampled too. Alpha is masked so the result compares with plain RGB
        // values.
        const int x = view.columnViewportPosition(column) + 2;
        const int y = row * 15 + 3;
        return image.pixel(x, y) & 0xFFFFFF;
    }
    // The right edge of a column, in the middle of a row.
    QRgb rightEdge(const QImage &image, int row, int column) const
    {
        // This is the column's last pixel column, at y = row * 15 + 7, the middle of a row; row 1
        // is sampled at y = 22.
        const int x = view.columnViewportPosition(column) + view.columnWidth(column) - 1;
        return image.pixel(x, row * 15 + 7) & 0xFFFFFF;
    }
};

} // namespace

class TestGlyphListView : public QObject
{
    Q_OBJECT

private slots:
    void cellColours_data();
    void cellColours();
    void toggledRowsTintWhole_data();
    void toggledRowsTintWhole();
    void emptyListHasNoSortLines();
    void followsApplicationPalette();
    void header_data();
    void header();
    void ctrlClick_data();
    void ctrlClick();
    void ctrlDragSelectsNothing();
    void keysMoveToEdges();
};

void TestGlyphListView::cellColours_data()
{
    // even and odd are the zebra colours, tint the checked-row colour, and line the frame drawn
    // beside the sort column.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("even");
    QTest::addColumn<QRgb>("odd");
    QTest::addColumn<QRgb>("tint");
    QTest::addColumn<QRgb>("line");
    QTest::newRow("light") << false << QRgb(0xFFFFFF) << QRgb(0xF1F2F2) << QRgb(0xD8D8FF) << QRgb(0xD5D5D5);
    QTest::newRow("dark") << true << QRgb(0x1F1F1F) << QRgb(0x171717) << QRgb(0x4040FF) << QRgb(0x333333);
}

void TestGlyphListView::toggledRowsTintWhole_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("from");
    // from is the first row expected to be tinted: a plain click tints row 3 alone, while a
    // Shift-click tints from the anchor at row 1 through row 3.
    QTest::newRow("click") << Qt::KeyboardModifiers() << 3;
    QTest::newRow("shift range, clicked end included") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
}

void TestGlyphListView::toggledRowsTintWhole()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, from);
    List list(6);
    list.view.setPalette(testPalette(false));
    // The list has the focus already, as while the user works in it: taking
    // it would repaint every row anyway.
    list.pane.activateWindow();
    list.view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&list.pane));
    // Only the Shift case checks row 1 and passes it to cellAction, so the range has a start.
    if (from != 3) {
        // The anchor of the range.
        list.document.model()->setData(list.document.model()->index(from, 0), Qt::Checked, Qt::CheckStateRole);
        list.document.cellAction(from, false);
    }
    // Pending paints are flushed so the screen grab shows the state before the click.
    QCoreApplication::processEvents();
    const QRgb tint = 0xD8D8FF;
    QVERIFY(list.at(list.shown(), 3, 1) != tint);

    // The check box of row 3, as the user clicks it.
    const QRect box = list.view.visualRect(list.document.model()->index(3, 0));
    list.held = modifiers;
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, modifiers, box.center());
    list.held = {};
    // Waits because the tint reaches the backing store only after a repaint. Reading the screen
    // rather than grab() shows which rows were actually repainted.
    QTRY_COMPARE(list.at(list.shown(), 3, 1), tint);
    // Column 4 is away from the clicked box, so a tint there means the whole row was repainted,
    // not just one cell.
    for (int row = from; row <= 3; ++row)
        QCOMPARE(list.at(list.shown(), row, 4), tint);
    // Row 4 lies outside the range and must stay untinted.
    QVERIFY(list.at(list.shown(), 4, 1) != tint);
}

void TestGlyphListView::cellColours()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, even);
    QFETCH(QRgb, odd);
    QFETCH(QRgb, tint);
    QFETCH(QRgb, line);
    List list(6);
    list.view.setPalette(testPalette(dark));
    // Sorting by xMin decides which columns get the frame lines checked below.
    list.document.setSortMode(SortMode::XMin);
    QVERIFY(list.document.model()->setData(list.document.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(list.document.model()->setData(list.document.model()->index(4, 0), Qt::Checked, Qt::CheckStateRole));
    // Row 4 is now both checked and selected.
    list.view.selectRow(4);
    const QImage image = list.image();

    // Rows 0 and 1 show the zebra, row 2 is checked and tinted, and row 3 is odd again.
    QCOMPARE(list.at(image, 0, 1), even);
    QCOMPARE(list.at(image, 1, 1), odd);
    QCOMPARE(list.at(image, 2, 1), tint);
    QCOMPARE(list.at(image, 3, 1), odd);
    // Checked and selected: the selection colour alone.
    QCOMPARE(list.at(image, 4, 1), kHighlight & 0xFFFFFF);
    QCOMPARE(list.rightEdge(image, 4, 2), kHighlight & 0xFFFFFF);
    // xMin (column 3) framed: lines at the right edges of columns 2 and 3 only.
    QCOMPARE(list.rightEdge(image, 0, 2), line);
    QCOMPARE(list.rightEdge(image, 1, 3), line);
    // The right edges of columns 1 and 4 lie outside the frame and keep the row colour.
    QCOMPARE(list.rightEdge(image, 0, 1), even);
    QCOMPARE(list.rightEdge(image, 1, 4), odd);
    // The last pixel row of a cell is left to the list's own background.
    const int x = list.view.columnViewportPosition(1) + 2;
    QCOMPARE(image.pixel(x, 14) & 0xFFFFFF, list.view.palette().color(QPalette::Base).rgb() & 0xFFFFFF);
    // Below the last row the zebra and the sort lines go on.
    QCOMPARE(list.at(image, 6, 1), even);
    QCOMPARE(list.at(image, 7, 1), odd);
    QCOMPARE(list.rightEdge(image, 7, 3), line);
}

// Same sort mode as in cellColours, but with no rows the edges that would be framed show the plain
// zebra.
void TestGlyphListView::emptyListHasNoSortLines()
{
    List list(0);
    list.view.setPalette(testPalette(false));
    list.document.setSortMode(SortMode::XMin);
    const QImage image = list.image();
    QCOMPARE(list.at(image, 0, 1), QRgb(0xFFFFFF));
    QCOMPARE(list.at(image, 1, 1), QRgb(0xF1F2F2));
    QCOMPARE(list.rightEdge(image, 0, 2), QRgb(0xFFFFFF));
    QCOMPARE(list.rightEdge(image, 1, 3), QRgb(0xF1F2F2));
}

void TestGlyphListView::followsApplicationPalette()
{
    // The application palette is saved and restored at the end so later tests see the original.
    const QPalette before = QApplication::palette();
    List list(3);
    // The view's own palette is left unset here, so the application palette alone decides the
    // colours.
    QApplication::setPalette(testPalette(false));
    QCOMPARE(list.at(list.image(), 0, 1), QRgb(0xFFFFFF));
    // The sort lines follow the sort mode as soon as it changes.
    QCOMPARE(list.rightEdge(list.image(), 0, 4), QRgb(0xFFFFFF));
    // Column 4's right edge turns to the line colour with no other call between setting the mode
    // and grabbing.
    list.document.setSortMode(SortMode::XMax);
    QCOMPARE(list.rightEdge(list.image(), 0, 4), QRgb(0xD5D5D5));

    bool repainted = false;
    // Flags any paint event on the viewport without consuming it.
    struct Watch : QObject
    {
        bool *flag;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                *flag = true;
            return false;
        }
    } watch;
    watch.flag = &repainted;
    // The filter is installed only after the window is exposed and pending events are processed,
    // so earlier paints cannot set the flag.
    QVERIFY(QTest::qWaitForWindowExposed(&list.pane));
    QCoreApplication::processEvents();
    list.view.viewport()->installEventFilter(&watch);
    QApplication::setPalette(testPalette(true));
    // Waits for a repaint caused by the palette change alone.
    QTRY_VERIFY(repainted);
    // The next grab then paints the dark even-row colour.
    QCOMPARE(list.at(list.image(), 0, 1), QRgb(0x1F1F1F));
    QApplication::setPalette(before);
}

void TestGlyphListView::header_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("rule");
    QTest::addColumn<QRgb>("separator");
    // The light separator is C0C0C0 at 40 % over white.
    QTest::newRow("light") << false << QRgb(0xFFFFFF) << QRgb(0xD5D5D5) << QRgb(0xE6E6E6);
    QTest::newRow("dark") << true << QRgb(0x171717) << QRgb(0x383838) << QRgb(0x303030);
}

void TestGlyphListView::header()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, background);
    QFETCH(QRgb, rule);
    QFETCH(QRgb, separator);
    List list(3);
    list.view.setPalette(testPalette(dark));
    QHeaderView *header = list.view.horizontalHeader();
    // The set-up survives the list's own header.
    QCOMPARE(header->sectionSize(1), 40);
    QVERIFY(header->isSectionHidden(11));
    const QImage image = header->grab().toImage();
    const int h = header->height();
    const int left = header->sectionViewportPosition(1);
    // The background is sampled near the top of section 1, and the rule on its bottom pixel row.
    QCOMPARE(image.pixel(left + 2, 2) & 0xFFFFFF, background);
    QCOMPARE(image.pixel(left + 2, h - 1) & 0xFFFFFF, rule);
    for (int column : {1, 6}) {
        // Sampled two pixels in from the right edge of sections 1 and 6, at mid height.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - 2;
        const QRgb pixel = image.pixel(x, h / 2) & 0xFFFFFF;
        // Only red and blue are compared, each allowed to differ by 1 to absorb rounding in the
        // blend; on failure the pixel is printed in hex.
        QVERIFY2(qAbs(qRed(pixel) - qRed(separator)) <= 1 && qAbs(qBlue(pixel) - qBlue(separator)) <= 1,
                 qPrintable(QString::number(pixel, 16)));
    }
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("GlD"));
}

void TestGlyphListView::ctrlClick_data()
{
    QTest::addColumn<bool>("slideshow");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("expected");
    // Without slideshow, a Ctrl-click clears the selection whichever row it hits; in slideshow, it
    // selects the clicked row.
    QTest::newRow("another row") << false << 2 << -1;
    QTest::newRow("the selected row") << false << 5 << -1;
    QTest::newRow("slideshow: another row") << true << 2 << 2;
    QTest::newRow("slideshow: the selected row") << true << 5 << 5;
}

void TestGlyphListView::ctrlClick()
{
    QFETCH(bool, slideshow);
    QFETCH(int, clicked);
    QFETCH(int, expected);
    List list(10);
    // Row 5 is selected first, so Ctrl-clicking it and Ctrl-clicking another row can be told
    // apart.
    list.click(5);
    QCOMPARE(list.document.selectedRow(), 5);
    list.slideshow = slideshow;
    QSignalSpy changes(&list.document, &FontDocument::selectionChanged);
    list.click(clicked, Qt::ControlModifier);
    QCOMPARE(list.document.selectedRow(), expected);
    QCOMPARE(list.listSelection(), expected);
    // One change, one redraw of the view; none when nothing changed.
    QCOMPARE(changes.size(), expected == 5 ? 0 : 1);
}

void TestGlyphListView::ctrlDragSelectsNothing()
{
    List list(10);
    list.click(5);
    // The key state, not the event, decides: Ctrl read when the click arrives.
    list.held = Qt::ControlModifier;
    // The press event itself carries no modifiers; only `held` carries Ctrl, and it is cleared
    // before the drag.
    QTest::mousePress(list.view.viewport(), Qt::LeftButton, {}, list.cell(2));
    list.held = {};
    // A move with the left button down carries the press from row 2 to row 7.
    QMouseEvent move(QEvent::MouseMove, list.cell(7), list.view.viewport()->mapToGlobal(list.cell(7)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list.view.viewport(), &move);
    QTest::mouseRelease(list.view.viewport(), Qt::LeftButton, {}, list.cell(7));
    // The drag leaves nothing selected in either the document or the view.
    QCOMPARE(list.document.selectedRow(), -1);
    QCOMPARE(list.listSelection(), -1);
    // The next plain click selects again.
    list.click(3);
    QCOMPARE(list.document.selectedRow(), 3);
}

void TestGlyphListView::keysMoveToEdges()
{
    List list(100);
    // Focus is set so the key clicks reach the view.
    list.view.setFocus();
    list.click(40);
    QTest::keyClick(&list.view, Qt::Key_End);
    QCOMPARE(list.document.selectedRow(), 99);
    QCOMPARE(list.listSelection(), 99);
    QTest::keyClick(&list.view, Qt::Key_Home);
    QCOMPARE(list.document.selectedRow(), 0);
    QCOMPARE(list.view.verticalScrollBar()->value(), 0);
    QTest::keyClick(&list.view, Qt::Key_PageDown);
    // One page moves more than five rows; the exact count depends on the viewport height.
    const int page = list.document.selectedRow();
    QVERIFY(page > 5);
    // Ten pages down from there go past the end and stop at row 99; ten pages up stop at row 0.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&list.view, Qt::Key_PageDown);
    QCOMPARE(list.document.selectedRow(), 99);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&list.view, Qt::Key_PageUp);
    QCOMPARE(list.document.selectedRow(), 0);
    QTest::keyClick(&list.view, Qt::Key_End);
    // End also scrolls the list to its bottom.
    QCOMPARE(list.view.verticalScrollBar()->value(), list.view.verticalScrollBar()->maximum());

    // End on an empty list selects nothing.
    List empty(0);
    QTest::keyClick(&empty.view, Qt::Key_End);
    QCOMPARE(empty.document.selectedRow(), -1);
}

QTEST_MAIN(TestGlyphListView)
#include "tst_glyphlistview.moc"
