#include "mainwindow/sidebar.h"

#include "glyphtable/glyphlistpaint.h"
#include "glyphview/glyphscene.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/glyphlistpane.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"
#include "widgets/smallsplitter.h"
#include "widgets/titlestrip.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTableView>

#include <optional>

namespace {

// The controls are placed as in the window's design, whose vertical
// coordinates count from the top of the title-bar area; here the toolbar holds
// that area, so the sidebar starts this far down.
constexpr int kTitleArea = 40;
constexpr int kCountLabelOffset = 72;  // count labels stand this far left of the splitter
constexpr int kPopupGap = 77;          // kept right of the pop-ups
constexpr int kHiddenEdge = -11;       // the bar lies wholly left of the window

const QString kSidebarItem = QStringLiteral("ViewMenuSidebar");

bool isDarkAppearance()
{
    return GlyphListPaint::appearanceOf(QApplication::palette()) == GlyphListPaint::Appearance::Dark;
}

struct ButtonPictures
{
    const QPixmap &(*light)();
    const QPixmap &(*lightOver)();
    const QPixmap &(*dark)();
    const QPixmap &(*darkOver)();
    const QPixmap &(*white)();
    const QPixmap &(*whiteOver)();
};

const ButtonPictures kSidebarPictures{
    Pictures::ButtonSidebar,         Pictures::ButtonSidebarOver,  Pictures::ButtonSidebarDark,
    Pictures::ButtonSidebarDarkOver, Pictures::ButtonSidebarWhite, Pictures::ButtonSidebarWhiteOver,
};

const ButtonPictures kGearPictures{
    Pictures::ButtonGear,         Pictures::ButtonGearOver,  Pictures::ButtonGearDark,
    Pictures::ButtonGearDarkOver, Pictures::ButtonGearWhite, Pictures::ButtonGearWhiteOver,
};

// Over the sidebar the pictures follow the light or dark appearance; over
// the view (sidebar hidden) its colour mode, since the strip they lie in then
// shows the view's background. Another colour mode leaves the pictures.
void refreshButton(PictureButton *button, const ButtonPictures &pictures, bool sidebarHidden)
{
    if (!button)
        return;
    if (!sidebarHidden) {
        if (isDarkAppearance())
            button->setPictures(pictures.dark(), pictures.darkOver());
        else
            button->setPictures(pictures.light(), pictures.lightOver());
        return;
    }
    switch (Settings::instance().colorMode()) {
    case 0:
        button->setPictures(pictures.light(), pictures.lightOver());
        break;
    case 1:
        button->setPictures(pictures.dark(), pictures.darkOver());
        break;
    case 2:
        button->setPictures(pictures.white(), pictures.whiteOver());
        break;
    default:
        break;
    }
}

// A hidden window's layout runs only when asked; the splitter needs its real
// width before it can be placed.
void layoutNow(QWidget *window)
{
    if (QLayout *l = window->layout()) {
        l->invalidate();
        l->activate();
    }
}

} // namespace

Sidebar::Sidebar(SmallSplitter *splitter, std::function<bool()> slideshowRunning)
    : QWidget(splitter)
    , m_splitter(splitter)
    , m_slideshowRunning(std::move(slideshowRunning))
{
    setObjectName(QStringLiteral("Sidebar"));
    connect(splitter, &SmallSplitter::Moved, this, &Sidebar::splitterMoved);
    ActionRegistry &actions = ActionRegistry::instance();
    actions.setHandler(kSidebarItem, [this] { setSidebarShowHide(); }, this);
    actions.setItemText(kSidebarItem, Localized::Hide_Sidebar());
    // Over the view the pictures and their strip follow its colour mode.
    connect(&Settings::instance(), &Settings::changed, this, [this](Settings::Key key) {
        if (key == Settings::Key::ColorMode)
            refreshTitleBar();
    });
}

void Sidebar::setControls(const Controls &controls)
{
    m_controls = controls;
    RefreshButtonSetting();
}

void Sidebar::setButtons(TitleStrip *strip, PictureButton *sidebarButton, PictureButton *gearButton)
{
    m_strip = strip;
    m_sidebarButton = sidebarButton;
    m_gearButton = gearButton;
    // A press on a button acts at its release, wherever the pointer is then.
    sidebarButton->setClickOnReleaseAnywhere(true);
    gearButton->setClickOnReleaseAnywhere(true);
    connect(sidebarButton, &PictureButton::clicked, this, &Sidebar::setSidebarShowHide);
    refreshTitleBar();
}

void Sidebar::splitterMoved()
{
    const int left = m_splitter->leftEdge();
    if (left > 0)
        m_shownPosition = left;
    if (!isSidebarHidden())
        m_shownMargin = m_splitter->TopLeftMargin();
    layoutControls();
}

void Sidebar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Sidebar::changeEvent(QEvent *event)
{
    // The pictures follow the light or dark appearance, and so do the count
    // labels' colours, for the state the controls are in.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        refreshTitleBar();
        if (m_controls.family)
            SetSidebarControlsEnabled(m_controls.family->isEnabled());
    }
    QWidget::changeEvent(event);
}

void Sidebar::layoutControls()
{
    const Controls &c = m_controls;
    if (!c.listPane)
        return;
    const int S = width();
    const int H = height();
    const int top = -kTitleArea;
    c.familySearch->setGeometry(14, top + 50, S - 15, 22);
    c.familyCount->setGeometry(S - kCountLabelOffset, top + 88, 70, 20);
    c.styleCount->setGeometry(S - kCountLabelOffset, top + 117, 70, 20);
    const int popupWidth = S - 14 - kPopupGap;
    c.family->setGeometry(14, top + 86, popupWidth, 24);
    c.style->setGeometry(14, top + 115, popupWidth, 24);
    // The list and the slider keep their distance to the bottom edge.
    c.listPane->place(QRect(14, top + 150, S - 14, H - (top + 150) - 41));
    c.zoom->setGeometry(14, H - 30, S - 15, 28);
    c.focusSink->setGeometry(-103, -16 - kTitleArea, 66, 80);
}

bool Sidebar::isSidebarHidden() const
{
    return m_splitter->leftEdge() < 0;
}

void Sidebar::setSidebarShowHide()
{
    QWidget *window = this->window();
    const bool running = m_slideshowRunning && m_slideshowRunning();
    if (!isSidebarHidden()) {
        m_controls.family->setVisible(false);
        m_controls.style->setVisible(false);
        SetSidebarControlsEnabled(false);
        // Read before hiding: a hidden sidebar has no width to read.
        m_shownPosition = m_splitter->leftEdge();
        m_shownMargin = m_splitter->TopLeftMargin();
        m_splitter->setTopLeftMargin(kHiddenEdge);
        hide();
        // The splitter would hand the view the room only at its next layout pass.
        m_splitter->refresh();
        // Raises Moved, which lowers the minimum width; the stored position stays.
        m_splitter->SetPositionHorizontal(kHiddenEdge);
        ActionRegistry::instance().setItemText(kSidebarItem, Localized::Show_Sidebar());
    } else {
        if (!running) {
            // The window grows by the sidebar's narrowest width.
            if (window->width() < window->minimumWidth() + m_shownMargin) {
                QRect r = window->geometry();
                r.moveLeft(r.left() - m_shownMargin);
                if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                    const int edge = screen->availableGeometry().left();
                    if (r.left() < edge)
                        r.moveLeft(edge);
                }
                r.setWidth(window->minimumWidth() + m_shownMargin);
                window->setGeometry(r);
            }
            SetSidebarControlsEnabled(true);
        }
        m_splitter->setTopLeftMargin(m_shownMargin);
        layoutNow(window);
        show();
        m_splitter->refresh();
        m_splitter->SetPositionHorizontal(m_shownPosition);
        ActionRegistry::instance().setItemText(kSidebarItem, Localized::Hide_Sidebar());
        m_controls.family->setVisible(true);
        m_controls.style->setVisible(true);
        if (!running)
            m_controls.listPane->list()->setFocus(Qt::OtherFocusReason);
    }
    // Both buttons now lie over the other side.
    refreshTitleBar();
    emit hiddenChanged(isSidebarHidden());
}

void Sidebar::SetSidebarControlsEnabled(bool enabled)
{
    const Controls &c = m_controls;
    GlyphListPane *pane = c.listPane;
    QWidget *const controls[] = {
        c.focusSink, c.familySearch, pane->searchField(), c.family, c.style, pane->list(), c.familyCount,
        c.styleCount, pane->countLabel(), pane->settingsButton(),
    };
    for (QWidget *control : controls)
        control->setEnabled(enabled);
    RefreshButtonSetting();

    QColor colour;
    if (isDarkAppearance())
        colour = enabled ? QColor(255, 255, 255) : QColor(60, 60, 60);
    else
        colour = QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    for (QLabel *label : {c.familyCount, c.styleCount, pane->countLabel()}) {
        QPalette palette = label->palette();
        // Every group, so the colour holds whichever state the label paints in.
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

void Sidebar::RefreshButtonSidebar()
{
    refreshButton(m_sidebarButton, kSidebarPictures, isSidebarHidden());
}

void Sidebar::RefreshButtonGear()
{
    refreshButton(m_gearButton, kGearPictures, isSidebarHidden());
}

void Sidebar::refreshTitleBar()
{
    // The window manager's title bar cannot lie over the view as the design
    // has it; the toolbar below it stands in, so while the sidebar is hidden
    // it takes the view's background and the pictures made for the view
    // stand out on it. Shown, it keeps the window's own look.
    if (m_strip && !isSidebarHidden()) {
        m_strip->setFill(QColor());
    } else if (m_strip) {
        // Before the view's first paint, what it will paint with a glyph.
        const QColor background = m_viewBackground.isValid()
            ? m_viewBackground
            : viewBackground(Settings::instance().colorMode(), false).value_or(QColor());
        if (background.isValid())
            m_strip->setFill(background);
    }
    RefreshButtonSidebar();
    RefreshButtonGear();
}

void Sidebar::setViewBackground(const QColor &background)
{
    m_viewBackground = background;
    if (isSidebarHidden())
        refreshTitleBar();
}

void Sidebar::RefreshButtonSetting()
{
    if (!m_controls.listPane)
        return;
    PictureButton *button = m_controls.listPane->settingsButton();
    const bool dark = isDarkAppearance();
    const QPixmap &enabled = dark ? Pictures::ButtonSettingDark() : Pictures::ButtonSetting();
    button->setPictures(enabled, enabled);
    button->setDisabledPicture(dark ? Pictures::ButtonSettingDarkDisabled() : Pictures::ButtonSettingDisabled());
}
