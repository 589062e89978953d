#pragma once

#include "fontbuild/fontbuildresult.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/fontface.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class BuildStatusPanel;
class FontBuildJob;
class FontCatalog;
class FontDocument;
class GlyphListPane;
class PopupMenu;
class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

// The choice of the face on display: the family search, the family and style
// pop-ups with their counts, the font catalogue they list, and the build a
// style choice starts (FontBuildJob, on worker threads), with its status over
// the view; also font files activated for this run and the take-over of the
// build the application started during the splash. What it builds goes to
// the document (the record) and the list pane (the glyph table); nothing else
// is told directly: the rest of the window follows their change notices.
//
// Rebuilding the family pop-up selects the last-used family (else
// "Helvetica", else the first), which fills the style pop-up and selects a
// style, which loads that face. A newer choice supersedes a running build,
// whose result never shows.
class FontChooser : public QObject
{
    Q_OBJECT
public:
    // The controls are made in `sidebar`, the build's status panel over
    // `statusHost` (the glyph view).
    FontChooser(MainWindowServices services, FontDocument *document, GlyphListPane *listPane, QWidget *sidebar,
                QWidget *statusHost, QObject *parent = nullptr);
    ~FontChooser() override;

    QLineEdit *CocoaControlSearchFamilyName = nullptr;
    QLabel *LabelFamilyCount = nullptr;
    QLabel *LabelStyleCount = nullptr;
    PopupMenu *PopupMenuFamily = nullptr;
    PopupMenu *PopupMenuStyle = nullptr;

    // Family row to preselect while the family pop-up is rebuilt; -1 while none is known.
    int firstSelectIndex = 0;
    // The next filling of the style pop-up selects the row named pLastUsedStyle.
    bool IsNeedStyleSelect = false;

    void MakeFontFamilyMenu();
    // The families whose name or localized name contains `text`, ignoring case.
    void findFamilyName(const QString &text);
    void PopupMenuFamily_SelectionChanged(int row);
    void PopupMenuStyle_SelectionChanged(int row);
    // Selects `style` of the family in row `familyRow` (one style change),
    // loading the face again when it is the one on show.
    void selectFamilyAndStyle(int familyRow, const QString &family, const QString &style);
    // The style texts the style pop-up shows for the family in `row`.
    QStringList stylesOfFamilyRow(int row) const;

    // File > Select Font File...: activates the chosen font files for this
    // process and, after them, rebuilds the family pop-up once, keeping the
    // face on show. A file that is no font, and a name the dialog could not
    // spell (so that it may name another file), are refused with an alert.
    // False when nothing was chosen or nothing chosen exists.
    bool _FileSelectFontFile_Action(int index = 0);
    // The dialog File > Select Font File... asks with: font files in either
    // letter case, several at once, starting where the last file dialog of
    // this run ended. The caller owns it.
    static QFileDialog *makeFontFileDialog(QWidget *parent);
    // File > Update Font Menu: lists the installed fonts anew, at once.
    bool _FileUpdateFontMenu_Action();
    // Activates one font file (.otf .ttf .ttc .otc .dfont in any letter
    // case) for this process; false for a missing file, another kind of
    // file, or one activated already.
    static bool activateFontFile(const QString &path);

    // The list's side of a build: before it (remember the selection and
    // scroll position, "making...", no rows) and after it (install the table,
    // alert on a failed run, make the rows, sort by GID, count, selection).
    // The alert goes to `showAlert` when one is given, else to the alert sink.
    using AlertShower = std::function<void(const QString &message, const QString &explanation)>;
    void beginGlyphList();
    void makeGlyphList(GlyphBuildResult &&built, const AlertShower &showAlert = {});

    // A style choice's build is still under way.
    bool isBuilding() const;
    FontBuildJob *buildJob() const { return m_job; }
    // A build job as the chooser makes its own, from the services.
    static FontBuildJob *makeBuildJob(const MainWindowServices &services, QObject *parent);
    // Why the last style choice shows no glyphs, or what its build is doing
    // now; empty when its glyphs are listed.
    QString buildStatusText() const;
    // A style choice clears the last-used style and stores the new one only
    // with its result; a quit before that keeps the style that was on show.
    void keepStyleOnShowForQuit();
    // The chooser's own opening is over: a style chosen from now on is no
    // longer the start-up's (when there is no shell to ask).
    void setOpened() { m_opening = false; }

signals:
    // A style was chosen, before its build starts; `starting` while the
    // program is still starting (the first face may keep the stored pan).
    void styleChosen(bool starting);

private:
    void createControls(QWidget *sidebar, QWidget *statusHost);
    void connectBuildJob();
    void familySearchAction();
    // Empties the pop-ups, the list and the counts before a family rebuild.
    void emptyFontSelection();
    // A family's name in the interface language, else its own name.
    QString shownFamilyName(const QString &family) const;
    // Rebuilds the family pop-up, coming back to the face chosen last, also
    // when that choice is still being built.
    void rebuildFontMenuKeepingFace();
    // Lists every family again around the face on show, which loads again
    // in the list's place (selected row and scroll position); an alert it
    // raised when it was chosen is not raised again.
    void reloadEveryFamily();
    // Ends the running build, if any; nothing of it shows.
    void cancelBuild();
    // Builds the face chosen, or waits for the build the application started
    // on it during the splash.
    void requestBuild(const FontFace &face);
    void buildStarted(quint64 build);
    void buildProgress(const QString &text, int done, int total);
    // The rest of the style choice, with what the worker built.
    void applyBuild(const FontBuildResultPtr &result);
    bool isStarting() const;
    void setBuildStatus(const QString &text);
    // Shows the emptied controls at once, before a long listing.
    void repaintWindow();

    MainWindowServices m_services;
    FontDocument *m_document;
    GlyphListPane *m_listPane;
    QWidget *m_sidebar = nullptr;
    std::unique_ptr<FontCatalog> m_catalog;
    // The faces of the style pop-up's rows, row by row.
    QList<FontFace> m_styleFaces;
    QAction *m_familySearchClear = nullptr;
    BuildStatusPanel *m_buildPanel = nullptr;
    FontBuildJob *m_job = nullptr;
    // Of the running build: the pop-up texts of its choice.
    QString m_buildFamily;
    QString m_buildStyle;
    // pLastUsedStyle as it was before the running build's choice cleared it.
    QString m_styleBeforeBuild;
    // True while the window is being built (its opening runs then).
    bool m_opening = true;
    // Runs the family rebuild after font files were activated.
    QTimer *m_activationRebuild = nullptr;
    // While every family is listed again around the face on show, and
    // whether the running build is such a reload.
    bool m_reloading = false;
    bool m_buildIsReload = false;
    // The face on show when its build had an alert.
    std::optional<FontFace> m_alertedFace;
};
