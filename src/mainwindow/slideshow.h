#pragma once

#include <QObject>

class FontDocument;
class QTableView;
class QTimer;

// The slideshow: after the start wait, one step per delay through the rows
// the list shows, from the row selected at the start to the last one. While
// it runs the window keeps the sidebar's controls disabled (runningChanged),
// so the rows being shown cannot be changed, filtered or re-sorted.
//
// Everything runs on the interface thread: timer ticks and the panel's
// buttons never overlap, so the state is plain values.
class Slideshow : public QObject
{
    Q_OBJECT
public:
    Slideshow(FontDocument *document, QTableView *list, QObject *parent = nullptr);

    // False exactly while a slideshow runs; Stop sets it, and the next step ends it.
    bool stopSlideshow = true;
    int slideshowListindex = 0;
    int slideshowWaitCount = 0;
    bool isRunning() const { return !stopSlideshow; }

    QTimer *stepTimer() const { return SlideshowTimer; }
    QTimer *waitTimer() const { return SlideshowWaitTimer; }

    // The slideshow panel's Run: the first tick of the start wait, `seconds`
    // from now, starts the slideshow. Arming again restarts the wait.
    void armSlideshowWait(double seconds);
    // The panel's Stop: a running slideshow ends after its next step.
    void stop() { stopSlideshow = true; }
    // Starts the steps, one every `delay` seconds; the first comes one delay from now.
    void runSlideshow(double delay);
    void SlideshowWaitTimer_Action();
    // One step: selects row slideshowListindex (none when it lies outside the
    // rows) and ends the slideshow after the last row or when asked to stop.
    void SlideshowTimer_Action();

signals:
    // A slideshow began (true) or took its last step (false).
    void runningChanged(bool running);

private:
    FontDocument *m_document;
    QTableView *m_list;
    QTimer *SlideshowTimer = nullptr;
    QTimer *SlideshowWaitTimer = nullptr;
};
