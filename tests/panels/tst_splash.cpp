#include "panels/splashwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void closesItselfAndStartsOnce();
    void earlyCloseStartsOnce();
    void quitWhileShownStartsNothing();
};

void TestSplash::window()
{
    SplashWindow *splash = SplashWindow::instance();
    QCOMPARE(SplashWindow::instance(), splash); // one splash at a time
    QCOMPARE(splash->size(), QSize(450, 140));
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash->windowType(), Qt::SplashScreen);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(splash->geometry().center().x() - avail.center().x()) <= 1);
    QVERIFY(qAbs(splash->geometry().center().y() - avail.center().y()) <= 1);
    auto *label = splash->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QVERIFY(label);
    QVERIFY(label->text().isEmpty());
    const QImage picture = splash->grab().toImage();
    QCOMPARE(picture.size(), QSize(450, 140));
    QVERIFY(picture.pixelColor(5, 5) != picture.pixelColor(300, 55)); // the artwork, not a blank box
    const QString keep = qEnvironmentVariable("GLYVORA_KEEP_SCREENSHOT");
    if (!keep.isEmpty())
        picture.save(keep);
    QPointer<SplashWindow> gone = splash;
    splash->setOnClose([] {});
    splash->close();
    QTRY_VERIFY(gone.isNull()); // discarded on close
}

void TestSplash::closesItselfAndStartsOnce()
{
    // The start callback shows a stand-in main window; with the application's
    // default quit-on-last-window-closed, the loop must go on after the splash.
    QApplication::setQuitOnLastWindowClosed(true);
    QWidget mainWindow;
    int starts = 0;
    qint64 startedAt = -1;
    QElapsedTimer clock;
    SplashWindow *splash = SplashWindow::instance();
    splash->setOnClose([&] {
        ++starts;
        startedAt = clock.elapsed();
        QVERIFY(splash->isVisible()); // still up while the main window is built
        mainWindow.show();
    });
    // The loop ends from a call queued once the splash is gone: it runs only
    // when closing the splash did not end the loop (that quit comes first).
    // However late the splash's timers fire, they fire before it.
    bool loopAlive = false;
    connect(splash, &QObject::destroyed, this, [&] {
        QMetaObject::invokeMethod(this, [&] {
            loopAlive = true;
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    });
    // Only a splash that never closes comes this far.
    QTimer::singleShot(120000, this, [] { QCoreApplication::exit(1); });
    clock.start();
    splash->show();
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(loopAlive);
    QCOMPARE(starts, 1);
    QVERIFY2(startedAt >= 510, qPrintable(QString::number(startedAt)));
    QVERIFY(mainWindow.isVisible());
}

void TestSplash::earlyCloseStartsOnce()
{
    int starts = 0;
    SplashWindow *splash = SplashWindow::instance();
    splash->setOnClose([&] { ++starts; });
    splash->show();
    QTimer::singleShot(100, splash, &QWidget::close);
    // The pending timers die with the splash: nothing more happens.
    QTimer::singleShot(800, [] { QCoreApplication::exit(0); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(starts, 1);
}

void TestSplash::quitWhileShownStartsNothing()
{
    // The application object closes the splash as it quits, with its quitting
    // flag set, so the callback it installs refuses to start; here the splash
    // itself must not start anything when the loop ends under it.
    int starts = 0;
    bool quitting = false;
    SplashWindow *splash = SplashWindow::instance();
    splash->setOnClose([&] {
        if (!quitting)
            ++starts;
    });
    splash->show();
    QTimer::singleShot(100, [&] {
        quitting = true;
        QCoreApplication::quit();
    });
    QPointer<SplashWindow> guard = splash;
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(starts, 0);
    delete guard.data();
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
