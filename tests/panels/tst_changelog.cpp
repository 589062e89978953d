#include "panels/changelogwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include <cstdlib>

// The change-log window: the page per language, one window at a time, and
// no context menu over the page.
class TestChangeLog : public QObject
{
    Q_OBJECT

private slots:
    void pageFor_data();
    void pageFor();
    void pagesRender_data();
    void pagesRender();
    void singleInstance();
    void closedThenShownAtOnce();
    void noContextMenu();
    void closesWithItsKey();
    void scrollBarStandsOut();

private:
    static bool contextMenuOpens(QTextBrowser *browser);
    static void discard(ChangeLogWindow *window);
};

void TestChangeLog::pageFor_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("ja") << "ja" << "qrc:/changelog/change-log-ja.html";
    QTest::newRow("en") << "en" << "qrc:/changelog/change-log-en.html";
    QTest::newRow("other tag") << "de" << "qrc:/changelog/change-log-en.html";
    QTest::newRow("empty") << "" << "qrc:/changelog/change-log-en.html";
    QTest::newRow("region variant") << "ja_JP" << "qrc:/changelog/change-log-en.html";
}

void TestChangeLog::pageFor()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QCOMPARE(ChangeLogWindow::pageFor(language).toString(), page);
}

void TestChangeLog::pagesRender_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("activation"); // what becomes of a file activated through Select Font File
    QTest::newRow("en") << "en" << "Glyvora Change Log"
                        << "Such a file is activated only while Glyvora runs: its faces are listed under Open "
                           "Recent, but after a restart the file has to be selected again.";
    QTest::newRow("ja") << "ja" << QString::fromUtf8("Glyvora 変更履歴")
                        << QString::fromUtf8("このファイルは Glyvora の実行中だけアクティベートされます。フェイスは「最近使った"
                                             "項目を開く」に並びますが、再起動後はファイルをもう一度選択してください。");
}

void TestChangeLog::pagesRender()
{
    // A misspelled or unbundled resource would give a silently blank page.
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QFETCH(QString, activation);
    QTextBrowser browser;
    browser.setSource(ChangeLogWindow::pageFor(language));
    const QString text = browser.toPlainText();
    QVERIFY(text.startsWith(heading));
    QVERIFY(text.contains(QStringLiteral(GLYVORA_VERSION)));
    QCOMPARE(browser.documentTitle(), heading);
    QVERIFY2(text.simplified().contains(activation), qPrintable(text));
}

void TestChangeLog::scrollBarStandsOut()
{
    // The Japanese page is a little longer than the window: the handle fills
    // most of the bar and must still be told from the page beside it.
    QPointer<ChangeLogWindow> window = ChangeLogWindow::showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->HTMLViewer1()->setSource(ChangeLogWindow::pageFor(QStringLiteral("ja")));
    QScrollBar *bar = window->HTMLViewer1()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisible());
    const QImage image = bar->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Just below the arrow at the top, where the handle starts at value 0.
    const QColor handle = image.pixelColor(int(bar->width() / 2 * ratio), int((bar->width() + 6) * ratio));
    const QColor page = window->HTMLViewer1()->viewport()->palette().color(QPalette::Base);
    QVERIFY2(std::abs(handle.lightness() - page.lightness()) >= 24,
             qPrintable(QStringLiteral("handle %1, page %2").arg(handle.name(), page.name())));
    discard(window);
}

void TestChangeLog::discard(ChangeLogWindow *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestChangeLog::singleInstance()
{
    QPointer<ChangeLogWindow> first = ChangeLogWindow::showWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->size(), QSize(600, 400));
    QCOMPARE(first->windowTitle(), QStringLiteral("Change Log"));
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));

    // Small enough that the page scrolls; then scrolled away from the top.
    first->resize(300, 120);
    QScrollBar *bar = first->HTMLViewer1()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    const QUrl source = first->HTMLViewer1()->source();

    // Shown again: the same window, neither reloaded nor scrolled back.
    QCOMPARE(ChangeLogWindow::showWindow(), first.data());
    QCOMPARE(first->HTMLViewer1()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(first->HTMLViewer1()->source(), source);

    // Closed: the window goes and so does the pointer to it.
    discard(first);
    QVERIFY(first.isNull());
    QVERIFY(!ChangeLogWindow::existing());

    QPointer<ChangeLogWindow> second = ChangeLogWindow::showWindow();
    QVERIFY(second);
    QCOMPARE(ChangeLogWindow::existing(), second.data());
    QCOMPARE(second->HTMLViewer1()->verticalScrollBar()->value(), 0);
    QVERIFY(!second->HTMLViewer1()->toPlainText().isEmpty());
    discard(second);
}

void TestChangeLog::closedThenShownAtOnce()
{
    // Chosen again before the closed window's deferred delete has run: a
    // new, visible window, not the closing one.
    QPointer<ChangeLogWindow> first = ChangeLogWindow::showWindow();
    first->close();
    QVERIFY(first);
    ChangeLogWindow *second = ChangeLogWindow::showWindow();
    QVERIFY(second != first.data());
    QVERIFY(second->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(ChangeLogWindow::existing(), second);
    discard(second);
}

bool TestChangeLog::contextMenuOpens(QTextBrowser *browser)
{
    // A menu would run its own loop: note it and close it from a timer.
    bool opened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    watch.start(10);
    QWidget *viewport = browser->viewport();
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QTest::qWait(50);
    return opened || QApplication::activePopupWidget();
}

void TestChangeLog::noContextMenu()
{
    // The check itself sees a menu where one opens.
    QTextBrowser plain;
    plain.setPlainText(QStringLiteral("text"));
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(contextMenuOpens(&plain));

    ChangeLogWindow *window = ChangeLogWindow::showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!contextMenuOpens(window->HTMLViewer1()));
    QVERIFY(!QApplication::activePopupWidget());
    discard(window);
}

void TestChangeLog::closesWithItsKey()
{
    QPointer<ChangeLogWindow> window = ChangeLogWindow::showWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->HTMLViewer1(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!window || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestChangeLog)
#include "tst_changelog.moc"
