/*
 * Declares the one start-up call that loads the translation catalogues, plus two tables of inline
 * functions that each turn a fixed English text into the current interface language.
 * installTranslators must run before any of these functions is called for a window or menu. A
 * lookup made earlier finds no program translator and returns the English text, and the returned
 * QString is a copy that does not change when a catalogue is installed later. Localized holds the
 * texts of the program's own windows and LocalizedMenu those of the standard menus, each under its
 * own translation context, so an English text repeated in both tables is two separate catalogue
 * entries.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the interface that follow the user's language. Each function
// looks its text up on every call, keyed by module (the translation context)
// and constant name (the disambiguation), with the English text as the
// fallback; i18n/glyvora_ja.ts holds the Japanese. The preferences' own
// text is in settings/preferences.h; texts outside these tables use
// QCoreApplication::translate("Glyvora", ...).

namespace Localization {

// Installs Qt's own catalogue (so standard dialogs and buttons follow) and the
// program's for the interface language. Call once, before any window or menu
// is built. Returns true when the program's catalogue for a language other
// than English was loaded.
bool installTranslators();

} // namespace Localization

namespace Localized {
// The context, the English text and the constant name together form the key in the catalogue.
// Editing the English text of any entry here leaves its existing translation unmatched, and the
// English is shown until the catalogue is updated. When no installed translator has the entry,
// translate returns the English text unchanged. The arguments stay string literals so Qt's lupdate
// can extract them.
inline QString kFind() { return QCoreApplication::translate("Localized", "Find", "kFind"); }
inline QString kFontInfo() { return QCoreApplication::translate("Localized", "Font Info", "kFontInfo"); }
inline QString kStop() { return QCoreApplication::translate("Localized", "Stop", "kStop"); }
inline QString kExportList() { return QCoreApplication::translate("Localized", "Export List (.csv)", "kExportList"); }
inline QString kMenuAllGlyphs() { return QCoreApplication::translate("Localized", "All Glyphs...", "kMenuAllGlyphs"); }
inline QString kMenuChekedGlyphs() { return QCoreApplication::translate("Localized", "Cheked Glyphs...", "kMenuChekedGlyphs"); }
inline QString kList() { return QCoreApplication::translate("Localized", "List", "kList"); }
inline QString kUncheckedAll() { return QCoreApplication::translate("Localized", "Uncheck All", "kUncheckedAll"); }
inline QString Not_have_character_code() { return QCoreApplication::translate("Localized", "Not have character code", "Not_have_character_code"); }
inline QString kMenuZoomIn() { return QCoreApplication::translate("Localized", "Zoom In", "kMenuZoomIn"); }
inline QString kMenuZoomOut() { return QCoreApplication::translate("Localized", "Zoom Out", "kMenuZoomOut"); }
// The constant name is only the disambiguation. What the user sees is the English text after it,
// which says more than the name does.
inline QString Auto_Detection() { return QCoreApplication::translate("Localized", "Detect FontBBox configuration glyphs", "Auto_Detection"); }
inline QString kLabel_glyphs() { return QCoreApplication::translate("Localized", "glyphs", "kLabel_glyphs"); }
inline QString kLabel_making() { return QCoreApplication::translate("Localized", "making...", "kLabel_making"); }
inline QString kDark() { return QCoreApplication::translate("Localized", "Dark", "kDark"); }
inline QString kMetrics() { return QCoreApplication::translate("Localized", "Metrics", "kMetrics"); }
inline QString kLabel_Axes() { return QCoreApplication::translate("Localized", "Axes", "kLabel_Axes"); }
inline QString View_Setting() { return QCoreApplication::translate("Localized", "View Setting", "View_Setting"); }
inline QString kMenu_Check_Box_ascending() { return QCoreApplication::translate("Localized", "Check Box - ascending", "kMenu_Check_Box_ascending"); }
inline QString kMenu_GID_ascending() { return QCoreApplication::translate("Localized", "GID - ascending", "kMenu_GID_ascending"); }
inline QString kMenu_yMin_ascending() { return QCoreApplication::translate("Localized", "yMin - ascending", "kMenu_yMin_ascending"); }
inline QString kMenu_xMax_descending() { return QCoreApplication::translate("Localized", "xMax - descending", "kMenu_xMax_descending"); }
inline QString kMenu_yMax_descending() { return QCoreApplication::translate("Localized", "yMax - descending", "kMenu_yMax_descending"); }
inline QString kMenu_xMin_ascending() { return QCoreApplication::translate("Localized", "xMin - ascending", "kMenu_xMin_ascending"); }
inline QString Extract_VORG() { return QCoreApplication::translate("Localized", "Extract VORG", "Extract_VORG"); }
inline QString kExportPDF() { return QCoreApplication::translate("Localized", "Export PDF...", "kExportPDF"); }
inline QString The_file_could_not_be_saved() { return QCoreApplication::translate("Localized", "The file could not be saved.", "The_file_could_not_be_saved"); }
inline QString Please_check_the_permissions_You_may_not_have_write_permission() { return QCoreApplication::translate("Localized", "Please check the permissions. You may not have write permission.", "Please_check_the_permissions_You_may_not_have_write_permission"); }
inline QString kMenuZoomToFit() { return QCoreApplication::translate("Localized", "Zoom To Fit", "kMenuZoomToFit"); }
inline QString This_font_is_not_supported_All_information_is_not_acquired() { return QCoreApplication::translate("Localized", "This font is not supported. All information is not acquired.", "This_font_is_not_supported_All_information_is_not_acquired"); }
inline QString kCodepoint() { return QCoreApplication::translate("Localized", "Code point", "kCodepoint"); }
inline QString kCharacter() { return QCoreApplication::translate("Localized", "Character", "kCharacter"); }
// The trailing colon is part of the key, so the same word without it would be a different entry
// with no translation.
inline QString kLabelTransparencyGlyphShape() { return QCoreApplication::translate("Localized", "Transparency:", "kLabelTransparencyGlyphShape"); }
inline QString kHorizontal() { return QCoreApplication::translate("Localized", "Horizontal", "kHorizontal"); }
inline QString kVertical() { return QCoreApplication::translate("Localized", "Vertical", "kVertical"); }
inline QString kDirection() { return QCoreApplication::translate("Localized", "Direction", "kDirection"); }
inline QString Extract_VORG_simulation() { return QCoreApplication::translate("Localized", "Extract VORG (simulation)", "Extract_VORG_simulation"); }
inline QString Hide_Sidebar() { return QCoreApplication::translate("Localized", "Hide Sidebar", "Hide_Sidebar"); }
inline QString Show_Sidebar() { return QCoreApplication::translate("Localized", "Show Sidebar", "Show_Sidebar"); }
inline QString kSlideshow() { return QCoreApplication::translate("Localized", "Slideshow", "kSlideshow"); }
inline QString ksec() { return QCoreApplication::translate("Localized", "sec", "ksec"); }
inline QString kDelay() { return QCoreApplication::translate("Localized", "Delay:", "kDelay"); }
inline QString kLabel_Until_the_start() { return QCoreApplication::translate("Localized", "Until the start:", "kLabel_Until_the_start"); }
inline QString kRun() { return QCoreApplication::translate("Localized", "Run", "kRun"); }
inline QString kOpenRecent() { return QCoreApplication::translate("Localized", "Open Recent", "kOpenRecent"); }
inline QString kClearMenu() { return QCoreApplication::translate("Localized", "Clear Menu", "kClearMenu"); }
inline QString Copy_GID() { return QCoreApplication::translate("Localized", "Copy GID", "Copy_GID"); }
inline QString Copy_Name_CID() { return QCoreApplication::translate("Localized", "Copy Name/CID", "Copy_Name_CID"); }
// Only the word itself. Preferences::Could_not_save_settings is looked up under its own
// "Preferences" context, not under this table's.
inline QString kSave() { return QCoreApplication::translate("Localized", "Save", "kSave"); }
// "ja" when the Japanese catalogue is in use, else "en"; users compare it
// with "ja" to choose their Japanese or English branch.
inline QString klang() { return QCoreApplication::translate("Localized", "en", "klang"); }
inline QString Update_Font_Menu() { return QCoreApplication::translate("Localized", "Update Font Menu", "Update_Font_Menu"); }
inline QString kSelectFontFile() { return QCoreApplication::translate("Localized", "Select Font File...", "kSelectFontFile"); }
// Same English text as LocalizedMenu::kChangeLog but in the "Localized" context. The catalogue
// holds and translates the two separately.
inline QString Change_Log() { return QCoreApplication::translate("Localized", "Change Log", "Change_Log"); }
inline QString kSidebar() { return QCoreApplication::translate("Localized", "Sidebar", "kSidebar"); }
inline QString kMenuZoomInMore() { return QCoreApplication::translate("Localized", "Zoom In More", "kMenuZoomInMore"); }
inline QString kMenuZoomOutMore() { return QCoreApplication::translate("Localized", "Zoom Out More", "kMenuZoomOutMore"); }
inline QString kColorMode() { return QCoreApplication::translate("Localized", "Color Mode", "kColorMode"); }
inline QString kLight() { return QCoreApplication::translate("Localized", "Light", "kLight"); }
inline QString kBlue() { return QCoreApplication::translate("Localized", "Blue", "kBlue"); }
inline QString kLabelGlyphShape() { return QCoreApplication::translate("Localized", "Glyph Shape:", "kLabelGlyphShape"); }
inline QString kOutline() { return QCoreApplication::translate("Localized", "Outline", "kOutline"); }
// Case is part of the key as well: "families" here and "Styles" below are matched exactly as
// written.
inline QString kLabel_families() { return QCoreApplication::translate("Localized", "families", "kLabel_families"); }
inline QString kLabel_Styles() { return QCoreApplication::translate("Localized", "Styles", "kLabel_Styles"); }
inline QString Family_Name() { return QCoreApplication::translate("Localized", "Family Name", "Family_Name"); }
// The bracketed prefix belongs to the key too, so the whole sentence is translated as one entry.
inline QString kWARNING_UnsupportedVF() { return QCoreApplication::translate("Localized", "[WARNING]: Variable fonts are not supported. The information is incorrect.", "kWARNING_UnsupportedVF"); }
} // namespace Localized

namespace LocalizedMenu {
// From here on the context is "LocalizedMenu", so these menu texts are looked up apart from the
// Localized table, even where an English text matches one there.
inline QString kDelete() { return QCoreApplication::translate("LocalizedMenu", "Delete", "kDelete"); }
inline QString kCut() { return QCoreApplication::translate("LocalizedMenu", "Cut", "kCut"); }
inline QString kFile() { return QCoreApplication::translate("LocalizedMenu", "File", "kFile"); }
inline QString kEdit() { return QCoreApplication::translate("LocalizedMenu", "Edit", "kEdit"); }
inline QString kCopy() { return QCoreApplication::translate("LocalizedMenu", "Copy", "kCopy"); }
inline QString kPaste() { return QCoreApplication::translate("LocalizedMenu", "Paste", "kPaste"); }
inline QString kHelp() { return QCoreApplication::translate("LocalizedMenu", "Help", "kHelp"); }
inline QString kSelectAll() { return QCoreApplication::translate("LocalizedMenu", "Select All", "kSelectAll"); }
// The disambiguation "kFileClose" keeps this bare "Close" apart from any other "Close" entry in
// the LocalizedMenu context.
inline QString kFileClose() { return QCoreApplication::translate("LocalizedMenu", "Close", "kFileClose"); }
inline QString kWindow() { return QCoreApplication::translate("LocalizedMenu", "Window", "kWindow"); }
inline QString kMinimize() { return QCoreApplication::translate("LocalizedMenu", "Minimize", "kMinimize"); }
inline QString kZoom() { return QCoreApplication::translate("LocalizedMenu", "Zoom", "kZoom"); }
inline QString kBringAllToFront() { return QCoreApplication::translate("LocalizedMenu", "Bring All to Front", "kBringAllToFront"); }
// The same rule as Localized::klang(), a key of its own.
inline QString kLocal() { return QCoreApplication::translate("LocalizedMenu", "en", "kLocal"); }
inline QString kView() { return QCoreApplication::translate("LocalizedMenu", "View", "kView"); }
// Counterpart of Localized::Change_Log under the LocalizedMenu context, so a translator has to
// fill in both entries.
inline QString kChangeLog() { return QCoreApplication::translate("LocalizedMenu", "Change Log", "kChangeLog"); }
} // namespace LocalizedMenu
