#pragma once

#include "mainwindow/mainwindowservices.h"
#include "mainwindow/windowshell.h"
#include "platform/fontface.h"

#include <QObject>

#include <memory>
#include <optional>

class FontBuildJob;
class FontCatalog;

// The build of the last-used face, begun while the splash shows: the
// preferences already name the face, so its record and glyph table need not
// wait for the main window. The window's first style choice takes the job
// over (take()); it keeps the build when it chooses the same face and
// supersedes it otherwise, exactly as a newer choice supersedes a running
// build.
class StartBuild : public QObject
{
public:
    // The face the window's opening chooses for the stored family and style
    // (the names the pop-ups show): the last family row of that name, its
    // last style row of that name. None when a name is empty or not listed,
    // or the font file is gone: the window then chooses another face.
    static std::optional<FontFace> lastUsedFace(const FontCatalog &catalog, const QString &family,
                                                const QString &style);

    // Starts building `face` on a job made as the window makes its own.
    StartBuild(const FontFace &face, const MainWindowServices &services);
    ~StartBuild() override;

    // Hands the job over with what it has reported; afterwards this object
    // holds nothing. Nothing after cancel().
    StartedBuild take();
    // Ends the build when nobody took it (a quit during the splash, a window
    // that chose no face); nothing of it is ever delivered.
    void cancel();

private:
    std::unique_ptr<FontBuildJob> m_job;
    StartedBuild m_reported;
    bool m_cancelled = false;
};
