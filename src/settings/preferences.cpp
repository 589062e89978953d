#include "settings/preferences.h"

#include "helpers/windowrect.h"

#include <QGuiApplication>
#include <QJsonArray>

#include <climits>
#include <cmath>
#include <optional>

namespace Preferences {

bool pIsView_FontBBox = false;
bool pIsView_axes = false;
bool pIsView_ascender = false;
bool pIsView_descender = false;
qint64 pView_KindAscenderDescender = 0;
bool pIsView_capHeight = false;
bool pIsView_xHeight = false;
bool pIsVIew_Vertical = false;
bool pIsView_advance = false;
bool pIsView_rect = false;
bool pIsView_ICF = false;
bool pIsView_Embox = false;
bool pIsView_baceAlphabetic = false;
bool pIsView_Outline = false;
qint64 pView_ColorMode = 0;
double pTransparencySelectedGlyphShape = 0.0;
qint64 pView_SliderValue = 0;
qint64 pView_StartPosX = 0;
qint64 pView_StartPosY = 0;
qint64 pSplitterPosX = 0;
bool pShowViewSettingPanel = false;
bool pShowFonInfoPanel = false;
bool pShowSlideshowPanel = false;
qint64 pSearchMode = 0;
double pSlideshowStartWait = 0.0;
double pSlideshowDelay = 0.0;
qint64 pWinTop = 0;
qint64 pWinLeft = 0;
qint64 pWinWidth = 0;
qint64 pWinHeight = 0;
qint64 pInfoPanelTop = 0;
qint64 pInfoPanelLeft = 0;
qint64 pInfoPanelWidth = 0;
qint64 pInfoPanelHeight = 0;
qint64 pSlideshowPanelTop = 0;
qint64 pSlideshowPanelLeft = 0;
QString pLastUsedFamily;
QString pLastUsedStyle;

namespace {

std::unique_ptr<PrefsFile> gPrefs;

// The "prefsVer" of the file read at start when it was 9 or more, so that a
// file written by a newer version is not marked older on the next save.
qint64 gFileVersion = 0;

constexpr int kCurrentVersion = 9;

// A slideshow time in seconds is later turned into milliseconds in an int.
constexpr double kMaxSeconds = 2147483.0;

// The state of every value when the process starts.
void ClearAll()
{
    pIsView_FontBBox = pIsView_axes = pIsView_ascender = pIsView_descender = false;
    pIsView_capHeight = pIsView_xHeight = pIsVIew_Vertical = pIsView_advance = false;
    pIsView_rect = pIsView_ICF = pIsView_Embox = pIsView_baceAlphabetic = pIsView_Outline = false;
    pView_KindAscenderDescender = pView_ColorMode = pView_SliderValue = 0;
    pTransparencySelectedGlyphShape = 0.0;
    pView_StartPosX = pView_StartPosY = pSplitterPosX = 0;
    pShowViewSettingPanel = pShowFonInfoPanel = pShowSlideshowPanel = false;
    pSearchMode = 0;
    pSlideshowStartWait = pSlideshowDelay = 0.0;
    pWinTop = pWinLeft = pWinWidth = pWinHeight = 0;
    pInfoPanelTop = pInfoPanelLeft = pInfoPanelWidth = pInfoPanelHeight = 0;
    pSlideshowPanelTop = pSlideshowPanelLeft = 0;
    pLastUsedFamily.clear();
    pLastUsedStyle.clear();
}

std::optional<qint64> integralNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

// A key missing from a version-9 file reads as false, 0 or "", as older
// versions of the program left it; the range check that follows decides
// whether that value can stand. A value of the wrong kind fails the check.
bool readBool(const PrefsFile &store, const QString &key, bool fallback)
{
    if (!store.Has(key))
        return false;
    const QJsonValue value = store.Get(key);
    return value.isBool() ? value.toBool() : fallback;
}

qint64 readInteger(const PrefsFile &store, const QString &key, qint64 low, qint64 high,
                   qint64 fallback)
{
    std::optional<qint64> value = qint64(0);
    if (store.Has(key))
        value = integralNumber(store.Get(key));
    return value && *value >= low && *value <= high ? *value : fallback;
}

std::optional<double> readDouble(const PrefsFile &store, const QString &key)
{
    if (!store.Has(key))
        return 0.0;
    const QJsonValue value = store.Get(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

QString readString(const PrefsFile &store, const QString &key)
{
    if (!store.Has(key))
        return QString();
    const QJsonValue value = store.Get(key);
    return value.isString() ? value.toString() : QString();
}

// A geometry array: at least `count` numbers within int range, else nothing.
// A missing key gives zeros, which then meet the caller's size check.
std::optional<QList<qint64>> readGeometry(const PrefsFile &store, const QString &key, int count)
{
    if (!store.Has(key))
        return QList<qint64>(count, 0);
    QList<qint64> values;
    try {
        values = store.GetArrayInteger(key);
    } catch (const PreferenceNotFoundException &) {
        return std::nullopt;
    }
    if (values.size() < count)
        return std::nullopt;
    values.resize(count);
    for (const qint64 v : std::as_const(values)) {
        if (v < INT_MIN || v > INT_MAX)
            return std::nullopt;
    }
    return values;
}

// Stored as top, left, width, height. A window placed or sized near the
// int limits would overflow the rectangle arithmetic of every window.
bool isStorableGeometry(const QList<qint64> &g)
{
    return WindowEx::isStorableRect(g[1], g[0], g[2], g[3]);
}

void readValues(const PrefsFile &store, QStringList &recentList)
{
    pIsView_FontBBox = readBool(store, QStringLiteral("view:FontBBox"), true);
    pIsView_axes = readBool(store, QStringLiteral("view:axes"), true);
    pIsView_ascender = readBool(store, QStringLiteral("view:ascender"), true);
    pIsView_descender = readBool(store, QStringLiteral("view:descender"), true);
    pIsView_Outline = readBool(store, QStringLiteral("view:Outline"), false);
    pView_KindAscenderDescender = readInteger(store, QStringLiteral("view:KindAscenderDescender"), 0, 2, 0);
    pIsView_capHeight = readBool(store, QStringLiteral("view:capHeight"), false);
    pIsView_xHeight = readBool(store, QStringLiteral("view:xHeight"), false);
    pIsVIew_Vertical = readBool(store, QStringLiteral("view:Vertical"), false);
    pIsView_advance = readBool(store, QStringLiteral("view:advance"), false);
    pIsView_rect = readBool(store, QStringLiteral("view:rect"), true);
    pIsView_ICF = readBool(store, QStringLiteral("view:baseICF"), false);
    pIsView_Embox = readBool(store, QStringLiteral("view:baseEmbox"), false);
    pIsView_baceAlphabetic = readBool(store, QStringLiteral("view:baceAlphabetic"), false);
    pView_ColorMode = readInteger(store, QStringLiteral("view:ColorMode"), 0, 2, 2);

    // 0 has always meant "not set" here and becomes fully opaque.
    std::optional<double> transparency = readDouble(store, QStringLiteral("view:TransparencySelectedGlyphShape"));
    if (transparency && *transparency == 0.0)
        transparency = 1.0;
    pTransparencySelectedGlyphShape =
        transparency && *transparency >= 0.1 && *transparency <= 1.0 ? *transparency : 1.0;

    // A zoom of 0 would divide by zero in the view; the slider spans 50-1000.
    pView_SliderValue = readInteger(store, QStringLiteral("view:SliderValue"), 50, 1000, 250);
    pView_StartPosX = readInteger(store, QStringLiteral("view:StartPosX"), INT_MIN, INT_MAX, 0);
    pView_StartPosY = readInteger(store, QStringLiteral("view:StartPosY"), INT_MIN, INT_MAX, 0);
    pSplitterPosX = readInteger(store, QStringLiteral("splitPosition"), 0, INT_MAX, 329);
    pShowViewSettingPanel = readBool(store, QStringLiteral("showViewSettingPanel"), true);
    pShowFonInfoPanel = readBool(store, QStringLiteral("showFonInfoPanel"), false);
    pShowSlideshowPanel = readBool(store, QStringLiteral("showSlideshowPanel"), false);
    pSearchMode = readInteger(store, QStringLiteral("searchGlyphMode"), 0, 4, 0);

    const std::optional<double> startWait = readDouble(store, QStringLiteral("slideshow:StartWait"));
    pSlideshowStartWait = startWait && *startWait >= 0.0 && *startWait <= kMaxSeconds ? *startWait : 0.0;
    // A step period of 0 would make the slideshow timer spin the interface.
    const std::optional<double> delay = readDouble(store, QStringLiteral("slideshow:Delay"));
    pSlideshowDelay = delay && *delay > 0.0 && *delay <= kMaxSeconds ? *delay : 0.5;

    const auto mainWindow = readGeometry(store, QStringLiteral("Setting:MainWindow"), 4);
    if (mainWindow && (*mainWindow)[2] >= kMainWindowMinWidth && (*mainWindow)[3] >= kMainWindowMinHeight
        && isStorableGeometry(*mainWindow)) {
        pWinTop = (*mainWindow)[0];
        pWinLeft = (*mainWindow)[1];
        pWinWidth = (*mainWindow)[2];
        pWinHeight = (*mainWindow)[3];
    } else {
        pWinTop = 70;
        pWinLeft = 100;
        pWinWidth = 1200;
        pWinHeight = 750;
    }
    const auto infoPanel = readGeometry(store, QStringLiteral("Setting:FontInfoPanel"), 4);
    if (infoPanel && (*infoPanel)[2] >= kInfoPanelMinWidth && (*infoPanel)[3] >= kInfoPanelMinHeight
        && isStorableGeometry(*infoPanel)) {
        pInfoPanelTop = (*infoPanel)[0];
        pInfoPanelLeft = (*infoPanel)[1];
        pInfoPanelWidth = (*infoPanel)[2];
        pInfoPanelHeight = (*infoPanel)[3];
    } else {
        pInfoPanelTop = 70;
        pInfoPanelLeft = 700;
        pInfoPanelWidth = 300;
        pInfoPanelHeight = 500;
    }
    const auto slideshowPanel = readGeometry(store, QStringLiteral("Setting:SlideshowPanel"), 2);
    // The panel's size is its own; only its corner is stored.
    const bool slideshowOk = slideshowPanel && WindowEx::isStorableRect((*slideshowPanel)[1], (*slideshowPanel)[0], 0, 0);
    pSlideshowPanelTop = slideshowOk ? (*slideshowPanel)[0] : 100;
    pSlideshowPanelLeft = slideshowOk ? (*slideshowPanel)[1] : 480;

    if (store.Has(QStringLiteral("openRecent"))) {
        try {
            recentList.append(store.GetArrayString(QStringLiteral("openRecent")));
        } catch (const PreferenceNotFoundException &) {
            // A hand-edited value that is no array: no recent entries.
        }
    }
    pLastUsedFamily = readString(store, QStringLiteral("LastUsedFamily"));
    pLastUsedStyle = readString(store, QStringLiteral("LastUsedStyle"));
}

// "prefsVer" as an integer, or nothing when it is no usable number.
std::optional<qint64> fileVersion(const PrefsFile &store)
{
    if (!store.Has(QStringLiteral("prefsVer")))
        return std::nullopt;
    const QJsonValue value = store.Get(QStringLiteral("prefsVer"));
    if (!value.isDouble())
        return std::nullopt;
    const double d = std::trunc(value.toDouble());
    if (!std::isfinite(d) || std::fabs(d) >= 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

bool ctrlShiftHeld(const ReadServices &services)
{
    Qt::KeyboardModifiers modifiers;
    if (services.modifiers)
        modifiers = services.modifiers();
    else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        modifiers = QGuiApplication::queryKeyboardModifiers();
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    return (modifiers & both) == both;
}

} // namespace

void Initialize(const QString &appName, const QString &configRoot)
{
    gPrefs = std::make_unique<PrefsFile>(appName, configRoot);
    gFileVersion = 0;
}

PrefsFile *Prefs()
{
    return gPrefs.get();
}

void SetDefault()
{
    pIsView_FontBBox = true;
    pIsView_axes = true;
    pIsView_ascender = true;
    pIsView_descender = true;
    pView_KindAscenderDescender = 0;
    pIsView_capHeight = false;
    pIsView_xHeight = false;
    pIsVIew_Vertical = false;
    pIsView_advance = false;
    pIsView_rect = true;
    pIsView_ICF = false;
    pIsView_Embox = false;
    pIsView_baceAlphabetic = false;
    pIsView_Outline = false;
    pView_ColorMode = 2;
    pTransparencySelectedGlyphShape = 1.0;
    pView_SliderValue = 250;
    pSplitterPosX = 329;
    pShowViewSettingPanel = true;
    pShowFonInfoPanel = false;
    pShowSlideshowPanel = false;
    pSearchMode = 0;
    pSlideshowStartWait = 0.0;
    pSlideshowDelay = 0.5;
    pWinTop = 70;
    pWinLeft = 100;
    pWinWidth = 1200;
    pWinHeight = 750;
    pInfoPanelTop = 70;
    pInfoPanelLeft = 700;
    pInfoPanelWidth = 300;
    pInfoPanelHeight = 500;
    pSlideshowPanelTop = 100;
    pSlideshowPanelLeft = 480;
}

PrefsFile::RemoveAlert Read(QStringList &recentList, const ReadServices &services)
{
    PrefsFile::RemoveAlert resetAlert;
    ClearAll();
    Initialize(QString::fromLatin1(kAppName),
               services.configRoot.isEmpty() ? defaultConfigRoot() : services.configRoot);
    PrefsFile &store = *gPrefs;
    if (services.deleteEntry)
        store.setDeleteEntry(services.deleteEntry);

    // Holding Ctrl+Shift while the program opens starts from scratch; only
    // our own folder goes, never the configuration folder around it.
    if (ctrlShiftHeld(services)) {
        resetAlert = store.RemoveFolder();
        SetDefault();
    }

    if (!store.Load())
        SetDefault();

    const std::optional<qint64> version = fileVersion(store);
    if (!version || *version < kCurrentVersion) {
        // The file's content stays in the store, so keys this version does
        // not write survive the next save.
        SetDefault();
        return resetAlert;
    }
    gFileVersion = *version;
    readValues(store, recentList);
    return resetAlert;
}

bool Save(const QStringList &recentList)
{
    if (!gPrefs)
        return false;
    PrefsFile &store = *gPrefs;

    store.Set(QStringLiteral("prefsVer"), qMax<qint64>(kCurrentVersion, gFileVersion));
    store.Set(QStringLiteral("view:FontBBox"), pIsView_FontBBox);
    store.Set(QStringLiteral("view:axes"), pIsView_axes);
    store.Set(QStringLiteral("view:ascender"), pIsView_ascender);
    store.Set(QStringLiteral("view:descender"), pIsView_descender);
    store.Set(QStringLiteral("view:KindAscenderDescender"), pView_KindAscenderDescender);
    store.Set(QStringLiteral("view:capHeight"), pIsView_capHeight);
    store.Set(QStringLiteral("view:xHeight"), pIsView_xHeight);
    store.Set(QStringLiteral("view:Vertical"), pIsVIew_Vertical);
    store.Set(QStringLiteral("view:advance"), pIsView_advance);
    store.Set(QStringLiteral("view:rect"), pIsView_rect);
    store.Set(QStringLiteral("view:baseICF"), pIsView_ICF);
    store.Set(QStringLiteral("view:baseEmbox"), pIsView_Embox);
    store.Set(QStringLiteral("view:baceAlphabetic"), pIsView_baceAlphabetic);
    store.Set(QStringLiteral("view:Outline"), pIsView_Outline);
    store.Set(QStringLiteral("view:ColorMode"), pView_ColorMode);
    store.SetDouble(QStringLiteral("view:TransparencySelectedGlyphShape"), pTransparencySelectedGlyphShape);
    store.Set(QStringLiteral("view:SliderValue"), pView_SliderValue);
    store.Set(QStringLiteral("view:StartPosX"), pView_StartPosX);
    store.Set(QStringLiteral("view:StartPosY"), pView_StartPosY);
    store.Set(QStringLiteral("splitPosition"), pSplitterPosX);
    store.Set(QStringLiteral("showViewSettingPanel"), pShowViewSettingPanel);
    store.Set(QStringLiteral("showFonInfoPanel"), pShowFonInfoPanel);
    store.Set(QStringLiteral("showSlideshowPanel"), pShowSlideshowPanel);
    store.Set(QStringLiteral("searchGlyphMode"), pSearchMode);
    store.SetDouble(QStringLiteral("slideshow:StartWait"), pSlideshowStartWait);
    store.SetDouble(QStringLiteral("slideshow:Delay"), pSlideshowDelay);
    store.Set(QStringLiteral("Setting:MainWindow"), QJsonArray{pWinTop, pWinLeft, pWinWidth, pWinHeight});
    store.Set(QStringLiteral("Setting:FontInfoPanel"),
              QJsonArray{pInfoPanelTop, pInfoPanelLeft, pInfoPanelWidth, pInfoPanelHeight});
    store.Set(QStringLiteral("Setting:SlideshowPanel"), QJsonArray{pSlideshowPanelTop, pSlideshowPanelLeft});
    store.Set(QStringLiteral("openRecent"), QJsonArray::fromStringList(recentList));
    store.Set(QStringLiteral("LastUsedFamily"), pLastUsedFamily);
    store.Set(QStringLiteral("LastUsedStyle"), pLastUsedStyle);
    return store.Save();
}

} // namespace Preferences
