#pragma once

#include "settings/prefsfile.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

// Every preference of the program as a module-wide value. Read fills them when
// the application opens, Save writes them back when it quits; in between the
// windows read and change them directly and the file is not touched.
namespace Preferences {

extern bool pIsView_FontBBox;
extern bool pIsView_axes;
extern bool pIsView_ascender;
extern bool pIsView_descender;
extern qint64 pView_KindAscenderDescender; // 0 to 2
extern bool pIsView_capHeight;
extern bool pIsView_xHeight;
extern bool pIsVIew_Vertical;
extern bool pIsView_advance;
extern bool pIsView_rect;
extern bool pIsView_ICF;
extern bool pIsView_Embox;
extern bool pIsView_baceAlphabetic;
extern bool pIsView_Outline;
extern qint64 pView_ColorMode; // 0 to 2
extern double pTransparencySelectedGlyphShape; // 0.1 to 1.0
extern qint64 pView_SliderValue; // zoom, 50 to 1000
extern qint64 pView_StartPosX;
extern qint64 pView_StartPosY;
extern qint64 pSplitterPosX;
extern bool pShowViewSettingPanel;
extern bool pShowFonInfoPanel;
extern bool pShowSlideshowPanel;
extern qint64 pSearchMode; // 0 name, 1 code point, 2 character, 3 GID, 4 CID
extern double pSlideshowStartWait; // seconds
extern double pSlideshowDelay; // seconds, above 0
extern qint64 pWinTop;
extern qint64 pWinLeft;
extern qint64 pWinWidth;
extern qint64 pWinHeight;
extern qint64 pInfoPanelTop;
extern qint64 pInfoPanelLeft;
extern qint64 pInfoPanelWidth;
extern qint64 pInfoPanelHeight;
extern qint64 pSlideshowPanelTop;
extern qint64 pSlideshowPanelLeft;
extern QString pLastUsedFamily;
extern QString pLastUsedStyle;

// The folder and file name: <config>/glyvora/glyvora.pref.
inline constexpr const char kAppName[] = "glyvora";

// Smallest sizes the windows accept; a stored rectangle below them is
// replaced by the defaults. The main window's width is its minimum with the
// sidebar hidden.
inline constexpr qint64 kMainWindowMinWidth = 624;
inline constexpr qint64 kMainWindowMinHeight = 300;
inline constexpr qint64 kInfoPanelMinWidth = 260;
inline constexpr qint64 kInfoPanelMinHeight = 300;

// What Read needs from the running program, injected so it can be tested
// without the application object.
struct ReadServices
{
    // The user's configuration folder; empty means defaultConfigRoot().
    QString configRoot;
    // The keys held down right now; empty means
    // QGuiApplication::queryKeyboardModifiers().
    std::function<Qt::KeyboardModifiers()> modifiers;
    // Deletion primitive for the reset; empty means unlink/rmdir.
    PrefsFile::DeleteEntry deleteEntry;
};

// Creates the store for <configRoot>/<appName>, replacing any earlier one.
void Initialize(const QString &appName, const QString &configRoot);

// Runs once when the application opens, before any window exists. Holding
// Ctrl+Shift deletes our preferences folder first. Stored recent entries are
// appended to recentList in their stored order. Every value is checked; one
// that would break the program takes its default.
// Returns the alert the reset asks to show (empty when none).
PrefsFile::RemoveAlert Read(QStringList &recentList, const ReadServices &services = {});

// Puts every value and a copy of recentList into the store and writes the
// file. False when there is no store or the file cannot be written.
bool Save(const QStringList &recentList);

// The defaults; the pan, the last family and style and the recent list stay.
void SetDefault();

// The store created by Initialize or Read (null before).
PrefsFile *Prefs();

} // namespace Preferences
