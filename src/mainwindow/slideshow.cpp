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
    m_stepTimer = new QTimer(this);
    m_stepTimer->setObjectName(QStringLiteral("SlideshowTimer"));
    m_stepTimer->setInterval(1000);
    m_waitTimer = new QTimer(this);
    m_waitTimer->setObjectName(QStringLiteral("SlideshowWaitTimer"));
    m_waitTimer->setInterval(1000);
    // Both repeat; the wait acts once, since its first tick turns it off.
    m_waitTimer->setSingleShot(false);
    m_stepTimer->setSingleShot(false);
    connect(m_waitTimer, &QTimer::timeout, this, &Slideshow::SlideshowWaitTimer_Action);
    connect(m_stepTimer, &QTimer::timeout, this, &Slideshow::SlideshowTimer_Action);
}

void Slideshow::armSlideshowWait(double seconds)
{
    m_waitCount = 0;
    m_waitTimer->setInterval(msFromSeconds(seconds));
    m_waitTimer->start();
}

void Slideshow::SlideshowWaitTimer_Action()
{
    ++m_waitCount;
    if (m_waitCount != 1)
        return;
    // A Stop pressed during the wait is overridden here: the show still starts.
    m_stopSlideshow = false;
    runSlideshow(Settings::instance().slideshowDelay());
    m_waitCount = 0;
    m_waitTimer->stop();
}

void Slideshow::runSlideshow(double delay)
{
    m_stopSlideshow = false;
    emit runningChanged(true);
    m_listIndex = m_document->selectedRow();
    m_stepTimer->setInterval(msFromSeconds(delay));
    m_stepTimer->start();
}

void Slideshow::SlideshowTimer_Action()
{
    const int rows = m_document->rowCount();
    if (m_listIndex >= 0 && m_listIndex < rows) {
        m_list->scrollTo(m_document->model()->index(m_listIndex, 0), QAbstractItemView::PositionAtTop);
        // The document's notice redraws the view.
        m_document->setSelectedRow(m_listIndex);
    } else {
        // No row selected at the start, or rows gone under the show: nothing
        // to scroll to; the end test below ends a show past the last row.
        m_document->setSelectedRow(-1);
    }
    ++m_listIndex;
    if (rows - 1 < m_listIndex)
        m_stopSlideshow = true;
    if (!m_stopSlideshow)
        return;
    m_stepTimer->stop();
    emit runningChanged(false);
}
