#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's change log, bundled in English and Japanese. There is at most
// one window: showing it again brings the open one forward as it stands (same
// page, same scroll position); closing it discards it, and the next one loads
// the page afresh.
class ChangeLogWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the open window, or a new one when none is open.
    static ChangeLogWindow *showWindow();
    // The open window, or null.
    static ChangeLogWindow *existing();

    // The bundled page for a user-interface language tag ("ja" or another).
    static QUrl pageFor(const QString &language);

    QTextBrowser *HTMLViewer1() const { return m_viewer; }

private:
    ChangeLogWindow();

    QTextBrowser *m_viewer = nullptr;
    static QPointer<ChangeLogWindow> s_window;
};
