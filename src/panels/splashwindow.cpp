/*
 * Keeps one splash, reachable through a guarded pointer, draws its picture and times its own
 * close. The first show waits 500 ms and then starts a 10 ms one-shot timer whose timeout closes
 * the splash. The first close runs the start callback once. If that callback named a window
 * through stayUntilShown, each close is refused until the window shows, is destroyed, or
 * stopWaiting drops the wait. An event filter on the window turns its show into a queued close.
 */
#include "panels/splashwindow.h"

#include "widgets/pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
// The guarded pointer empties when the splash is deleted on close, so instance() after that builds
// a new splash.
QPointer<SplashWindow> g_splash;
}

SplashWindow *SplashWindow::instance()
{
    if (!g_splash)
        g_splash = new SplashWindow();
    return g_splash;
}

SplashWindow *SplashWindow::existing()
{
    return g_splash;
}

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WindowSprash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(450, 140);
    setWindowTitle(QString());

    auto *fontName = new QLabel(this);
    fontName->setObjectName(QStringLiteral("LabelFontName"));
    fontName->setGeometry(0, 111, 450, 20);
    fontName->setAlignment(Qt::AlignCenter);
    fontName->setTextFormat(Qt::PlainText);
    QPalette pal = fontName->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    fontName->setPalette(pal);
    QFont small = fontName->font();
    // Only a point-sized font is scaled; a pixel-sized font reports -1 here and is kept as it is.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    fontName->setFont(small);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setTimerType(Qt::PreciseTimer);
    m_closeTimer->setInterval(10);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);

    // With no primary screen the splash keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        setGeometry(r);
    }
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A later show does not arm the timers again.
    if (m_opened)
        return;
    m_opened = true;
    // The half-second wait is a timer, so the splash paints and the loop keeps
    // running; both timers belong to the splash and die with it.
    // Precise: a coarse timer may fire up to 5 % early.
    QTimer::singleShot(500, Qt::PreciseTimer, this, [this] { m_closeTimer->start(); });
}

void SplashWindow::closeEvent(QCloseEvent *event)
{
    // Start runs before the window is hidden: the splash stays up while the main
    // window is built.
    if (!m_closed) {
        // The flag is set before the callback, so a close from inside the callback (stopWaiting)
        // does not run it a second time.
        m_closed = true;
        m_closeTimer->stop();
        if (m_onClose)
            m_onClose();
    }
    // A refused close leaves the splash on screen; a later close (from the filter, the window's
    // destruction or stopWaiting) ends it.
    if (m_waitFor && !m_waitFor->isVisible()) {
        event->ignore();
        return;
    }
    event->accept();
}

void SplashWindow::stayUntilShown(QWidget *window)
{
    // The old window's show or destruction no longer closes the splash.
    if (m_waitFor) {
        m_waitFor->removeEventFilter(this);
        disconnect(m_waitFor, nullptr, this, nullptr);
    }
    m_waitFor = window;
    if (window) {
        window->installEventFilter(this);
        // The close is queued, and by the time it runs m_waitFor has emptied, so that close is
        // accepted.
        connect(window, &QObject::destroyed, this, &QWidget::close, Qt::QueuedConnection);
    }
}

void SplashWindow::stopWaiting()
{
    stayUntilShown(nullptr);
    close();
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_waitFor && event->type() == QEvent::Show) {
        // The filter is removed and m_waitFor cleared before the queued close runs, so that close
        // is accepted.
        watched->removeEventFilter(this);
        m_waitFor = nullptr;
        // After the main window's own show, so it is drawn first.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    // The show is passed on and is never swallowed.
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), Pictures::splash());
}
