/*
 * Finds the ICC profile of the monitor that shows a rectangle and opens it with Little CMS.
 * profileForRect first picks a screen index from the application's screen geometries with
 * screenForRect. It then reads the bytes that x11ScreenProfileBytes fetches from that monitor's
 * root-window property, over the application's X11 connection. openProfile turns those bytes into
 * a handle named by the profile's English description. Each step answers failure with empty bytes
 * or one of the two texts, so the caller still gets a name to show.
 */
#include "platform/displayprofile.h"

#include <QGuiApplication>
#include <QScreen>

#include <lcms2.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace DisplayProfile {

namespace {

// ICC profiles are a few kilobytes, rarely a few megabytes; a property far
// larger than that is not a profile and is not read into memory.
constexpr quint32 kMaxProfileBytes = 32u * 1024u * 1024u;

// Null when the application is not a QGuiApplication or does not run on X11; profileForRect uses
// this as its test for X11.
xcb_connection_t *x11Connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

QByteArray readRootProperty(xcb_connection_t *connection, const QByteArray &name)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(setup);
    if (!roots.rem)
        return {};
    const xcb_window_t root = roots.data->root;

    // The atom is interned with only_if_exists set, so a property nobody published gives
    // XCB_ATOM_NONE instead of creating a new atom.
    xcb_intern_atom_reply_t *atomReply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1 /* only if it exists */, name.size(), name.constData()),
        nullptr);
    if (!atomReply)
        return {};
    const xcb_atom_t atom = atomReply->atom;
    std::free(atomReply);
    if (atom == XCB_ATOM_NONE)
        return {};

    // Read in pieces until nothing is left, so a profile of any reasonable
    // size comes whole whatever the server's request limits.
    QByteArray bytes;
    // GetProperty counts its offset and length in 32-bit words, so each request asks for up to 256
    // KiB, and the offset advances by the bytes received divided by four.
    constexpr quint32 kChunkWords = 64 * 1024;
    quint32 offsetWords = 0;
    for (;;) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, atom, XCB_GET_PROPERTY_TYPE_ANY, offsetWords, kChunkWords),
            nullptr);
        if (!reply)
            return {};
        const bool bytesFormat = reply->format == 8;
        const int length = xcb_get_property_value_length(reply);
        const quint32 after = reply->bytes_after;
        if (bytesFormat && length > 0)
            bytes.append(static_cast<const char *>(xcb_get_property_value(reply)), length);
        std::free(reply);
        // A non-byte format, or bytes held plus bytes still pending above kMaxProfileBytes, gives
        // empty: 30 MiB read with 3 MiB after is refused.
        if (!bytesFormat || quint64(bytes.size()) + after > kMaxProfileBytes)
            return {};
        // A reply with no bytes would leave the offset unchanged, so stopping here prevents an
        // endless loop.
        if (after == 0 || length <= 0)
            break;
        offsetWords += quint32(length) / 4;
    }
    return bytes;
}

} // namespace

void ProfileCloser::operator()(void *profile) const
{
    if (profile)
        cmsCloseProfile(static_cast<cmsHPROFILE>(profile));
}

int screenForRect(const QList<QRect> &screens, const QRectF &rect)
{
    const QPointF centre(rect.left() + rect.width() / 2.0, rect.top() + rect.height() / 2.0);
    for (int i = 0; i < screens.size(); ++i) {
        if (QRectF(screens[i]).contains(centre))
            return i;
    }
    // A rectangle whose centre lies off every screen, such as in a gap between monitors, takes the
    // first screen it overlaps.
    for (int i = 0; i < screens.size(); ++i) {
        if (QRectF(screens[i]).intersects(rect))
            return i;
    }
    return -1;
}

OpenedProfile openProfile(const QByteArray &iccBytes)
{
    OpenedProfile opened;
    // The name starts as the failure text, so each early return already reports that the profile
    // cannot be opened.
    opened.name = kCannotOpenProfile;
    if (iccBytes.isEmpty())
        return opened;
    cmsHPROFILE handle = cmsOpenProfileFromMem(iccBytes.constData(), cmsUInt32Number(iccBytes.size()));
    if (!handle)
        return opened;
    opened.profile.reset(handle);

    // With a null buffer the call returns the size needed, terminator included. Zero means no
    // description, so the handle is kept and the name is left empty.
    const cmsUInt32Number needed = cmsGetProfileInfoASCII(handle, cmsInfoDescription, "en", "US", nullptr, 0);
    if (needed == 0) {
        opened.name.clear();
        return opened;
    }
    std::vector<char> text(needed);
    cmsGetProfileInfoASCII(handle, cmsInfoDescription, "en", "US", text.data(), needed);
    text.back() = '\0';
    opened.name = QString::fromLatin1(text.data());
    return opened;
}

QByteArray x11ScreenProfileBytes(int screenIndex)
{
    if (screenIndex < 0)
        return {};
    xcb_connection_t *connection = x11Connection();
    if (!connection || xcb_connection_has_error(connection))
        return {};
    QByteArray name("_ICC_PROFILE");
    // The position in QGuiApplication::screens() is used as the monitor number, so index 2 reads
    // "_ICC_PROFILE_2".
    if (screenIndex > 0)
        name += '_' + QByteArray::number(screenIndex);
    return readRootProperty(connection, name);
}

Result profileForRect(int left, int top, int width, int height)
{
    Result result;
    result.name = kCannotIdentifyMonitor;
    // Without X11 there is no published profile to identify.
    if (!x11Connection())
        return result;

    QList<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    const int index = screenForRect(rects, QRectF(left, top, width, height));
    if (index < 0)
        return result;

    OpenedProfile opened = openProfile(x11ScreenProfileBytes(index));
    // Once a screen is found the monitor counts as identified, even when no profile opened; the
    // name is then kCannotOpenProfile.
    result.identified = true;
    result.name = opened.name;
    result.profile = std::move(opened.profile);
    return result;
}

} // namespace DisplayProfile
