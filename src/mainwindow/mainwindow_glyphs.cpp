// The main window's side of the glyph table: the list before and after the
// build of a chosen face, which runs on worker threads (FontBuildJob).

#include "mainwindow/mainwindow.h"

#include "document/fontdocument.h"
#include "helpers/alertsink.h"
#include "mainwindow/glyphlistpane.h"

void MainWindow::beginGlyphList()
{
    m_listPane->beginBuild();
}

void MainWindow::makeGlyphList(GlyphBuildResult &&built)
{
    if (!ft()) {
        m_listPane->abandonBuild();
        return;
    }
    FontRecordBuilder::BuildAlert alert;
    const bool complete = m_listPane->applyBuild(std::move(built), &alert);
    if (!alert.isEmpty())
        AlertSink::show(alert.message, alert.explanation);
    if (complete)
        m_listPane->finishBuild();
    else
        m_listPane->abandonBuild();
    RefreshGlyphViewer();
}
