#include "settings/settings.h"

#include "settings/preferences.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

bool *flagOf(Settings::Key key)
{
    using K = Settings::Key;
    switch (key) {
    case K::FontBBox: return &Preferences::pIsView_FontBBox;
    case K::Axes: return &Preferences::pIsView_axes;
    case K::Ascender: return &Preferences::pIsView_ascender;
    case K::Descender: return &Preferences::pIsView_descender;
    case K::CapHeight: return &Preferences::pIsView_capHeight;
    case K::XHeight: return &Preferences::pIsView_xHeight;
    case K::Vertical: return &Preferences::pIsVIew_Vertical;
    case K::Advance: return &Preferences::pIsView_advance;
    case K::Rect: return &Preferences::pIsView_rect;
    case K::ICF: return &Preferences::pIsView_ICF;
    case K::Embox: return &Preferences::pIsView_Embox;
    case K::BaseAlphabetic: return &Preferences::pIsView_baceAlphabetic;
    case K::Outline: return &Preferences::pIsView_Outline;
    case K::ShowViewSettingPanel: return &Preferences::pShowViewSettingPanel;
    default: return nullptr;
    }
}

// The same limits the preferences reader applies to a stored value.
constexpr double kMaxSeconds = 2147483.0;

template <typename T>
bool store(T &target, T value)
{
    if (target == value)
        return false;
    target = value;
    return true;
}

} // namespace

Settings::Settings(QObject *parent) : QObject(parent) {}

Settings &Settings::instance()
{
    // Parented to the application object when there is one, so it goes with
    // it; a program without one (a benchmark) keeps it for its lifetime.
    static QPointer<Settings> settings;
    if (!settings)
        settings = new Settings(QCoreApplication::instance());
    return *settings;
}

bool Settings::drawsView(Key key)
{
    switch (key) {
    case Key::SearchMode:
    case Key::SlideshowStartWait:
    case Key::SlideshowDelay:
    case Key::ShowViewSettingPanel:
        return false;
    default:
        return true;
    }
}

void Settings::notify(Key key)
{
    emit changed(key);
    if (drawsView(key))
        emit viewChanged();
}

bool Settings::flag(Key key) const
{
    const bool *f = flagOf(key);
    return f && *f;
}

void Settings::setFlag(Key key, bool on)
{
    if (bool *f = flagOf(key); f && store(*f, on))
        notify(key);
}

int Settings::kindAscenderDescender() const
{
    return int(std::clamp<qint64>(Preferences::pView_KindAscenderDescender, 0, 2));
}

void Settings::setKindAscenderDescender(int kind)
{
    if (store(Preferences::pView_KindAscenderDescender, qint64(std::clamp(kind, 0, 2))))
        notify(Key::KindAscenderDescender);
}

int Settings::colorMode() const
{
    return int(std::clamp<qint64>(Preferences::pView_ColorMode, 0, 2));
}

void Settings::setColorMode(int mode)
{
    if (store(Preferences::pView_ColorMode, qint64(std::clamp(mode, 0, 2))))
        notify(Key::ColorMode);
}

double Settings::transparency() const
{
    return Preferences::pTransparencySelectedGlyphShape;
}

void Settings::setTransparency(double value)
{
    if (!std::isfinite(value))
        return;
    if (store(Preferences::pTransparencySelectedGlyphShape, std::clamp(value, 0.1, 1.0)))
        notify(Key::Transparency);
}

int Settings::zoom() const
{
    return int(std::clamp<qint64>(Preferences::pView_SliderValue, kMinZoom, kMaxZoom));
}

void Settings::setZoom(int zoom)
{
    if (store(Preferences::pView_SliderValue, qint64(std::clamp(zoom, kMinZoom, kMaxZoom))))
        notify(Key::Zoom);
}

int Settings::searchMode() const
{
    return int(std::clamp<qint64>(Preferences::pSearchMode, 0, 4));
}

void Settings::setSearchMode(int mode)
{
    if (store(Preferences::pSearchMode, qint64(std::clamp(mode, 0, 4))))
        notify(Key::SearchMode);
}

double Settings::slideshowStartWait() const
{
    return Preferences::pSlideshowStartWait;
}

void Settings::setSlideshowStartWait(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
        return;
    if (store(Preferences::pSlideshowStartWait, seconds))
        notify(Key::SlideshowStartWait);
}

double Settings::slideshowDelay() const
{
    return Preferences::pSlideshowDelay;
}

void Settings::setSlideshowDelay(double seconds)
{
    // A zero step would spin the interface.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxSeconds)
        return;
    if (store(Preferences::pSlideshowDelay, seconds))
        notify(Key::SlideshowDelay);
}
