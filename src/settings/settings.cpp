#include "settings/settings.h"

#include "helpers/windowrect.h"
#include "settings/preferences.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <climits>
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
    case K::ShowFontInfoPanel: return &Preferences::pShowFonInfoPanel;
    case K::ShowSlideshowPanel: return &Preferences::pShowSlideshowPanel;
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

// The nearest rectangle the reader would accept: at least `minimum` in size,
// every edge within the stored coordinate limit.
QRect storableRect(const QRect &rect, const QSize &minimum)
{
    const qint64 limit = WindowEx::kMaxStoredCoordinate;
    const qint64 width = std::clamp<qint64>(rect.width(), minimum.width(), limit);
    const qint64 height = std::clamp<qint64>(rect.height(), minimum.height(), limit);
    const qint64 left = std::clamp<qint64>(rect.x(), -limit, limit - width);
    const qint64 top = std::clamp<qint64>(rect.y(), -limit, limit - height);
    return QRect(int(left), int(top), int(width), int(height));
}

bool storeRect(qint64 &top, qint64 &left, qint64 &width, qint64 &height, const QRect &rect)
{
    bool moved = store(top, qint64(rect.y()));
    moved = store(left, qint64(rect.x())) || moved;
    moved = store(width, qint64(rect.width())) || moved;
    return store(height, qint64(rect.height())) || moved;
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
    return key <= Key::Zoom;
}

void Settings::notify(Key key)
{
    emit changed(key);
    if (drawsView(key))
        emit viewChanged();
}

QVariant Settings::value(Key key) const
{
    switch (key) {
    case Key::KindAscenderDescender: return kindAscenderDescender();
    case Key::ColorMode: return colorMode();
    case Key::Transparency: return transparency();
    case Key::Zoom: return zoom();
    case Key::SearchMode: return searchMode();
    case Key::SlideshowStartWait: return slideshowStartWait();
    case Key::SlideshowDelay: return slideshowDelay();
    case Key::MainWindowRect: return mainWindowRect();
    case Key::FontInfoPanelRect: return fontInfoPanelRect();
    case Key::SlideshowPanelPos: return slideshowPanelPos();
    case Key::SplitterPosition: return splitterPosition();
    case Key::StartPanX: return startPan().x();
    case Key::StartPanY: return startPan().y();
    case Key::LastUsedFamily: return lastUsedFamily();
    case Key::LastUsedStyle: return lastUsedStyle();
    default: return flag(key);
    }
}

void Settings::setValue(Key key, const QVariant &value)
{
    switch (key) {
    case Key::KindAscenderDescender: setKindAscenderDescender(value.toInt()); break;
    case Key::ColorMode: setColorMode(value.toInt()); break;
    case Key::Transparency: setTransparency(value.toDouble()); break;
    case Key::Zoom: setZoom(value.toInt()); break;
    case Key::SearchMode: setSearchMode(value.toInt()); break;
    case Key::SlideshowStartWait: setSlideshowStartWait(value.toDouble()); break;
    case Key::SlideshowDelay: setSlideshowDelay(value.toDouble()); break;
    case Key::MainWindowRect: setMainWindowRect(value.toRect()); break;
    case Key::FontInfoPanelRect: setFontInfoPanelRect(value.toRect()); break;
    case Key::SlideshowPanelPos: setSlideshowPanelPos(value.toPoint()); break;
    case Key::SplitterPosition: setSplitterPosition(value.toInt()); break;
    case Key::StartPanX: setStartPan({value.toInt(), startPan().y()}); break;
    case Key::StartPanY: setStartPan({startPan().x(), value.toInt()}); break;
    case Key::LastUsedFamily: setLastUsedFamily(value.toString()); break;
    case Key::LastUsedStyle: setLastUsedStyle(value.toString()); break;
    default: setFlag(key, value.toBool()); break;
    }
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

QRect Settings::mainWindowRect() const
{
    using namespace Preferences;
    return QRect(int(pWinLeft), int(pWinTop), int(pWinWidth), int(pWinHeight));
}

void Settings::setMainWindowRect(const QRect &rect)
{
    using namespace Preferences;
    const QRect r = storableRect(rect, {int(kMainWindowMinWidth), int(kMainWindowMinHeight)});
    if (storeRect(pWinTop, pWinLeft, pWinWidth, pWinHeight, r))
        notify(Key::MainWindowRect);
}

QRect Settings::fontInfoPanelRect() const
{
    using namespace Preferences;
    return QRect(int(pInfoPanelLeft), int(pInfoPanelTop), int(pInfoPanelWidth), int(pInfoPanelHeight));
}

void Settings::setFontInfoPanelRect(const QRect &rect)
{
    using namespace Preferences;
    const QRect r = storableRect(rect, {int(kInfoPanelMinWidth), int(kInfoPanelMinHeight)});
    if (storeRect(pInfoPanelTop, pInfoPanelLeft, pInfoPanelWidth, pInfoPanelHeight, r))
        notify(Key::FontInfoPanelRect);
}

QPoint Settings::slideshowPanelPos() const
{
    return QPoint(int(Preferences::pSlideshowPanelLeft), int(Preferences::pSlideshowPanelTop));
}

void Settings::setSlideshowPanelPos(const QPoint &topLeft)
{
    const QPoint p = storableRect(QRect(topLeft, QSize(0, 0)), {0, 0}).topLeft();
    bool moved = store(Preferences::pSlideshowPanelTop, qint64(p.y()));
    moved = store(Preferences::pSlideshowPanelLeft, qint64(p.x())) || moved;
    if (moved)
        notify(Key::SlideshowPanelPos);
}

int Settings::splitterPosition() const
{
    return int(std::clamp<qint64>(Preferences::pSplitterPosX, 0, INT_MAX));
}

void Settings::setSplitterPosition(int x)
{
    if (store(Preferences::pSplitterPosX, qint64(std::max(x, 0))))
        notify(Key::SplitterPosition);
}

QPoint Settings::startPan() const
{
    return QPoint(int(Preferences::pView_StartPosX), int(Preferences::pView_StartPosY));
}

void Settings::setStartPan(const QPoint &pan)
{
    if (store(Preferences::pView_StartPosX, qint64(pan.x())))
        notify(Key::StartPanX);
    if (store(Preferences::pView_StartPosY, qint64(pan.y())))
        notify(Key::StartPanY);
}

QString Settings::lastUsedFamily() const
{
    return Preferences::pLastUsedFamily;
}

void Settings::setLastUsedFamily(const QString &family)
{
    if (store(Preferences::pLastUsedFamily, family))
        notify(Key::LastUsedFamily);
}

QString Settings::lastUsedStyle() const
{
    return Preferences::pLastUsedStyle;
}

void Settings::setLastUsedStyle(const QString &style)
{
    if (store(Preferences::pLastUsedStyle, style))
        notify(Key::LastUsedStyle);
}
