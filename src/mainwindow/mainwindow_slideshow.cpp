// The slideshow: after the start wait, one step per delay through the rows
// the list shows, from the row selected at the start to the last one. The
// sidebar's controls stay disabled meanwhile, so the rows being shown cannot
// be changed, filtered or re-sorted from the sidebar.
//
// Everything here runs on the interface thread: timer ticks and the panel's
// buttons never overlap, so the state is plain values.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "document/fontdocument.h"
#include "helpers/timerperiod.h"
#include "mainwindow/windowshell.h"
#include "panels/slideshowpanel.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/smallsplitter.h"
#include "widgets/windowex.h"

#include <QAction>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int kPanelWidth = 212;
constexpr int kPanelHeight = 138;

void checkSlideshowItem(bool checked)
{
    if (QAction *item = ActionRegistry::instance().action(QStringLiteral("WindowMenuSlideshow")))
        item->setChecked(checked);
}

} // namespace

void MainWindow::connectSlideshow()
{
    // Both repeat; the wait acts once, since its first tick turns it off.
    SlideshowWaitTimer->setSingleShot(false);
    SlideshowTimer->setSingleShot(false);
    connect(SlideshowWaitTimer, &QTimer::timeout, this, &MainWindow::SlideshowWaitTimer_Action);
    connect(SlideshowTimer, &QTimer::timeout, this, &MainWindow::SlideshowTimer_Action);
    // The Window menu's item (and its Ctrl+U, shared with Uncheck All) reaches
    // ShowCloseSlideshowPanel through the panel toggles' binding.
}

void MainWindow::armSlideshowWait(double seconds)
{
    slideshowWaitCount = 0;
    SlideshowWaitTimer->setInterval(msFromSeconds(seconds));
    SlideshowWaitTimer->start();
}

void MainWindow::SlideshowWaitTimer_Action()
{
    ++slideshowWaitCount;
    if (slideshowWaitCount != 1)
        return;
    // A Stop pressed during the wait is overridden here: the show still starts.
    stopSlideshow = false;
    runSlideshow(Settings::instance().slideshowDelay());
    slideshowWaitCount = 0;
    SlideshowWaitTimer->stop();
}

void MainWindow::runSlideshow(double delay)
{
    stopSlideshow = false;
    SetSidebarControlsEnabled(false);
    slideshowListindex = m_document->selectedRow();
    SlideshowTimer->setInterval(msFromSeconds(delay));
    SlideshowTimer->start();
}

void MainWindow::SlideshowTimer_Action()
{
    const int rows = m_document->rowCount();
    if (slideshowListindex >= 0 && slideshowListindex < rows) {
        ListboxGlyph->scrollTo(m_document->model()->index(slideshowListindex, 0), QAbstractItemView::PositionAtTop);
        // The document's notice redraws the view.
        m_document->setSelectedRow(slideshowListindex);
    } else {
        // No row selected at the start, or rows gone under the show: nothing
        // to scroll to; the end test below ends a show past the last row.
        m_document->setSelectedRow(-1);
    }
    ++slideshowListindex;
    if (rows - 1 < slideshowListindex)
        stopSlideshow = true;
    if (!stopSlideshow)
        return;
    // With the sidebar hidden its controls wait until it is shown again.
    if (SmallSplitter1->leftEdge() > 0)
        SetSidebarControlsEnabled(true);
    SlideshowTimer->stop();
}

void MainWindow::ShowCloseSlideshowPanel()
{
    if (m_services.shell)
        m_services.shell->trace(QStringLiteral("panel:slideshow"));
    if (SlideshowPanel *open = qobject_cast<SlideshowPanel *>(mySlideshowPanel.data())) {
        const QRect r = open->geometry();
        Preferences::pSlideshowPanelTop = r.y();
        Preferences::pSlideshowPanelLeft = r.x();
        // Its close stores the position again with the fields and emits closed().
        open->close();
        mySlideshowPanel = nullptr;
        checkSlideshowItem(false);
        return;
    }

    SlideshowPanel::Hooks hooks;
    hooks.armStartWait = [this](double seconds) { armSlideshowWait(seconds); };
    hooks.stop = [this] { stopSlideshow = true; };
    auto *panel = new SlideshowPanel(this, std::move(hooks));
    mySlideshowPanel = panel;
    connect(panel, &SlideshowPanel::closed, this, [this, panel] {
        // The panel deletes itself later; it counts as closed from now on.
        if (mySlideshowPanel == panel)
            mySlideshowPanel = nullptr;
        checkSlideshowItem(!mySlideshowPanel.isNull());
    });
    // Placed and kept on screen before it shows, with the pair the close stores.
    WindowEx::SetWindowBounds(panel, Preferences::pSlideshowPanelLeft, Preferences::pSlideshowPanelTop, kPanelWidth,
                              kPanelHeight);
    WindowEx::AdjustWindow(panel);
    panel->show();
    checkSlideshowItem(true);
}
