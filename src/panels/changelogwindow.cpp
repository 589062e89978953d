#include "panels/changelogwindow.h"

#include "settings/localized.h"
#include "widgets/windowex.h"

#include <QAction>
#include <QPalette>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

QPointer<ChangeLogWindow> ChangeLogWindow::s_window;

ChangeLogWindow::ChangeLogWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Localized::Change_Log());
    resize(600, 400);

    m_viewer = new QTextBrowser(this);
    m_viewer->setObjectName(QStringLiteral("HTMLViewer1"));
    m_viewer->setFrameShape(QFrame::NoFrame);
    // The page is a document to read, not something to act on: no menu.
    m_viewer->setContextMenuPolicy(Qt::NoContextMenu);
    // Web addresses go to the user's browser; the page itself stays.
    m_viewer->setOpenExternalLinks(true);
    m_viewer->setSource(pageFor(LocalizedMenu::kLocal()));
    // The style draws the scroll bar's handle in the button colour, nearly
    // the page's white: over a page a little longer than the window, the
    // long handle fills the bar and the bar cannot be seen. A shade darker
    // (lighter in a dark palette), the handle stands out from the page.
    QScrollBar *bar = m_viewer->verticalScrollBar();
    QPalette palette = bar->palette();
    const QColor window = palette.color(QPalette::Window);
    palette.setColor(QPalette::Button, window.lightness() > 128 ? window.darker(125) : window.lighter(160));
    bar->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);

    // The menu bar, whose File > Close closes the window in front, belongs
    // to the main window here; without this the window could be closed only
    // through the window manager's title bar.
    auto *closeAction = new QAction(this);
    // Ctrl+W where the platform names no close key; never twice, as a key
    // bound twice is ambiguous and fires neither.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        keys << QKeySequence(Qt::CTRL | Qt::Key_W);
    closeAction->setShortcuts(keys);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
}

QUrl ChangeLogWindow::pageFor(const QString &language)
{
    if (language == QLatin1String("ja"))
        return QUrl(QStringLiteral("qrc:/changelog/change-log-ja.html"));
    return QUrl(QStringLiteral("qrc:/changelog/change-log-en.html"));
}

ChangeLogWindow *ChangeLogWindow::existing()
{
    return s_window.data();
}

ChangeLogWindow *ChangeLogWindow::showWindow()
{
    // A closed window waits for its deferred delete: it is gone already.
    if (s_window && !s_window->isVisible())
        s_window = nullptr;
    if (!s_window) {
        s_window = new ChangeLogWindow;
        s_window->show();
        WindowEx::AdjustWindow(s_window);
    } else if (s_window->isMinimized()) {
        s_window->setWindowState(s_window->windowState() & ~Qt::WindowMinimized);
    }
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}
