/*
 * Tests the view-settings panel against the shared Settings object: setControls must copy every
 * stored preference into the controls without emitting a change or a redraw, each button's handler
 * must change exactly one preference and ask for exactly one redraw, and the slider, the direction
 * buttons and the close picture must keep their ranges and positions. init resets the preferences
 * before every test and every data row, so no row sees what an earlier one stored. The
 * allPreferences snapshot and changedIndex are how a test sees which single value a click moved.
 */
#include "panels/viewsettingspanel.h"

#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/pictures.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTranslator>

namespace {

using K = Settings::Key;

// The panel's switches, in the order allPreferences() lists them.
const QList<K> kFlags = {K::Axes, K::FontBBox,  K::Ascender, K::Descender,      K::CapHeight, K::XHeight, K::Advance,
                         K::Rect, K::ICF,       K::Embox,    K::BaseAlphabetic, K::Outline,   K::Vertical};

// Every value the panel can store, to see that a handler stores exactly one.
QVariantList allPreferences()
{
    // The list has 16 entries: the 13 flags at indices 0 to 12 in kFlags order, then the
    // ascender/descender kind at 13, the colour mode at 14 and the transparency at 15, the indices
    // used by handlersStoreOnePreference_data.
    const Settings &s = Settings::instance();
    QVariantList values;
    for (K key : kFlags)
        values << s.flag(key);
    return values << s.kindAscenderDescender() << s.colorMode() << s.transparency();
}

// Returns the index of the only entry that differs, -1 when none does and -2 when two or more do;
// for example before [true, true, false] and after [true, false, false] gives 1. after must have
// at least as many entries as before.
int changedIndex(const QVariantList &before, const QVariantList &after)
{
    int found = -1;
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.at(i)) {
            // A second difference ends the search at once, so a handler that touches two values
            // can never pass as touching one.
            if (found >= 0)
                return -2; // more than one
            found = i;
        }
    }
    return found;
}

// Answers "ja" for the interface language, as the Japanese catalogue does.
class JapaneseLocal : public QTranslator
{
public:
    // Answers only the one source text the panel looks up to learn its interface language; the
    // empty string returned for everything else leaves every other text untranslated.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "LocalizedMenu") == 0 && qstrcmp(sourceText, "en") == 0
            && qstrcmp(disambiguation, "kLocal") == 0)
            return QStringLiteral("ja");
        return {};
    }
};

// A control of the panel by its object name, the name the design gives it.
template <class T>
T *named(const QWidget &panel, const char *name)
{
    // A helper that returns a pointer cannot use QVERIFY, which returns from a void function, so a
    // missing control aborts the whole run instead.
    T *found = panel.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the panel has no control %s", name);
    return found;
}

QRadioButton *vertical(const QWidget &panel)
{
    return named<QRadioButton>(panel, "RadioButtonVertical");
}

QRadioButton *horizontal(const QWidget &panel)
{
    return named<QRadioButton>(panel, "RadioButtonHorizontal");
}

QSlider *transparencySlider(const QWidget &panel)
{
    return named<QSlider>(panel, "Slider1");
}

ViewSettingsCloseButton *closeButton(const QWidget &panel)
{
    return named<ViewSettingsCloseButton>(panel, "Canvas1");
}

void clickButton(QAbstractButton *button)
{
    // On the indicator, which every style counts as part of the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace

class TestViewSettingsPanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void setControls_data();
    void setControls();
    void handlersStoreOnePreference_data();
    void handlersStoreOnePreference();
    void boxOnAndOffAgain();
    void sliderEnds();
    void directionLayoutFollowsLanguage_data();
    void directionLayoutFollowsLanguage();
    void closePictureReleasedOutside();
    void closePictureIsThePicture();
};

// Resets before each test function and each data row, so the flags inverted in one row of
// setControls do not carry over to the next.
void TestViewSettingsPanel::init()
{
    Preferences::SetDefault();
}

// The slider shows percent and stores what it shows: 0.555 shows 55 and keeps 0.55, not 56, while
// 0.29 and 0.57, which land just below 29 and 57 when multiplied by 100 in double arithmetic, must
// still show 29 and 57. 0.05 is below the slider's end and shows 10, keeping 0.1.
void TestViewSettingsPanel::setControls_data()
{
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<qint64>("colorMode");
    QTest::addColumn<double>("transparency");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("shownKind");
    QTest::addColumn<int>("shownColor");
    QTest::addColumn<double>("kept"); // the transparency stored once the panel shows it

    QTest::newRow("defaults") << false << qint64(0) << qint64(0) << 1.0 << 100 << 0 << 0 << 1.0;
    QTest::newRow("all inverted") << true << qint64(2) << qint64(1) << 0.5 << 50 << 2 << 1 << 0.5;
    // Kept as shown, so what is saved is what the panel showed.
    QTest::newRow("0.555 shows 55") << false << qint64(1) << qint64(2) << 0.555 << 55 << 1 << 2 << 0.55;
    QTest::newRow("0.29 shows 29") << false << qint64(0) << qint64(0) << 0.29 << 29 << 0 << 0 << 0.29;
    QTest::newRow("0.57 shows 57") << false << qint64(0) << qint64(0) << 0.57 << 57 << 0 << 0 << 0.57;
    QTest::newRow("0.05 shows 10") << false << qint64(0) << qint64(0) << 0.05 << 10 << 0 << 0 << 0.1;
    // Values no button stands for are not stored: the nearest one is.
    QTest::newRow("colour mode 7, kind -1") << true << qint64(-1) << qint64(7) << 0.3 << 30 << 0 << 2 << 0.3;
}

// The panel's constructor sets the controls once and the second call repeats that, so both must
// leave Settings silent and only snap the transparency to the shown percent.
void TestViewSettingsPanel::setControls()
{
    QFETCH(bool, inverted);
    QFETCH(qint64, kind);
    QFETCH(qint64, colorMode);
    QFETCH(double, transparency);
    QFETCH(int, slider);
    QFETCH(int, shownKind);
    QFETCH(int, shownColor);
    QFETCH(double, kept);

    Settings &s = Settings::instance();
    if (inverted) {
        for (K key : kFlags)
            s.setFlag(key, !s.flag(key));
    }
    s.setKindAscenderDescender(int(kind));
    s.setColorMode(int(colorMode));
    s.setTransparency(transparency);
    // Taken before the panel exists, so it holds the raw transparency and the out-of-range kind
    // and colour mode as stored.
    QVariantList before = allPreferences();

    QSignalSpy redraws(&Settings::instance(), &Settings::viewChanged);
    QSignalSpy changes(&Settings::instance(), &Settings::changed);
    ViewSettingsPanel panel;
    panel.setControls(); // a second time, as from the open controls
    QCOMPARE(redraws.count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(s.transparency(), kept);
    // Nothing else moves.
    s.setValueQuietly(K::Transparency, transparency);
    QCOMPARE(allPreferences(), before);
    s.setValueQuietly(K::Transparency, kept);
    // The controls answer the user again.
    for (const QObject *child : panel.findChildren<QObject *>())
        QVERIFY2(!child->signalsBlocked(), qPrintable(child->objectName()));

    QCOMPARE(panel.box(K::Axes)->isChecked(), s.flag(K::Axes));
    QCOMPARE(panel.box(K::FontBBox)->isChecked(), s.flag(K::FontBBox));
    QCOMPARE(panel.box(K::Ascender)->isChecked(), s.flag(K::Ascender));
    QCOMPARE(panel.box(K::Descender)->isChecked(), s.flag(K::Descender));
    QCOMPARE(panel.box(K::CapHeight)->isChecked(), s.flag(K::CapHeight));
    QCOMPARE(panel.box(K::XHeight)->isChecked(), s.flag(K::XHeight));
    QCOMPARE(panel.box(K::Advance)->isChecked(), s.flag(K::Advance));
    QCOMPARE(panel.box(K::Rect)->isChecked(), s.flag(K::Rect));
    QCOMPARE(panel.box(K::ICF)->isChecked(), s.flag(K::ICF));
    QCOMPARE(panel.box(K::Embox)->isChecked(), s.flag(K::Embox));
    QCOMPARE(panel.box(K::BaseAlphabetic)->isChecked(), s.flag(K::BaseAlphabetic));
    QCOMPARE(panel.box(K::Outline)->isChecked(), s.flag(K::Outline));
    // The direction is one flag shown by two radio buttons, so exactly one of them is checked.
    QCOMPARE(vertical(panel)->isChecked(), s.flag(K::Vertical));
    QCOMPARE(horizontal(panel)->isChecked(), !s.flag(K::Vertical));
    QCOMPARE(named<QButtonGroup>(panel, "RadioButton_UseAD")->checkedId(), shownKind);
    QCOMPARE(named<QButtonGroup>(panel, "RadioButtonColorMode")->checkedId(), shownColor);
    QCOMPARE(transparencySlider(panel)->value(), slider);
}

// Each row clicks one control and names the allPreferences index that must change and its new
// value; the transparency at index 15 has no button and is covered by sliderEnds.
void TestViewSettingsPanel::handlersStoreOnePreference_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("preference"); // index in allPreferences()
    QTest::addColumn<QVariant>("expected");
    // From the defaults: blue, the rectangle, axes, FontBBox, ascender and descender on.

    QTest::newRow("axes off") << "CheckBoxUse_axes" << 0 << QVariant(false);
    QTest::newRow("FontBBox off") << "CheckBoxUse_FontBBox" << 1 << QVariant(false);
    QTest::newRow("ascender off") << "CheckBoxUse_ascender" << 2 << QVariant(false);
    QTest::newRow("descender off") << "CheckBoxUse_descender" << 3 << QVariant(false);
    QTest::newRow("capHeight on") << "CheckBoxUse_capHeight" << 4 << QVariant(true);
    QTest::newRow("xHeight on") << "CheckBoxUse_xHeight" << 5 << QVariant(true);
    QTest::newRow("advance on") << "CheckBoxUse_advance" << 6 << QVariant(true);
    QTest::newRow("rectangle off") << "CheckBoxUse_rect" << 7 << QVariant(false);
    QTest::newRow("ICF on") << "CheckBoxUse_BACE_ICF" << 8 << QVariant(true);
    QTest::newRow("Em-box on") << "CheckBoxUse_BACE_Embox" << 9 << QVariant(true);
    QTest::newRow("alphabetic on") << "CheckBoxUse_BACE_Alphabetic" << 10 << QVariant(true);
    QTest::newRow("outline on") << "CheckBoxUse_Outline" << 11 << QVariant(true);
    QTest::newRow("vertical") << "RadioButtonVertical" << 12 << QVariant(true);
    // The middle source (y 128) is the Windows one, the bottom one hhea.
    QTest::newRow("WinAscent, middle") << "RadioButton_UseAD1" << 13 << QVariant(1);
    QTest::newRow("hhea, bottom") << "RadioButton_UseAD2" << 13 << QVariant(2);
    QTest::newRow("dark") << "RadioButtonColorMode1" << 14 << QVariant(1);
    QTest::newRow("light") << "RadioButtonColorMode0" << 14 << QVariant(0);
}

// The window must be exposed before clicking, so the synthesised mouse press reaches a shown
// widget.
void TestViewSettingsPanel::handlersStoreOnePreference()
{
    QFETCH(QString, control);
    QFETCH(int, preference);
    QFETCH(QVariant, expected);

    ViewSettingsPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *button = panel.findChild<QAbstractButton *>(control);
    QVERIFY(button);
    const QVariantList before = allPreferences();
    QSignalSpy redraws(&Settings::instance(), &Settings::viewChanged);
    clickButton(button);
    const QVariantList after = allPreferences();
    // Exactly one preference moved, and it is the one the row names; -2 here means the handler
    // also wrote some other preference.
    QCOMPARE(changedIndex(before, after), preference);
    QCOMPARE(after.at(preference), expected);
    // One click asks for exactly one redraw, not one per value it reads or writes.
    QCOMPARE(redraws.count(), 1);
}

// Each click redraws even when the second one restores the value the first changed, so two clicks
// give two redraws and an unchanged snapshot.
void TestViewSettingsPanel::boxOnAndOffAgain()
{
    ViewSettingsPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy redraws(&Settings::instance(), &Settings::viewChanged);
    const QVariantList before = allPreferences();
    clickButton(panel.box(K::CapHeight));
    clickButton(panel.box(K::CapHeight));
    QCOMPARE(allPreferences(), before);
    QCOMPARE(redraws.count(), 2);

    // Choosing "Horizontal" again after "Vertical" stores false, one redraw each.
    clickButton(vertical(panel));
    clickButton(horizontal(panel));
    QCOMPARE(Settings::instance().flag(K::Vertical), false);
    QCOMPARE(redraws.count(), 4);
}

// setValue drives the same handler as the user, so 10 stores 0.1 and 100 stores 1.0, one redraw
// each.
void TestViewSettingsPanel::sliderEnds()
{
    ViewSettingsPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSlider *slider = transparencySlider(panel);
    QSignalSpy redraws(&Settings::instance(), &Settings::viewChanged);
    slider->setValue(10);
    QCOMPARE(Settings::instance().transparency(), 0.1);
    slider->setValue(100);
    QCOMPARE(Settings::instance().transparency(), 1.0);
    QCOMPARE(redraws.count(), 2);

    // Keys: one value, one redraw; at the end nothing moves and nothing redraws.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    // Left is a single step of 1 (100 to 99) and PageDown a page of 10 (99 to 89), each storing
    // its percent over 100.
    QCOMPARE(slider->value(), 99);
    QCOMPARE(Settings::instance().transparency(), 0.99);
    QTest::keyClick(slider, Qt::Key_PageDown);
    QCOMPARE(slider->value(), 89);
    QCOMPARE(Settings::instance().transparency(), 0.89);
    QCOMPARE(redraws.count(), 4);
    QTest::keyClick(slider, Qt::Key_End);
    QTest::keyClick(slider, Qt::Key_Right);
    // End moves 89 to 100 for the fifth redraw; Right at the maximum leaves the value where it is
    // and so neither stores nor redraws.
    QCOMPARE(redraws.count(), 5);
    QCOMPARE(Settings::instance().transparency(), 1.0);

    // Every whole percent reads back as itself.
    for (int v = 10; v <= 100; ++v)
        QCOMPARE(ViewSettingsPanel::sliderValueFor(v / 100.0), v);
}

// Under the Japanese translation the horizontal button is narrower (70 against 97) and the
// vertical one starts further left (102 against 130), while both keep the same row.
void TestViewSettingsPanel::directionLayoutFollowsLanguage_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<int>("horizontalWidth");
    QTest::addColumn<int>("verticalLeft");
    QTest::newRow("en") << false << 97 << 130;
    QTest::newRow("ja") << true << 70 << 102;
}

void TestViewSettingsPanel::directionLayoutFollowsLanguage()
{
    QFETCH(bool, japanese);
    QFETCH(int, horizontalWidth);
    QFETCH(int, verticalLeft);
    // The translator must be installed before the panel is built, because the panel asks for its
    // language while it is being built; it is removed straight after, so other tests keep English.
    JapaneseLocal ja;
    if (japanese)
        QCoreApplication::installTranslator(&ja);
    ViewSettingsPanel panel;
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(horizontal(panel)->width(), horizontalWidth);
    QCOMPARE(horizontal(panel)->mapTo(&panel, QPoint(0, 0)), QPoint(32, 408));
    QCOMPARE(vertical(panel)->mapTo(&panel, QPoint(0, 0)), QPoint(verticalLeft, 408));
    // The sources of ascender and descender: ids 0, 1, 2 from the top.
    const QButtonGroup *sources = named<QButtonGroup>(panel, "RadioButton_UseAD");
    // The three sources sit 20 pixels apart: 108, 128, 148.
    QCOMPARE(sources->button(0)->mapTo(&panel, QPoint(0, 0)).y(), 108);
    QCOMPARE(sources->button(1)->mapTo(&panel, QPoint(0, 0)).y(), 128);
    QCOMPARE(sources->button(2)->mapTo(&panel, QPoint(0, 0)).y(), 148);
}

// Heap-allocated and watched through a QPointer, because closing deletes the panel and a stack
// object would be deleted twice.
void TestViewSettingsPanel::closePictureReleasedOutside()
{
    // The panel goes with its close.
    QPointer<ViewSettingsPanel> panel = new ViewSettingsPanel;
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QSignalSpy closes(panel.data(), &PanelWindow::closed);
    QCOMPARE(closeButton(*panel)->mapTo(panel, QPoint(0, 0)), QPoint(270, 6));
    QCOMPARE(closeButton(*panel)->focusPolicy(), Qt::NoFocus);
    QTest::mousePress(closeButton(*panel), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(closes.count(), 0);
    // Unlike an ordinary push button, a release far outside the picture after a press inside it
    // still closes.
    QTest::mouseRelease(closeButton(*panel), Qt::LeftButton, {}, QPoint(110, 110));
    QCOMPARE(closes.count(), 1);
    // A release without its press asks for nothing.
    QTest::mouseRelease(closeButton(*panel), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(closes.count(), 1);
    // The deletion is deferred, so the test waits for the pointer to clear.
    QTRY_VERIFY(panel.isNull());
}

// The offsets (8, 5.5) are what centring a 16 x 16 picture in 32 x 27 gives: (32 - 16) / 2 = 8 and
// (27 - 16) / 2 = 5.5.
void TestViewSettingsPanel::closePictureIsThePicture()
{
    // At the picture's own resolution the button shows exactly the close
    // picture, centred in its 32 x 27; pressed, the disc darkens.
    ViewSettingsPanel panel;
    const QPixmap &picture = Pictures::ButtonCloseX();
    const qreal ratio = picture.devicePixelRatio();
    auto blank = [&] {
        // The image is sized in device pixels at the picture's own ratio, so with ratio 2 a 32 x
        // 27 button becomes 64 x 54 and the picture is drawn without scaling.
        QImage image(closeButton(panel)->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    auto render = [&] {
        QImage image = blank();
        // DrawChildren without DrawWindowBackground leaves the panel background out, so only what
        // the button paints lands on the transparent image.
        closeButton(panel)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QImage expected = blank();
    {
        QPainter p(&expected);
        p.drawPixmap(QPointF(8, 5.5), picture);
    }
    QCOMPARE(render(), expected);

    // A logical point scaled to device pixels; with ratio 2, (16, 8) becomes (32, 16).
    const QPoint onDisc = (QPointF(16, 8) * ratio).toPoint(); // above the cross
    QCOMPARE(expected.pixelColor(onDisc), QColor(140, 140, 140));
    QTest::mousePress(closeButton(panel), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(render().pixelColor(onDisc), QColor(90, 90, 90));
}

QTEST_MAIN(TestViewSettingsPanel)
#include "tst_viewsettingspanel.moc"
