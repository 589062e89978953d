#pragma once

#include <QPointer>
#include <QWidget>

class FontDocument;

// What every floating window of the main window is to the one that opens,
// places and closes it (PanelHost): made with the font on display it follows
// (what it edits lives in Settings), it says when it has closed, and it goes
// with its close, by whatever road (its own button, a menu item, the quit).
// A panel that keeps its own place between openings says so through
// restoreRectangle; the popover keeps none, and its host places it at its
// anchor every time.
class PanelWindow : public QWidget
{
    Q_OBJECT
public:
    PanelWindow(FontDocument *document, QWidget *mainWindow, Qt::WindowFlags flags);

    FontDocument *document() const;

    // Puts the panel where it stood when it last closed, as the preferences
    // keep it, on screen. False for a panel its host places against an
    // anchor instead.
    virtual bool restoreRectangle() { return false; }
    // Keeps where the panel stands now for its next opening.
    virtual void storeRectangle() const {}

signals:
    // The panel has closed and is about to be deleted.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<FontDocument> m_document;
};
