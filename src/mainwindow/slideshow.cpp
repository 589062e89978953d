#include "mainwindow/slideshow.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "helpers/timerperiod.h"
#include "settings/settings.h"

#include <QTableView>
#include <QTimer>

Slideshow::Slideshow(FontDocument *document, QTableView *list, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_list(list)
{
    SlideshowTimer = new QTimer(this);
    SlideshowTimer->setObjectName(QStringLiteral("SlideshowTimer"));
    SlideshowTimer->setInterval(1000);
    SlideshowWaitTimer = new QTimer(this);
    SlideshowWaitTimer->setObjectName(QStringLiteral("SlideshowWaitTimer"));
    SlideshowWaitTimer->setInterval(1000);
    // Both repeat; the wait acts once, since its first tick turns it off.
    SlideshowWaitTimer->setSingleShot(false);
    SlideshowTimer->setSingleShot(false);
    connect(SlideshowWaitTimer, &QTimer::timeout, this, &Slideshow::SlideshowWaitTimer_Action);
    connect(SlideshowTimer, &QTimer::timeout, this, &Slideshow::SlideshowTimer_Action);
}

void Slideshow::armSlideshowWait(double seconds)
{
    slideshowWaitCount = 0;
    SlideshowWaitTimer->setInterval(msFromSeconds(seconds));
    SlideshowWaitTimer->start();
}

void Slideshow::SlideshowWaitTimer_Action()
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

void Slideshow::runSlideshow(double delay)
{
    stopSlideshow = false;
    emit runningChanged(true);
    slideshowListindex = m_document->selectedRow();
    SlideshowTimer->setInterval(msFromSeconds(delay));
    SlideshowTimer->start();
}

void Slideshow::SlideshowTimer_Action()
{
    const int rows = m_document->rowCount();
    if (slideshowListindex >= 0 && slideshowListindex < rows) {
        m_list->scrollTo(m_document->model()->index(slideshowListindex, 0), QAbstractItemView::PositionAtTop);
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
    SlideshowTimer->stop();
    emit runningChanged(false);
}
