#include "panels/viewsettingspanel.h"

#include "document/fontdocument.h"
#include "fontinfo/fontrecord.h"
#include "settings/localized.h"
#include "widgets/pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 306;
constexpr int kHeight = 666;

// Group boxes and their children are placed in the panel's coordinates, as
// the design gives them; a child's own position is relative to its box.
constexpr QPoint kMetricsOrigin(16, 53);
constexpr QPoint kDirectionOrigin(16, 372);
constexpr QPoint kColorOrigin(16, 458);

QRect inBox(const QPoint &box, int left, int top, int width, int height)
{
    return QRect(left - box.x(), top - box.y(), width, height);
}

QFont smallFont(const QFont &base)
{
    QFont f = base;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

QFrame *addSeparator(const QString &name, QWidget *parent, const QRect &rect)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(rect);
    return line;
}

QRadioButton *addRadio(const QString &name, const QString &text, QWidget *parent, const QRect &rect,
                       QButtonGroup *group, int id)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    group->addButton(button, id);
    return button;
}

// A check box's text: one of the interface language, or a name that reads
// the same in every language (a table's or a metric's).
struct Caption
{
    constexpr Caption(const char *fixed) : fixed(fixed) {}
    constexpr Caption(QString (*translated)()) : translated(translated) {}
    QString operator()() const { return translated ? translated() : QString::fromLatin1(fixed); }

    const char *fixed = nullptr;
    QString (*translated)() = nullptr;
};

struct BoxRow
{
    const char *name; // object name
    Caption text;
    Settings::Key key;
    ViewSettingsSection section;
    QRect rect;                        // in the panel's coordinates, as the design gives it
    bool FontRecord::*needs = nullptr; // data a font may lack; without it the box is disabled
    bool small = false;                // in the smaller font of the ascender sources
};

// The check boxes of the view switches, each storing its key the moment it
// is clicked. A new switch (its row in settings/viewswitches.h) is a row
// here, in its section at the place the Tab key should reach it.
using K = Settings::Key;
using Section = ViewSettingsSection;
constexpr BoxRow kBoxes[] = {
    {"CheckBoxUse_axes", Localized::kLabel_Axes, K::Axes, Section::Top, {16, 18, 70, 20}},
    {"CheckBoxUse_FontBBox", "FontBBox", K::FontBBox, Section::Top, {88, 18, 91, 20}},
    {"CheckBoxUse_descender", "descender", K::Descender, Section::Metrics, {122, 85, 98, 20}},
    {"CheckBoxUse_ascender", "ascender", K::Ascender, Section::Metrics, {32, 85, 90, 20}},
    {"CheckBoxUse_xHeight", "xHeight", K::XHeight, Section::Metrics, {130, 178, 80, 20}},
    {"CheckBoxUse_capHeight", "capHeight", K::CapHeight, Section::Metrics, {32, 178, 97, 20}},
    {"CheckBoxUse_advance", "advanceWidth/Height", K::Advance, Section::Metrics, {32, 206, 165, 20}},
    {"CheckBoxUse_rect", "Rectangle", K::Rect, Section::Metrics, {200, 206, 84, 20}, &FontRecord::has_vmtx, true},
    {"CheckBoxUse_BACE_ICF", "Ideographic Character Face", K::ICF, Section::Base, {32, 298, 231, 20},
     &FontRecord::has_BASE_ICF},
    {"CheckBoxUse_BACE_Embox", "Ideographic Em-box", K::Embox, Section::Base, {32, 272, 231, 20},
     &FontRecord::has_BASE_Embox},
    {"CheckBoxUse_BACE_Alphabetic", "Alphabetic Baseline", K::BaseAlphabetic, Section::Base, {32, 323, 231, 20},
     &FontRecord::has_BASE_romn},
    {"CheckBoxUse_Outline", Localized::kOutline, K::Outline, Section::Shape, {22, 580, 253, 20}},
};

} // namespace

ViewSettingsCloseButton::ViewSettingsCloseButton(QWidget *parent) : QWidget(parent)
{
    setFixedSize(32, 27);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ViewSettingsCloseButton::paintEvent(QPaintEvent *)
{
    // The close picture, centred, drawn rather than copied: the picture is
    // made at twice the size, and scaled down onto an ordinary screen it
    // would lose its smooth edge.
    const QSizeF size = Pictures::ButtonCloseX().deviceIndependentSize();
    const QRectF disc(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    QPainter p(this);
    Pictures::paintCloseX(p, disc, m_pressed);
}

void ViewSettingsCloseButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    update();
    event->accept();
}

void ViewSettingsCloseButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    event->accept();
    update();
    // Last: the panel closes on it, and is deleted only later, since this
    // handler is still running.
    emit closeRequested();
}

ViewSettingsPanel::ViewSettingsPanel(FontDocument *document, QWidget *mainWindow)
    // A tool window of the main window: it stays open on a click elsewhere
    // and does not keep the program running on its own.
    : PanelWindow(document, mainWindow, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PopoverGearContainer1"));
    setWindowTitle(Localized::View_Setting());
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    createControls();
    setControls();
    if (document) {
        connect(document, &FontDocument::recordChanged, this, &ViewSettingsPanel::followDocument);
        followDocument();
    }
}

void ViewSettingsPanel::followDocument()
{
    // Without a font every control is enabled, as built. A disabled group
    // box disables both direction choices with it.
    const FontRecordConstPtr record = document() ? document()->record() : FontRecordConstPtr();
    auto has = [&](bool FontRecord::*data) { return !record || (*record).*data; };
    m_directionBox->setEnabled(has(&FontRecord::has_vmtx));
    for (const BoxRow &row : kBoxes) {
        if (row.needs)
            box(row.key)->setEnabled(has(row.needs));
    }
}

QCheckBox *ViewSettingsPanel::box(Settings::Key key) const
{
    return m_boxes[size_t(key)];
}

void ViewSettingsPanel::addBoxes(ViewSettingsSection section, QWidget *parent, const QPoint &origin)
{
    for (const BoxRow &row : kBoxes) {
        if (row.section != section)
            continue;
        auto *box = new QCheckBox(row.text(), parent);
        box->setObjectName(QLatin1String(row.name));
        box->setGeometry(row.rect.translated(-origin));
        if (row.small)
            box->setFont(smallFont(font()));
        connect(box, &QCheckBox::toggled, this, [key = row.key](bool on) { Settings::instance().setFlag(key, on); });
        m_boxes[size_t(row.key)] = box;
    }
}

// The controls are built in the order the Tab key takes them; each group of
// choices starts on its first button, which setControls then moves to the
// stored value (a stored value that names no button leaves it there).
void ViewSettingsPanel::createControls()
{
    addBoxes(Section::Top, this, QPoint(0, 0));
    addSeparator(QStringLiteral("Separator1"), this, {16, 545, 273, 6});
    auto *label1 = new QLabel(Localized::kLabelTransparencyGlyphShape(), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(22, 603, 256, 23);
    createMetrics();
    createDirection();

    m_transparencySlider = new QSlider(Qt::Horizontal, this);
    m_transparencySlider->setObjectName(QStringLiteral("Slider1"));
    m_transparencySlider->setGeometry(22, 617, 268, 36);
    m_transparencySlider->setRange(10, 100);
    m_transparencySlider->setSingleStep(1);
    m_transparencySlider->setPageStep(10);
    m_transparencySlider->setTickPosition(QSlider::TicksBelow);
    m_transparencySlider->setTickInterval(10);
    m_transparencySlider->setTracking(true);
    m_transparencySlider->setValue(100);

    auto *closeButton = new ViewSettingsCloseButton(this);
    closeButton->setObjectName(QStringLiteral("Canvas1"));
    closeButton->move(270, 6);
    createColorMode();

    addBoxes(Section::Shape, this, QPoint(0, 0));
    auto *label2 = new QLabel(Localized::kLabelGlyphShape(), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(16, 554, 259, 20);

    // A group reports the button turned off as well as the one turned on:
    // only the one turned on stores, so a choice redraws once.
    auto storeChoice = [this](QButtonGroup *group, void (*store)(int id)) {
        connect(group, &QButtonGroup::idToggled, this, [store](int id, bool checked) {
            if (checked)
                store(id);
        });
    };
    storeChoice(m_ascenderSourceGroup, [](int id) { Settings::instance().setKindAscenderDescender(id); });
    storeChoice(m_directionGroup, [](int id) { Settings::instance().setFlag(K::Vertical, id == 1); });
    storeChoice(m_colorModeGroup, [](int id) { Settings::instance().setColorMode(id); });
    connect(m_transparencySlider, &QSlider::valueChanged, this,
            [](int value) { Settings::instance().setTransparency(value / 100.0); });
    connect(closeButton, &ViewSettingsCloseButton::closeRequested, this, &QWidget::close);
}

void ViewSettingsPanel::createMetrics()
{
    const QPoint m = kMetricsOrigin;
    auto *g = new QGroupBox(Localized::kMetrics(), this);
    g->setObjectName(QStringLiteral("GroupBoxMetrics"));
    g->setGeometry(m.x(), m.y(), 274, 306);
    addBoxes(Section::Metrics, g, m);

    // Ids are the stored values; the hhea choice is made before the Windows
    // one but sits below it.
    m_ascenderSourceGroup = new QButtonGroup(this);
    m_ascenderSourceGroup->setObjectName(QStringLiteral("RadioButton_UseAD"));
    const QString adName = QStringLiteral("RadioButton_UseAD%1");
    for (QRadioButton *r : {addRadio(adName.arg(0), QStringLiteral("OS/2.TypoAscender/TypoDescender"), g,
                                     inBox(m, 45, 108, 220, 20), m_ascenderSourceGroup, 0),
                            addRadio(adName.arg(2), QStringLiteral("hhea.ascender/descender"), g,
                                     inBox(m, 45, 148, 220, 20), m_ascenderSourceGroup, 2),
                            addRadio(adName.arg(1), QStringLiteral("OS/2.WinAscent/WinDescent"), g,
                                     inBox(m, 45, 128, 220, 20), m_ascenderSourceGroup, 1)})
        r->setFont(smallFont(font()));
    m_ascenderSourceGroup->button(0)->setChecked(true);

    auto *baseLabel = new QLabel(QStringLiteral("BASE Table"), g);
    baseLabel->setObjectName(QStringLiteral("Label3"));
    baseLabel->setGeometry(inBox(m, 32, 248, 100, 20));
    baseLabel->setFont(smallFont(font()));
    addSeparator(QStringLiteral("Separator2"), g, inBox(m, 32, 239, 243, 4));
    addBoxes(Section::Base, g, m);
}

void ViewSettingsPanel::createDirection()
{
    const QPoint d = kDirectionOrigin;
    m_directionBox = new QGroupBox(Localized::kDirection(), this);
    m_directionBox->setObjectName(QStringLiteral("GroupBoxDirection"));
    m_directionBox->setGeometry(d.x(), d.y(), 274, 74);
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->setObjectName(QStringLiteral("DirectionGroup"));
    m_horizontal = addRadio(QStringLiteral("RadioButtonHorizontal"), Localized::kHorizontal(), m_directionBox,
                            inBox(d, 32, 408, 97, 20), m_directionGroup, 0);
    m_vertical = addRadio(QStringLiteral("RadioButtonVertical"), Localized::kVertical(), m_directionBox,
                          inBox(d, 130, 408, 78, 20), m_directionGroup, 1);
    m_horizontal->setChecked(true);
}

void ViewSettingsPanel::createColorMode()
{
    const QPoint c = kColorOrigin;
    auto *colorModeBox = new QGroupBox(Localized::kColorMode(), this);
    colorModeBox->setObjectName(QStringLiteral("GroupBoxDirection1"));
    colorModeBox->setGeometry(c.x(), c.y(), 274, 74);
    m_colorModeGroup = new QButtonGroup(this);
    m_colorModeGroup->setObjectName(QStringLiteral("RadioButtonColorMode"));
    const QString colorName = QStringLiteral("RadioButtonColorMode%1");
    addRadio(colorName.arg(0), Localized::kLight(), colorModeBox, inBox(c, 32, 494, 60, 20), m_colorModeGroup, 0);
    addRadio(colorName.arg(1), Localized::kDark(), colorModeBox, inBox(c, 104, 494, 60, 20), m_colorModeGroup, 1);
    addRadio(colorName.arg(2), Localized::kBlue(), colorModeBox, inBox(c, 176, 494, 60, 20), m_colorModeGroup, 2);
    m_colorModeGroup->button(0)->setChecked(true);
}

int ViewSettingsPanel::sliderValueFor(double transparency)
{
    if (!std::isfinite(transparency))
        return 100;
    // 100 * 0.29 is 28.999...; the small lift keeps it 29 while 0.555 still
    // shows 55.
    const double percent = std::floor(100.0 * std::clamp(transparency, 0.0, 1.0) + 1e-9);
    return std::clamp(int(percent), 10, 100);
}

void ViewSettingsPanel::setGroupChecked(QButtonGroup *group, qint64 id)
{
    // A stored value that names no button leaves the group as it is.
    if (id < 0 || id > 2)
        return;
    if (QAbstractButton *button = group->button(int(id)))
        button->setChecked(true);
}

void ViewSettingsPanel::setControls()
{
    // Showing the stored values must not store or redraw anything: every
    // handler hangs on a signal of a control or a button group, all of them
    // children of the panel, so none runs while they are set.
    std::vector<QSignalBlocker> blockers;
    for (QObject *o : findChildren<QObject *>())
        blockers.emplace_back(o);

    const Settings &s = Settings::instance();
    for (const BoxRow &row : kBoxes)
        box(row.key)->setChecked(s.flag(row.key));
    setGroupChecked(m_ascenderSourceGroup, s.kindAscenderDescender());
    (s.flag(K::Vertical) ? m_vertical : m_horizontal)->setChecked(true);
    setGroupChecked(m_colorModeGroup, s.colorMode());
    m_transparencySlider->setValue(sliderValueFor(s.transparency()));
    // What the panel shows is what is kept: a stored 0.555 shows, and is
    // saved, as 0.55. The other controls show their values exactly (the
    // setters keep them in range).
    Settings::instance().setValueQuietly(K::Transparency, m_transparencySlider->value() / 100.0);

    // The Japanese captions are shorter: the two direction choices close up.
    const QPoint d = kDirectionOrigin;
    if (LocalizedMenu::kLocal() == QLatin1String("ja")) {
        m_horizontal->setGeometry(inBox(d, 32, 408, 70, 20));
        m_vertical->setGeometry(inBox(d, 102, 408, 78, 20));
    } else {
        m_horizontal->setGeometry(inBox(d, 32, 408, 97, 20));
        m_vertical->setGeometry(inBox(d, 130, 408, 78, 20));
    }
}
