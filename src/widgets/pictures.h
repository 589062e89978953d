#pragma once

#include <QPixmap>

// The program's own button and splash artwork, drawn once on first use and kept
// for the life of the process (each accessor returns the same picture).
namespace Pictures {

const QPixmap &ButtonSidebar();
const QPixmap &ButtonSidebarOver();
const QPixmap &ButtonGear();
const QPixmap &ButtonGearOver();
const QPixmap &ButtonSetting();
const QPixmap &ButtonSettingDisabled();
const QPixmap &splash();

} // namespace Pictures
