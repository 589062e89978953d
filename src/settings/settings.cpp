#include "settings/settings.h"

#include "helpers/windowrect.h"
#include "settings/prefsfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

using Key = Settings::Key;

// What a value is: its type in the program, how the file holds it and how
// its range reads.
enum class Kind {
    Flag,    // true or false
    Integer, // a whole number from low to high
    Number,  // a number from low to high; the file keeps its decimal point
    Text,
    Rect,    // [top, left, width, height], at least `minimum` in size
    Corner,  // [top, left]: a window whose size is its own
};

enum Rule : unsigned {
    // The glyph view draws with it: a change also raises viewChanged().
    DrawsView = 1u << 0,
    // Where the user left off rather than how the program looks: the
    // defaults leave it, unless every value goes back.
    KeptByDefaults = 1u << 1,
    // The low end is itself outside the range.
    AboveLow = 1u << 2,
    // A 0 in the file has always meant "never set" and reads as the default.
    ZeroReadsAsDefault = 1u << 3,
    // A setter's value outside the range is refused, not clamped: the field
    // it came from then shows the value still in force.
    RefusedOutside = 1u << 4,
};

struct Entry
{
    Key key;
    const char *name; // in the file
    Kind kind;
    double fallback = 0; // Flag (0 or 1), Integer, Number
    QRect area;          // Rect; a Corner's is its top left
    double low = 0;
    double high = 0;
    QSize minimum; // Rect
    unsigned rules = 0;
};

constexpr Entry flagEntry(Key key, const char *name, bool fallback, unsigned rules = 0)
{
    return {key, name, Kind::Flag, fallback ? 1.0 : 0.0, {}, 0, 0, {}, rules};
}

constexpr Entry integerEntry(Key key, const char *name, int fallback, int low, int high, unsigned rules = 0)
{
    return {key, name, Kind::Integer, double(fallback), {}, double(low), double(high), {}, rules};
}

constexpr Entry numberEntry(Key key, const char *name, double fallback, double low, double high, unsigned rules = 0)
{
    return {key, name, Kind::Number, fallback, {}, low, high, {}, rules};
}

// The default is always "".
constexpr Entry textEntry(Key key, const char *name, unsigned rules = 0)
{
    return {key, name, Kind::Text, 0, {}, 0, 0, {}, rules};
}

constexpr Entry rectEntry(Key key, const char *name, QRect fallback, QSize minimum)
{
    return {key, name, Kind::Rect, 0, fallback, 0, 0, minimum, 0};
}

constexpr Entry cornerEntry(Key key, const char *name, QPoint fallback)
{
    return {key, name, Kind::Corner, 0, QRect(fallback, fallback), 0, 0, {}, 0};
}

// Smallest sizes the windows accept; a stored rectangle below them is
// replaced by the defaults. The main window's width is its minimum with the
// sidebar hidden.
constexpr QSize kMainWindowMinimum(624, 300);
constexpr QSize kInfoPanelMinimum(260, 300);

// A slideshow time in seconds is later turned into milliseconds in an int.
constexpr double kMaxSeconds = 2147483.0;

// Every preference, in the order of Settings::Key. A new preference is its
// key there, its row here and, where callers want one, a typed accessor; a
// new switch of the glyph view is a row in settings/viewswitches.h instead,
// which makes its key and its row here.
constexpr std::array kTable = {
    // The view switches, one row each in settings/viewswitches.h.
#define GLYVORA_SWITCH_ENTRY(key, member, name, fallback) flagEntry(Key::key, name, fallback, DrawsView),
    GLYVORA_VIEW_SWITCHES(GLYVORA_SWITCH_ENTRY)
#undef GLYVORA_SWITCH_ENTRY
    integerEntry(Key::KindAscenderDescender, "view:KindAscenderDescender", 0, 0, 2, DrawsView),
    integerEntry(Key::ColorMode, "view:ColorMode", 2, 0, 2, DrawsView),
    numberEntry(Key::Transparency, "view:TransparencySelectedGlyphShape", 1.0, 0.1, 1.0, DrawsView | ZeroReadsAsDefault),
    // A zoom of 0 would divide by zero in the view.
    integerEntry(Key::Zoom, "view:SliderValue", 250, Settings::kMinZoom, Settings::kMaxZoom, DrawsView),
    integerEntry(Key::SearchMode, "searchGlyphMode", 0, 0, 4),
    numberEntry(Key::SlideshowStartWait, "slideshow:StartWait", 0.0, 0.0, kMaxSeconds, RefusedOutside),
    // A step period of 0 would make the slideshow timer spin the interface.
    numberEntry(Key::SlideshowDelay, "slideshow:Delay", 0.5, 0.0, kMaxSeconds, AboveLow | RefusedOutside),
    flagEntry(Key::ShowViewSettingPanel, "showViewSettingPanel", true),
    flagEntry(Key::ShowFontInfoPanel, "showFonInfoPanel", false),
    flagEntry(Key::ShowSlideshowPanel, "showSlideshowPanel", false),
    rectEntry(Key::MainWindowRect, "Setting:MainWindow", QRect(100, 70, 1200, 750), kMainWindowMinimum),
    rectEntry(Key::FontInfoPanelRect, "Setting:FontInfoPanel", QRect(700, 70, 300, 500), kInfoPanelMinimum),
    cornerEntry(Key::SlideshowPanelPos, "Setting:SlideshowPanel", QPoint(480, 100)),
    integerEntry(Key::SplitterPosition, "splitPosition", 329, 0, INT_MAX),
    integerEntry(Key::StartPanX, "view:StartPosX", 0, INT_MIN, INT_MAX, KeptByDefaults),
    integerEntry(Key::StartPanY, "view:StartPosY", 0, INT_MIN, INT_MAX, KeptByDefaults),
    textEntry(Key::LastUsedFamily, "LastUsedFamily", KeptByDefaults),
    textEntry(Key::LastUsedStyle, "LastUsedStyle", KeptByDefaults),
};

constexpr bool tableIsSound()
{
    for (size_t i = 0; i < kTable.size(); ++i) {
        const Entry &e = kTable[i];
        if (e.key != Key(i))
            return false;
        // A clamp would land on the excluded low end.
        if ((e.rules & AboveLow) && !(e.rules & RefusedOutside))
            return false;
    }
    return true;
}
static_assert(kTable.size() == Settings::kKeyCount, "one entry for every key");
static_assert(tableIsSound(), "entries in key order, every range clampable or refused");

const Entry &entryOf(Key key)
{
    return kTable[size_t(key)];
}

QVariant defaultOf(const Entry &e)
{
    switch (e.kind) {
    case Kind::Flag: return e.fallback != 0;
    case Kind::Integer: return int(e.fallback);
    case Kind::Number: return e.fallback;
    case Kind::Text: return QString();
    case Kind::Rect: return e.area;
    case Kind::Corner: return e.area.topLeft();
    }
    return {};
}

// A key missing from a version-9 file reads as false, 0 or "", as older
// versions of the program left it; the range check that follows decides
// whether that value can stand.
QVariant missingOf(const Entry &e)
{
    switch (e.kind) {
    case Kind::Flag: return false;
    case Kind::Integer: return 0;
    case Kind::Number: return 0.0;
    case Kind::Text: return QString();
    case Kind::Rect: return QRect(0, 0, 0, 0);
    case Kind::Corner: return QPoint(0, 0);
    }
    return {};
}

bool numberInRange(const Entry &e, double d)
{
    return std::isfinite(d) && ((e.rules & AboveLow) ? d > e.low : d >= e.low) && d <= e.high;
}

// Whether a value of the entry's type is inside its range.
bool inRange(const Entry &e, const QVariant &value)
{
    switch (e.kind) {
    case Kind::Flag:
    case Kind::Text:
        return true;
    case Kind::Integer: {
        const qint64 n = value.toLongLong();
        return n >= qint64(e.low) && n <= qint64(e.high);
    }
    case Kind::Number:
        return numberInRange(e, value.toDouble());
    case Kind::Rect: {
        const QRect r = value.toRect();
        const qint64 width = qint64(r.right()) - r.left() + 1;
        const qint64 height = qint64(r.bottom()) - r.top() + 1;
        return width >= e.minimum.width() && height >= e.minimum.height()
            && WindowEx::isStorableRect(r.left(), r.top(), width, height);
    }
    case Kind::Corner: {
        const QPoint p = value.toPoint();
        return WindowEx::isStorableRect(p.x(), p.y(), 0, 0);
    }
    }
    return false;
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

// The value the file holds under the entry's name, in the entry's type:
// nothing when it is of another kind, or a number or rectangle that type
// cannot hold.
std::optional<QVariant> fromFile(const Entry &e, const PrefsFile &store)
{
    const QString name = QString::fromLatin1(e.name);
    if (!store.Has(name))
        return missingOf(e);
    const QJsonValue value = store.Get(name);
    switch (e.kind) {
    case Kind::Flag:
        return value.isBool() ? std::optional<QVariant>(value.toBool()) : std::nullopt;
    case Kind::Integer: {
        const std::optional<qint64> n = integralNumber(value);
        if (!n || *n < qint64(e.low) || *n > qint64(e.high))
            return std::nullopt;
        return int(*n);
    }
    case Kind::Number:
        return value.isDouble() ? std::optional<QVariant>(value.toDouble()) : std::nullopt;
    case Kind::Text:
        return value.isString() ? std::optional<QVariant>(value.toString()) : std::nullopt;
    case Kind::Rect:
    case Kind::Corner: {
        // At least as many numbers as the kind stores; any after them are
        // left alone.
        const qsizetype count = e.kind == Kind::Rect ? 4 : 2;
        QList<qint64> g;
        try {
            g = store.GetArrayInteger(name);
        } catch (const PreferenceNotFoundException &) {
            return std::nullopt;
        }
        if (g.size() < count)
            return std::nullopt;
        const qint64 top = g[0];
        const qint64 left = g[1];
        const qint64 width = count == 4 ? g[2] : 0;
        const qint64 height = count == 4 ? g[3] : 0;
        // A window placed or sized near the int limits would overflow the
        // rectangle arithmetic of every window.
        if (!WindowEx::isStorableRect(left, top, width, height))
            return std::nullopt;
        if (e.kind == Kind::Corner)
            return QPoint(int(left), int(top));
        return QRect(int(left), int(top), int(width), int(height));
    }
    }
    return std::nullopt;
}

QVariant readValue(const Entry &e, const PrefsFile &store)
{
    std::optional<QVariant> value = fromFile(e, store);
    if (value && (e.rules & ZeroReadsAsDefault) && value->toDouble() == 0.0)
        value = defaultOf(e);
    return value && inRange(e, *value) ? *value : defaultOf(e);
}

void writeValue(const Entry &e, const QVariant &value, PrefsFile &store)
{
    const QString name = QString::fromLatin1(e.name);
    switch (e.kind) {
    case Kind::Flag:
        store.Set(name, value.toBool());
        break;
    case Kind::Integer:
        store.Set(name, qint64(value.toInt()));
        break;
    case Kind::Number:
        store.SetDouble(name, value.toDouble());
        break;
    case Kind::Text:
        store.Set(name, value.toString());
        break;
    case Kind::Rect: {
        const QRect r = value.toRect();
        store.Set(name, QJsonArray{r.y(), r.x(), r.width(), r.height()});
        break;
    }
    case Kind::Corner: {
        const QPoint p = value.toPoint();
        store.Set(name, QJsonArray{p.y(), p.x()});
        break;
    }
    }
}

// The nearest rectangle the reader accepts: at least `minimum` in size, every
// edge within the stored coordinate limit.
QRect storableRect(qint64 left, qint64 top, qint64 width, qint64 height, const QSize &minimum)
{
    const qint64 limit = WindowEx::kMaxStoredCoordinate;
    width = std::clamp<qint64>(width, minimum.width(), limit);
    height = std::clamp<qint64>(height, minimum.height(), limit);
    left = std::clamp<qint64>(left, -limit, limit - width);
    top = std::clamp<qint64>(top, -limit, limit - height);
    return QRect(int(left), int(top), int(width), int(height));
}

bool isIntegral(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

// What a setter stores for `value`: the entry's type inside its range, or
// nothing for a value of another type, one that is no number, or one the
// entry refuses.
std::optional<QVariant> fitted(const Entry &e, const QVariant &value)
{
    switch (e.kind) {
    case Kind::Flag:
        if (value.typeId() != QMetaType::Bool)
            return std::nullopt;
        return value;
    case Kind::Text:
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value;
    case Kind::Integer: {
        if (!isIntegral(value))
            return std::nullopt;
        // An unsigned value above the signed range is the largest there is.
        const bool huge = value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(LLONG_MAX);
        const qint64 n = huge ? LLONG_MAX : value.toLongLong();
        const qint64 low = qint64(e.low);
        const qint64 high = qint64(e.high);
        if ((n < low || n > high) && (e.rules & RefusedOutside))
            return std::nullopt;
        return int(std::clamp(n, low, high));
    }
    case Kind::Number: {
        if (value.typeId() != QMetaType::Double && !isIntegral(value))
            return std::nullopt;
        const double d = value.toDouble();
        if (!std::isfinite(d) || (!numberInRange(e, d) && (e.rules & RefusedOutside)))
            return std::nullopt;
        return std::clamp(d, e.low, e.high);
    }
    case Kind::Rect: {
        if (value.typeId() != QMetaType::QRect)
            return std::nullopt;
        const QRect r = value.toRect();
        return storableRect(r.left(), r.top(), qint64(r.right()) - r.left() + 1, qint64(r.bottom()) - r.top() + 1,
                            e.minimum);
    }
    case Kind::Corner: {
        if (value.typeId() != QMetaType::QPoint)
            return std::nullopt;
        const QPoint p = value.toPoint();
        return storableRect(p.x(), p.y(), 0, 0, QSize(0, 0)).topLeft();
    }
    }
    return std::nullopt;
}

} // namespace

Settings::Settings(QObject *parent) : QObject(parent)
{
    for (const Entry &e : kTable)
        m_values[size_t(e.key)] = defaultOf(e);
}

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
    return entryOf(key).rules & DrawsView;
}

void Settings::replace(const Values &values)
{
    QList<Key> changedKeys;
    for (size_t i = 0; i < values.size(); ++i) {
        if (m_values[i] != values[i]) {
            m_values[i] = values[i];
            changedKeys.append(Key(i));
        }
    }
    // Every value is in place before anyone hears of one.
    bool redraw = false;
    for (Key key : std::as_const(changedKeys)) {
        emit changed(key);
        redraw = redraw || drawsView(key);
    }
    if (redraw)
        emit viewChanged();
}

QVariant Settings::value(Key key) const
{
    return m_values[size_t(key)];
}

void Settings::setValue(Key key, const QVariant &value)
{
    const std::optional<QVariant> stored = fitted(entryOf(key), value);
    QVariant &slot = m_values[size_t(key)];
    if (!stored || slot == *stored)
        return;
    slot = *stored;
    emit changed(key);
    if (drawsView(key))
        emit viewChanged();
}

void Settings::setValueQuietly(Key key, const QVariant &value)
{
    const std::optional<QVariant> stored = fitted(entryOf(key), value);
    QVariant &slot = m_values[size_t(key)];
    if (!stored || slot == *stored)
        return;
    slot = *stored;
    emit keptQuietly(key);
}

void Settings::restoreDefaults(bool everything)
{
    Values values = m_values;
    for (const Entry &e : kTable) {
        if (everything || !(e.rules & KeptByDefaults))
            values[size_t(e.key)] = defaultOf(e);
    }
    replace(values);
}

void Settings::read(const PrefsFile &store)
{
    Values values;
    for (const Entry &e : kTable)
        values[size_t(e.key)] = readValue(e, store);
    replace(values);
}

void Settings::write(PrefsFile &store) const
{
    for (const Entry &e : kTable)
        writeValue(e, m_values[size_t(e.key)], store);
}

bool Settings::flag(Key key) const
{
    return entryOf(key).kind == Kind::Flag && value(key).toBool();
}

void Settings::setStartPan(const QPoint &pan)
{
    Values values = m_values;
    values[size_t(Key::StartPanX)] = pan.x();
    values[size_t(Key::StartPanY)] = pan.y();
    replace(values);
}
