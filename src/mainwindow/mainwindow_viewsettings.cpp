// The main window's side of the view-settings popover: opening and closing
// it, hanging it below the gear button and keeping the font-dependent
// controls in step with the font on display.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "document/fontdocument.h"
#include "helpers/windowrect.h"
#include "panels/viewsettingspanel.h"
#include "widgets/picturebutton.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <functional>

namespace {

// Follows the main window: the popover is a window of its own, so it is
// placed again whenever the main window moves or changes size.
class PopoverFollower : public QObject
{
public:
    PopoverFollower(QObject *parent, std::function<void(QObject *, QEvent::Type)> onEvent)
        : QObject(parent)
        , m_onEvent(std::move(onEvent))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            m_onEvent(watched, event->type());
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(QObject *, QEvent::Type)> m_onEvent;
};

void checkViewSettingItem(bool shown)
{
    if (QAction *item = ActionRegistry::instance().action(QStringLiteral("ViewMenuSetting"))) {
        item->setCheckable(true);
        item->setChecked(shown);
    }
}

} // namespace

void MainWindow::connectViewSettings()
{
    auto *follower = new PopoverFollower(this, [this](QObject *watched, QEvent::Type type) {
        if (watched == this && (type == QEvent::Move || type == QEvent::Resize))
            placePopoverGear();
        else if (watched == pw && (type == QEvent::Show || type == QEvent::Hide))
            checkViewSettingItem(isPopoverGearShown());
    });
    follower->setObjectName(QStringLiteral("PopoverFollower"));
    installEventFilter(follower);

    connect(CanvasButtonGear, &QAbstractButton::clicked, this, [this] { PopoverGearShow(CanvasButtonGear); });
    if (QAction *item = ActionRegistry::instance().action(QStringLiteral("ViewMenuSetting"))) {
        ActionRegistry::instance().setHandler(QStringLiteral("ViewMenuSetting"),
                                              [this] { PopoverGearShow(CanvasButtonGear); }, this);
        item->setChecked(false);
    }
    connect(m_document, &FontDocument::recordChanged, this, [this] {
        if (isPopoverGearShown())
            enablePopoverGearControls();
    });
}

ViewSettingsPanel *MainWindow::popoverGear() const
{
    return pw;
}

bool MainWindow::isPopoverGearShown() const
{
    return pw && pw->isVisible();
}

void MainWindow::PopoverGearShow(QWidget *anchor)
{
    if (isPopoverGearShown()) {
        PopoverGearClose();
        return;
    }
    // A popover hidden some other way is dropped; each opening builds a new
    // one from the preferences.
    PopoverGearClose();

    auto *panel = new ViewSettingsPanel(this);
    // A tool window of the main window: it stays open on a click elsewhere
    // and does not keep the program running on its own.
    panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    pw = panel;
    m_popoverAnchor = anchor ? anchor : static_cast<QWidget *>(CanvasButtonGear);
    enablePopoverGearControls();
    connect(panel, &ViewSettingsPanel::closeRequested, this, &MainWindow::PopoverGearClose);
    if (QObject *follower = findChild<QObject *>(QStringLiteral("PopoverFollower"), Qt::FindDirectChildrenOnly))
        panel->installEventFilter(follower);
    placePopoverGear();
    panel->show();
    panel->raise();
    checkViewSettingItem(isPopoverGearShown());
}

void MainWindow::PopoverGearClose()
{
    if (ViewSettingsPanel *panel = pw) {
        pw = nullptr;
        panel->hide();
        // The close picture calls this from its own mouse handler: the panel
        // must outlive that call.
        panel->deleteLater();
    }
    checkViewSettingItem(false);
}

void MainWindow::enablePopoverGearControls()
{
    if (!pw)
        return;
    if (const FontRecordConstPtr &record = ft())
        pw->setEnabledFor(*record);
    else
        pw->setEnabledForNoFont();
}

void MainWindow::placePopoverGear()
{
    if (!pw || !m_popoverAnchor)
        return;
    const QWidget *anchor = m_popoverAnchor;
    // Centred below the anchor, kept inside the usable area of its screen.
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    QRect rect(QPoint(below.x() - pw->width() / 2, below.y()), pw->size());
    QScreen *screen = QGuiApplication::screenAt(below);
    if (!screen)
        screen = anchor->screen();
    if (screen)
        rect = WindowEx::adjustRect(rect, screen->availableGeometry(), pw->minimumSize(), false);
    pw->setGeometry(rect);
}
