#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

// The splash shown while the program starts. Half a second after it opens, its
// one-shot timer closes it, and its closing calls the start callback (App::Start),
// so the splash stays up while the main window and its first font are built.
// When the callback asks it to (stayUntilShown), it stays up until the main
// window is on screen, so nothing is left on screen between the two.
//
// A Qt::SplashScreen window does not count as the last window closing, so the
// program keeps running when the splash goes.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // The one splash, created on first use; closing discards it.
    static SplashWindow *instance();
    // The splash if there is one, else null.
    static SplashWindow *existing();

    // From the start callback: the close ends only once `window` shows (or
    // goes, or stopWaiting() is called).
    void stayUntilShown(QWidget *window);
    // Ends the wait and closes the splash now.
    void stopWaiting();

    // Called once as the splash closes, however it is closed.
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    ~SplashWindow() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SplashWindow();

    QTimer *m_closeTimer = nullptr;
    std::function<void()> m_onClose;
    QPointer<QWidget> m_waitFor;
    bool m_opened = false;
    bool m_closed = false;
};
