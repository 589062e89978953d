// The sidebar of the main window: hiding and showing it, its controls enabled
// as a group, and the pictures of the title-bar and list-settings buttons.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "glyphtable/glyphlistpaint.h"
#include "mainwindow/glyphlistpane.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"
#include "widgets/smallsplitter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

namespace {

constexpr int kSidebarWidth = 329;  // the splitter's left margin while shown, and what a window grows by
constexpr int kHiddenEdge = -11;    // the bar lies wholly left of the window

bool isDarkAppearance()
{
    return GlyphListPaint::appearanceOf(QApplication::palette()) == GlyphListPaint::Appearance::Dark;
}

const QString kSidebarItem = QStringLiteral("ViewMenuSidebar");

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
    Pictures::ButtonSidebar,     Pictures::ButtonSidebarOver,  Pictures::ButtonSidebarDark,
    Pictures::ButtonSidebarDarkOver, Pictures::ButtonSidebarWhite, Pictures::ButtonSidebarWhiteOver,
};

const ButtonPictures kGearPictures{
    Pictures::ButtonGear,     Pictures::ButtonGearOver,  Pictures::ButtonGearDark,
    Pictures::ButtonGearDarkOver, Pictures::ButtonGearWhite, Pictures::ButtonGearWhiteOver,
};

// Over the view (sidebar hidden) the pictures follow its colour mode, over the
// sidebar the appearance. A colour mode outside 0 to 2 leaves the pictures.
void refreshButton(PictureButton *button, const ButtonPictures &pictures, bool sidebarHidden)
{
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

} // namespace

void MainWindow::connectSidebar()
{
    // A press on the button toggles at its release, wherever the pointer is then.
    CanvasButtonSidebar->setClickOnReleaseAnywhere(true);
    CanvasButtonGear->setClickOnReleaseAnywhere(true);
    connect(CanvasButtonSidebar, &PictureButton::clicked, this, &MainWindow::CanvasButtonSidebar_MouseUp);
    ActionRegistry &actions = ActionRegistry::instance();
    actions.setHandler(kSidebarItem, [this] { setSidebarShowHide(); }, this);
    actions.setItemText(kSidebarItem, isSidebarHidden() ? Localized::Show_Sidebar() : Localized::Hide_Sidebar());
    RefreshButtonSetting();
}

bool MainWindow::isSidebarHidden() const
{
    return SmallSplitter1->leftEdge() < 0;
}

void MainWindow::setSidebarShowHide()
{
    if (!isSidebarHidden()) {
        PopupMenuFamily->setVisible(false);
        PopupMenuStyle->setVisible(false);
        SetSidebarControlsEnabled(false);
        // Read before hiding: a hidden sidebar has no width to read.
        SidebarLeftPos = SmallSplitter1->leftEdge();
        SmallSplitter1->setTopLeftMargin(kHiddenEdge);
        m_sidebar->hide();
        // The splitter would hand the view the room only at its next layout pass.
        SmallSplitter1->refresh();
        // Raises Moved, which lowers the minimum width; the stored position stays.
        SmallSplitter1->SetPositionHorizontal(kHiddenEdge);
        ActionRegistry::instance().setItemText(kSidebarItem, Localized::Show_Sidebar());
    } else {
        if (stopSlideshow) {
            if (width() < minimumWidth() + kSidebarWidth) {
                QRect r = geometry();
                r.moveLeft(r.left() - kSidebarWidth);
                if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                    const int edge = screen->availableGeometry().left();
                    if (r.left() < edge)
                        r.moveLeft(edge);
                }
                r.setWidth(minimumWidth() + kSidebarWidth);
                setGeometry(r);
            }
            SetSidebarControlsEnabled(true);
        }
        SmallSplitter1->setTopLeftMargin(kSidebarWidth);
        layoutNow();
        m_sidebar->show();
        SmallSplitter1->refresh();
        SmallSplitter1->SetPositionHorizontal(SidebarLeftPos);
        ActionRegistry::instance().setItemText(kSidebarItem, Localized::Hide_Sidebar());
        PopupMenuFamily->setVisible(true);
        PopupMenuStyle->setVisible(true);
        if (stopSlideshow)
            ListboxGlyph->setFocus(Qt::OtherFocusReason);
    }
    RefreshButtonSidebar();
    // The view's information block moves with the sidebar.
    RefreshGlyphViewer();
}

void MainWindow::CanvasButtonSidebar_MouseUp()
{
    setSidebarShowHide();
    // The gear now lies over the other side.
    RefreshButtonGear();
}

void MainWindow::SetSidebarControlsEnabled(bool enabled)
{
    QWidget *const controls[] = {
        TextFieldEatFocus,        CocoaControlSearchFamilyName, m_listPane->searchField(),
        PopupMenuFamily,          PopupMenuStyle,               ListboxGlyph,
        LabelFamilyCount,         LabelStyleCount,              m_listPane->countLabel(),
        m_listPane->settingsButton(),
    };
    for (QWidget *control : controls)
        control->setEnabled(enabled);
    RefreshButtonSetting();

    QColor colour;
    if (isDarkAppearance())
        colour = enabled ? QColor(255, 255, 255) : QColor(60, 60, 60);
    else
        colour = QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    for (QLabel *label : {LabelFamilyCount, LabelStyleCount, m_listPane->countLabel()}) {
        QPalette palette = label->palette();
        // Every group, so the colour holds whichever state the label paints in.
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

void MainWindow::RefreshButtonSidebar()
{
    refreshButton(CanvasButtonSidebar, kSidebarPictures, isSidebarHidden());
}

void MainWindow::RefreshButtonGear()
{
    refreshButton(CanvasButtonGear, kGearPictures, isSidebarHidden());
}

void MainWindow::RefreshButtonSetting()
{
    PictureButton *button = m_listPane->settingsButton();
    const bool dark = isDarkAppearance();
    const QPixmap &enabled = dark ? Pictures::ButtonSettingDark() : Pictures::ButtonSetting();
    button->setPictures(enabled, enabled);
    button->setDisabledPicture(dark ? Pictures::ButtonSettingDarkDisabled() : Pictures::ButtonSettingDisabled());
}
