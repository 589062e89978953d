#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

// The colour profile of the display that shows a window. On X11 a colour
// manager publishes each monitor's ICC profile as a property of the first
// root window: "_ICC_PROFILE" for monitor 0, "_ICC_PROFILE_n" for monitor n.
// Elsewhere no profile is known and the monitor cannot be identified.
namespace DisplayProfile {

// Closes a Little CMS profile handle (a cmsHPROFILE).
struct ProfileCloser {
    void operator()(void *profile) const;
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

inline const QString kCannotIdentifyMonitor = QStringLiteral("(Cannot identify the monitor)");
inline const QString kCannotOpenProfile = QStringLiteral("(profile cannot be opened)");

// Which of the screens (in global coordinates) shows the rectangle: the first
// holding its centre, else the first it overlaps, else -1.
int screenForRect(const QList<QRect> &screens, const QRectF &rect);

struct OpenedProfile {
    QString name;          // the profile's English description, or kCannotOpenProfile
    ProfileHandle profile; // null when the bytes are not a profile
};

// Opens ICC profile bytes with Little CMS. Empty or malformed bytes give
// kCannotOpenProfile and no profile. A profile without a description is
// named by an empty text, as Little CMS reports it.
OpenedProfile openProfile(const QByteArray &iccBytes);

// The ICC profile bytes published for monitor `screenIndex` on the X11
// display the application runs on; empty when there is none, when the
// property is not made of bytes, or when the application does not run on X11.
QByteArray x11ScreenProfileBytes(int screenIndex);

struct Result {
    QString name;          // the profile's name or one of the two texts above
    ProfileHandle profile; // set only when a profile was opened
    bool identified = false; // false: kCannotIdentifyMonitor, profile untouched
};

// The profile of the screen showing the rectangle (left, top, width, height in
// global logical coordinates), among the application's screens.
Result profileForRect(int left, int top, int width, int height);

} // namespace DisplayProfile
