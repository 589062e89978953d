#pragma once

#include <QObject>

// The preferences the windows edit while the program runs, read and written
// through one object that says when a value changes, so the glyph view (and
// any panel showing a value) follows a change wherever it comes from: a
// check box of the view settings, a menu item, the zoom slider.
//
// The values themselves stay the Preferences module's (read at start, saved
// at quit, same keys and file); a setter range-checks its value, writes it
// there and emits changed() only when the stored value really changed.
class Settings : public QObject
{
    Q_OBJECT
public:
    enum class Key {
        // Switches of the glyph view.
        FontBBox,
        Axes,
        Ascender,
        Descender,
        CapHeight,
        XHeight,
        Vertical,
        Advance,
        Rect,
        ICF,
        Embox,
        BaseAlphabetic,
        Outline,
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
    };
    Q_ENUM(Key)

    // The one object of the process, created on first use.
    static Settings &instance();

    // The on/off values: the view switches and ShowViewSettingPanel. Other
    // keys read false and ignore setFlag.
    bool flag(Key key) const;
    void setFlag(Key key, bool on);

    int kindAscenderDescender() const;     // 0 to 2
    void setKindAscenderDescender(int kind);
    int colorMode() const;                 // 0 to 2
    void setColorMode(int mode);
    double transparency() const;           // 0.1 to 1.0
    void setTransparency(double value);
    // The glyph view's em size in pixels; the zoom slider spans the same range.
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 1000;
    int zoom() const;                      // kMinZoom to kMaxZoom
    void setZoom(int zoom);
    int searchMode() const;                // 0 to 4
    void setSearchMode(int mode);
    double slideshowStartWait() const;     // seconds, 0 or more
    void setSlideshowStartWait(double seconds);
    double slideshowDelay() const;         // seconds, above 0
    void setSlideshowDelay(double seconds);

    // True for the values the glyph view draws with.
    static bool drawsView(Key key);

signals:
    void changed(Settings::Key key);
    // After changed() of a key the glyph view draws with.
    void viewChanged();

private:
    explicit Settings(QObject *parent = nullptr);
    void notify(Key key);
};
