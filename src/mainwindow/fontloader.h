#pragma once

#include "fontbuild/fontbuildresult.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/fontface.h"

#include <QObject>
#include <QString>

#include <optional>

class BuildStatusPanel;
class FontBuildJob;
class FontDocument;
class GlyphListPane;
class QWidget;
class WindowShell;

// Loads the face chosen in the pop-ups: builds its record and glyph table
// (FontBuildJob, on worker threads) while the window stays usable, shows how
// far the build has come over the view, and puts the result into the document
// (the record) and the list pane (the glyph table); the rest of the window
// follows their change notices. A newer choice supersedes a running build,
// whose result never shows. The first load may take over the build the
// application started on the same face during the splash
// (WindowShell::takeStartBuild).
class FontLoader : public QObject
{
    Q_OBJECT
public:
    // The status panel is made over `statusHost` (the glyph view).
    FontLoader(const MainWindowServices &services, FontDocument *document, GlyphListPane *listPane,
               QWidget *statusHost, QObject *parent = nullptr);
    ~FontLoader() override;

    // A style was chosen: the last-used style is cleared until the choice's
    // result stores its own, whatever was being built stops, and
    // choiceStarted() goes out. `reload` marks a choice that lists the face
    // on show again, which does not repeat the alerts of its first load.
    void beginChoice(bool reload);
    // Loads `face`, chosen as `family` and `style` (the pop-ups' texts): a
    // face whose file is gone shows that over the empty view instead.
    void load(const FontFace &face, const QString &family, const QString &style);
    // The choice named no face: nothing is on show.
    void loadNothing();
    // Ends the running build, if any; nothing of it shows.
    void cancel();

    // A choice's build is still under way.
    bool isBuilding() const;
    FontBuildJob *buildJob() const { return m_job; }
    // Why the last choice shows no glyphs, or what its build is doing now;
    // empty when its glyphs are listed.
    QString buildStatusText() const;
    // Stores the choice under way as the last-used family and style, as its
    // result would (a rebuild of the pop-ups comes back to it).
    void keepChoiceUnderWay();
    // A choice clears the last-used style and stores the new one only with its
    // result; a quit before that keeps the style that was on show.
    void keepStyleOnShowForQuit();
    // The window's own opening is over: a choice from now on is no longer the
    // start-up's (when there is no shell to ask).
    void setOpened() { m_opening = false; }

signals:
    // A style was chosen, before its build starts; `starting` while the
    // program is still starting (the first face may keep the stored pan).
    void choiceStarted(bool starting);

private:
    void connectBuildJob();
    bool isStarting() const;
    // Builds the face, or waits for the build the application started on it
    // during the splash.
    void requestBuild(const FontFace &face);
    void buildStarted();
    void buildProgress(const QString &text, int done, int total);
    // The rest of the choice, with what the worker built.
    void applyBuild(const FontBuildResultPtr &result);
    void setBuildStatus(const QString &text);

    WindowShell *m_shell;
    FontDocument *m_document;
    GlyphListPane *m_listPane;
    BuildStatusPanel *m_statusPanel = nullptr;
    FontBuildJob *m_job = nullptr;
    // Whether the application's splash build was asked for already.
    bool m_startBuildAsked = false;
    // Of the running build: the pop-up texts of its choice.
    QString m_buildFamily;
    QString m_buildStyle;
    // The last-used style as it was before the running build's choice cleared it.
    QString m_styleBeforeBuild;
    // True while the window is being built (its opening runs then).
    bool m_opening = true;
    // Whether the running build is a reload of the face on show.
    bool m_buildIsReload = false;
    // The face on show when its build had an alert.
    std::optional<FontFace> m_alertedFace;
};
