#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

// The program's own button and splash artwork and its icon, drawn once on first use and kept
// for the life of the process (each accessor returns the same picture).
namespace Pictures {

// Light appearance; Dark for the dark appearance; White over a glyph view
// drawn in its white-on-colour mode; Over while the pointer is on the button.
const QPixmap &ButtonSidebar();
const QPixmap &ButtonSidebarOver();
const QPixmap &ButtonSidebarDark();
const QPixmap &ButtonSidebarDarkOver();
const QPixmap &ButtonSidebarWhite();
const QPixmap &ButtonSidebarWhiteOver();
const QPixmap &ButtonGear();
const QPixmap &ButtonGearOver();
const QPixmap &ButtonGearDark();
const QPixmap &ButtonGearDarkOver();
const QPixmap &ButtonGearWhite();
const QPixmap &ButtonGearWhiteOver();
const QPixmap &ButtonSetting();
const QPixmap &ButtonSettingDisabled();
const QPixmap &ButtonSettingDark();
const QPixmap &ButtonSettingDarkDisabled();
// The close button of the view-settings popover: a grey disc filling the
// picture, with a white cross.
const QPixmap &ButtonCloseX();
// The same drawing into disc, darker while pressed, for a button that paints
// at its screen's own resolution.
void paintCloseX(QPainter &painter, const QRectF &disc, bool pressed);
// The splash: the program's icon beside its name and version.
const QPixmap &splash();
// The program's icon, as the desktop entry installs it (the built-in copy of
// the installed picture): the splash, the About box and the windows show it.
const QIcon &programIcon();

} // namespace Pictures
