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

    // From the start of a slideshow until Stop or its last step; a stopped
    // show still takes the step that ends it.
    bool isRunning() const { return !m_stopSlideshow; }
    // The row the next step selects.
    int listIndex() const { return m_listIndex; }
    // Ticks of the start wait since it was armed; the first starts the show.
    int waitCount() const { return m_waitCount; }

    QTimer *stepTimer() const { return m_stepTimer; }
    QTimer *waitTimer() const { return m_waitTimer; }

    // The slideshow panel's Run: the first tick of the start wait, `seconds`
    // from now, starts the slideshow. Arming again restarts the wait.
    void armSlideshowWait(double seconds);
    // The panel's Stop: a running slideshow ends after its next step.
    void stop() { m_stopSlideshow = true; }
    // Starts the steps, one every `delay` seconds; the first comes one delay from now.
    void runSlideshow(double delay);
    void SlideshowWaitTimer_Action();
    // One step: selects row listIndex() (none when it lies outside the
    // rows) and ends the slideshow after the last row or when asked to stop.
    void SlideshowTimer_Action();

signals:
    // A slideshow began (true) or took its last step (false).
    void runningChanged(bool running);

private:
    FontDocument *m_document;
    QTableView *m_list;
    // False exactly while a slideshow runs; Stop sets it, and the next step ends it.
    bool m_stopSlideshow = true;
    int m_listIndex = 0;
    int m_waitCount = 0;
    QTimer *m_stepTimer = nullptr;
    QTimer *m_waitTimer = nullptr;
};
