#pragma once

#include "settings/viewswitches.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

#include <array>

class PrefsFile;

// Every preference the program keeps, held in one object that says when a
// value changes, so the glyph view (and any panel showing a value) follows a
// change wherever it comes from: a check box of the view settings, a menu
// item, the zoom slider, the file read at start.
//
// One table in settings.cpp names each value once: its key, its key in the
// file, its default and its range (the view switches' rows come from
// settings/viewswitches.h, which also gives the glyph view its copy of them).
// Reading the file, the setters' checks, writing and the defaults all work
// from it. A setter keeps its value inside the range (clamped, or refused
// where the table says so) and emits changed() only when the stored value
// really changed. Opening and saving the file is the business of
// settings/preferences.h.
//
// Used on the interface thread only. Work on other threads (the PDF export,
// the checked layer) draws from the copy glyphViewPreferencesNow() takes.
class Settings : public QObject
{
    Q_OBJECT
public:
#define GLYVORA_SETTINGS_KEY(key, member, name, fallback) key,
    enum class Key {
        // Switches of the glyph view, from settings/viewswitches.h.
        GLYVORA_VIEW_SWITCHES(GLYVORA_SETTINGS_KEY)
        // Choices and amounts of the glyph view.
        KindAscenderDescender,
        ColorMode,
        Transparency,
        Zoom,
        // Other values the panels and the list edit.
        SearchMode,
        SlideshowStartWait,
        SlideshowDelay,
        ShowViewSettingPanel,
        // Where the last run left its windows, for the next start.
        ShowFontInfoPanel,
        ShowSlideshowPanel,
        MainWindowRect,
        FontInfoPanelRect,
        SlideshowPanelPos,
        SplitterPosition,
        StartPanX,
        StartPanY,
        LastUsedFamily,
        LastUsedStyle,
    };
#undef GLYVORA_SETTINGS_KEY
    Q_ENUM(Key)
    static constexpr int kKeyCount = int(Key::LastUsedStyle) + 1;

    // The one object of the process, created on first use.
    static Settings &instance();

    // Any value as a QVariant of the key's type: bool, int, double, QString,
    // QRect or QPoint. setValue() takes the same type and refuses another.
    QVariant value(Key key) const;
    void setValue(Key key, const QVariant &value);
    // Stores without any notice: for a control that keeps the value as it
    // shows it (a slider in whole steps), which draws the same to the eye,
    // so nothing redraws for it.
    void setValueQuietly(Key key, const QVariant &value);

    // The on/off values: the view switches and the panels' Show keys. Other
    // keys read false and ignore setFlag.
    bool flag(Key key) const;
    void setFlag(Key key, bool on) { setValue(key, on); }

    // Typed views of value() and setValue() for the other keys.
    int kindAscenderDescender() const { return value(Key::KindAscenderDescender).toInt(); } // 0 to 2
    void setKindAscenderDescender(int kind) { setValue(Key::KindAscenderDescender, kind); }
    int colorMode() const { return value(Key::ColorMode).toInt(); } // 0 to 2
    void setColorMode(int mode) { setValue(Key::ColorMode, mode); }
    double transparency() const { return value(Key::Transparency).toDouble(); } // 0.1 to 1.0
    void setTransparency(double value) { setValue(Key::Transparency, value); }
    // The glyph view's em size in pixels; the zoom slider spans the same range.
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 1000;
    int zoom() const { return value(Key::Zoom).toInt(); } // kMinZoom to kMaxZoom
    void setZoom(int zoom) { setValue(Key::Zoom, zoom); }
    int searchMode() const { return value(Key::SearchMode).toInt(); } // 0 to 4
    void setSearchMode(int mode) { setValue(Key::SearchMode, mode); }
    double slideshowStartWait() const { return value(Key::SlideshowStartWait).toDouble(); } // seconds, 0 or more
    void setSlideshowStartWait(double seconds) { setValue(Key::SlideshowStartWait, seconds); }
    double slideshowDelay() const { return value(Key::SlideshowDelay).toDouble(); } // seconds, above 0
    void setSlideshowDelay(double seconds) { setValue(Key::SlideshowDelay, seconds); }

    // Window rectangles: never smaller than the window allows, and far
    // enough inside int that no rectangle arithmetic overflows. The slideshow
    // panel's size is its own; only its corner is kept.
    QRect mainWindowRect() const { return value(Key::MainWindowRect).toRect(); }
    void setMainWindowRect(const QRect &rect) { setValue(Key::MainWindowRect, rect); }
    QRect fontInfoPanelRect() const { return value(Key::FontInfoPanelRect).toRect(); }
    void setFontInfoPanelRect(const QRect &rect) { setValue(Key::FontInfoPanelRect, rect); }
    QPoint slideshowPanelPos() const { return value(Key::SlideshowPanelPos).toPoint(); }
    void setSlideshowPanelPos(const QPoint &topLeft) { setValue(Key::SlideshowPanelPos, topLeft); }
    int splitterPosition() const { return value(Key::SplitterPosition).toInt(); } // 0 or more
    void setSplitterPosition(int x) { setValue(Key::SplitterPosition, x); }
    // The glyph view's pan the next start opens with.
    QPoint startPan() const { return QPoint(value(Key::StartPanX).toInt(), value(Key::StartPanY).toInt()); }
    void setStartPan(const QPoint &pan);
    // The face on show, by the names its pop-ups show; the next start opens it.
    QString lastUsedFamily() const { return value(Key::LastUsedFamily).toString(); }
    void setLastUsedFamily(const QString &family) { setValue(Key::LastUsedFamily, family); }
    QString lastUsedStyle() const { return value(Key::LastUsedStyle).toString(); }
    void setLastUsedStyle(const QString &style) { setValue(Key::LastUsedStyle, style); }

    // True for the values the glyph view draws with.
    static bool drawsView(Key key);

    // Every value to its default. Without `everything`, the pan and the
    // last-used face stay: they say where the user left off, not how the
    // program looks.
    void restoreDefaults(bool everything = false);
    // Every value from the store: a missing key counts as false, 0 or "",
    // and a value of the wrong kind or outside its range takes the default.
    void read(const PrefsFile &store);
    // Every value into the store, under the keys read() reads.
    void write(PrefsFile &store) const;

signals:
    void changed(Settings::Key key);
    // After changed() of a key the glyph view draws with; once for a change
    // of many values at once.
    void viewChanged();
    // setValueQuietly() stored another value: nothing is to redraw for it,
    // but whatever draws with the key takes it for its next draw.
    void keptQuietly(Settings::Key key);

private:
    using Values = std::array<QVariant, kKeyCount>;

    explicit Settings(QObject *parent = nullptr);
    // Stores every value that differs, then gives the notices: one changed()
    // for each and at most one viewChanged().
    void replace(const Values &values);

    Values m_values;
};
