#include "panels/panelwindow.h"

#include "document/fontdocument.h"

#include <QCloseEvent>

PanelWindow::PanelWindow(FontDocument *document, QWidget *mainWindow, Qt::WindowFlags flags)
    : QWidget(mainWindow, flags)
    , m_document(document)
{
    // Deleted later, not at once: a panel may be closed from inside one of
    // its own event handlers (its close picture).
    setAttribute(Qt::WA_DeleteOnClose);
}

FontDocument *PanelWindow::document() const
{
    return m_document;
}

void PanelWindow::closeEvent(QCloseEvent *event)
{
    storeRectangle();
    event->accept();
    emit closed();
}
