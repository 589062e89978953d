#pragma once

#include "panels/panelwindow.h"

class NumberTextField;
class QPushButton;

// The floating panel that sets the slideshow's two times and starts and stops
// the main window's slideshow. It keeps no state of its own: its fields show
// and set the start wait and the step delay of Settings, and Run and Stop are
// signals that whoever opened it connects to the slideshow.
//
// Numbers are written and read in the C locale ("0.5" whatever the user's
// locale). An empty or unreadable field, or a value Settings refuses (a delay
// of 0, which would make the steps spin the interface), keeps the previous
// value, which the field then shows again.
//
// Its close stores its position and both fields. Closing it does not stop a
// running slideshow.
class SlideshowPanel : public PanelWindow
{
    Q_OBJECT
public:
    SlideshowPanel(FontDocument *document, QWidget *mainWindow);

    static constexpr int kWidth = 212;
    static constexpr int kHeight = 138;

    // Fills both fields from Settings.
    void setControls();
    // Stores both fields through Settings, then shows what was stored.
    void storeFields();

    NumberTextField *startWaitField() const { return m_startWaitField; }
    NumberTextField *delayField() const { return m_delayField; }
    QPushButton *runButton() const { return m_runButton; }
    QPushButton *stopButton() const { return m_stopButton; }

    bool restoreRectangle() override;
    void storeRectangle() const override;

signals:
    // Run: arm the slideshow's start wait for this many seconds.
    void runRequested(double startWait);
    // Stop: a running slideshow stops after its next step.
    void stopRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void PushButton1_Action();
    void PushButton2_Action();

    NumberTextField *m_startWaitField = nullptr;
    NumberTextField *m_delayField = nullptr;
    QPushButton *m_runButton = nullptr;
    QPushButton *m_stopButton = nullptr;
};
