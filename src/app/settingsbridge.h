#pragma once

// The preference values and localized texts the application shell and the main
// window read. They belong to the settings module; until that module is part of
// the build this header supplies the same names with their documented defaults,
// so the shell can be built and tested on its own. Once settings/preferences.h
// and settings/localized.h exist they are used instead, unchanged.

#if __has_include("settings/preferences.h")
#include "settings/preferences.h"
#else
#include <QCoreApplication>
#include <QString>
namespace Preferences {
inline int pWinTop = 70;
inline int pWinLeft = 100;
inline int pWinWidth = 1200;
inline int pWinHeight = 750;
inline int pSplitterPosX = 329;
inline bool pShowFonInfoPanel = false;
inline bool pShowSlideshowPanel = false;
inline int pView_SliderValue = 250;
inline QString Could_not_save_settings()
{
    return QCoreApplication::translate("Preferences", "Could not save settings.", "Could_not_save_settings");
}
} // namespace Preferences
#define GLYVORA_SETTINGS_PENDING 1
#endif

#if __has_include("settings/localized.h")
#include "settings/localized.h"
#else
#include <QCoreApplication>
#include <QLocale>
#include <QString>
namespace Localized {
inline QString kSidebar() { return QCoreApplication::translate("Localized", "Sidebar", "kSidebar"); }
inline QString View_Setting() { return QCoreApplication::translate("Localized", "View Setting", "View_Setting"); }
inline QString Family_Name() { return QCoreApplication::translate("Localized", "Family Name", "Family_Name"); }
} // namespace Localized
namespace LocalizedMenu {
inline QString kFile() { return QCoreApplication::translate("LocalizedMenu", "File", "kFile"); }
inline QString kHelp() { return QCoreApplication::translate("LocalizedMenu", "Help", "kHelp"); }
inline QString kLocal()
{
    return QLocale().language() == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}
} // namespace LocalizedMenu
#endif
