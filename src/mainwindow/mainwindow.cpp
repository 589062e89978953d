#include "mainwindow/mainwindow.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmenu.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontfileselection.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistcommands.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/glyphviewfeed.h"
#include "mainwindow/openrecentmenu.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/pdfexport.h"
#include "mainwindow/sidebar.h"
#include "mainwindow/slideshow.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "menus/menubar.h"
#include "menus/menuenabling.h"
#include "panels/viewsettingspanel.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/chordpassfilter.h"
#include "widgets/glyphviewwidget.h"
#include "widgets/picturebutton.h"
#include "widgets/smallsplitter.h"
#include "widgets/titlestrip.h"
#include "widgets/windowex.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

// The toolbar holds the title-bar area of the window's design.
constexpr int kTitleArea = 40;
constexpr int kSidebarMargin = 329;  // the splitter's left margin
constexpr int kViewMargin = 625;     // room kept right of the splitter
constexpr int kBarWidth = 10;

} // namespace

MainWindow::MainWindow(QWidget *parent, MainWindowServices services)
    : QMainWindow(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Glyvora"));
    m_document = new FontDocument(this);
    ActionRegistry &actions = ActionRegistry::instance();
    MenuBar::build(actions);
    actions.populate(menuBar());
    createToolbar();
    createParts();
    connectParts();
    AddMenuHandlers();
    resize(1000, 592);
    setMinimumSize(1000, 300);
    setMaximumSize(32000, 32000);
    Event_Open();
}

MainWindow::~MainWindow() = default;

void MainWindow::createToolbar()
{
    m_toolbar = new TitleStrip(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setFixedHeight(kTitleArea);
    m_toolbar->setContentsMargins(0, 0, 0, 0);
    m_toolbar->layout()->setContentsMargins(0, 0, 0, 0);
    m_toolbar->layout()->setSpacing(0);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    // The two buttons start at the left of their band, in line with the sidebar's
    // controls: the window manager's title bar holds the window buttons here.
    auto *buttons = new QWidget(m_toolbar);
    buttons->setObjectName(QStringLiteral("ToolbarButtons"));
    buttons->setFixedSize(160, kTitleArea);
    m_sidebarButton = new PictureButton(QSize(32, 27), buttons);
    m_sidebarButton->setObjectName(QStringLiteral("CanvasButtonSidebar"));
    m_sidebarButton->setToolTip(Localized::kSidebar());
    m_sidebarButton->move(14, (kTitleArea - 27) / 2);
    m_gearButton = new PictureButton(QSize(32, 27), buttons);
    m_gearButton->setObjectName(QStringLiteral("CanvasButtonGear"));
    m_gearButton->setToolTip(Localized::View_Setting());
    m_gearButton->move(45, (kTitleArea - 27) / 2);
    m_toolbar->addWidget(buttons);
}

void MainWindow::createParts()
{
    m_splitter = new SmallSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SmallSplitter1"));
    m_splitter->setHandleWidth(kBarWidth);
    m_splitter->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(m_splitter);

    m_sidebar = new Sidebar(m_splitter, [this] { return m_slideshow && m_slideshow->isRunning(); });
    m_listPane = new GlyphListPane(m_document, m_sidebar);

    m_zoomSlider = new QSlider(Qt::Horizontal, m_sidebar);
    m_zoomSlider->setObjectName(QStringLiteral("Slider1"));
    m_zoomSlider->setRange(Settings::kMinZoom, Settings::kMaxZoom);
    m_zoomSlider->setSingleStep(1);
    m_zoomSlider->setPageStep(20);
    m_zoomSlider->setTracking(true);
    m_zoomSlider->setTickPosition(QSlider::NoTicks);
    m_zoomSlider->setToolTip(QCoreApplication::translate("Glyvora", "Zoom"));

    // Kept off screen; see robFocus().
    m_focusSink = new QLineEdit(m_sidebar);
    m_focusSink->setObjectName(QStringLiteral("TextFieldEatFocus"));
    // Laying out Japanese text loads a CJK fallback font (≈15 ms); the field
    // is never seen, so that waits until the window is up instead of
    // lengthening the block in which it is made.
    QTimer::singleShot(0, m_focusSink, [field = m_focusSink] {
        field->setText(QStringLiteral("全てのコン\rトロールか\rらフォーカ\rスを奪う処\r理で使う。"));
    });
    m_focusSink->hide();

    m_view = new GlyphViewWidget(m_splitter);
    m_view->setObjectName(QStringLiteral("GlyphViewer"));
    m_feed = new GlyphViewFeed(m_document, m_view);

    m_loader = new FontLoader(m_services, m_document, m_listPane, m_view, this);
    m_picker = new FontPicker(m_loader, m_listPane, m_services.shell, m_sidebar, this);
    m_fontFiles = new FontFileSelection(m_services.chooseFontFiles, this);
    m_recent = new OpenRecentMenu(m_picker, m_services.shell, this);
    m_slideshow = new Slideshow(m_document, m_listPane->list(), this);
    m_panels = new PanelHost(this, m_document, m_slideshow, m_gearButton, m_services.shell,
                             [this] { return m_picker->stylePopup()->currentIndex() >= 0; });
    m_listCommands = new GlyphListCommands(m_document, m_listPane->list(), this,
                                           [this] { return m_slideshow->isRunning(); });
    m_pdfExport = new PdfExport(m_document, m_view, this);

    m_sidebar->setControls({m_picker->familySearch(), m_picker->familyCount(), m_picker->styleCount(),
                            m_picker->familyPopup(), m_picker->stylePopup(), m_listPane, m_zoomSlider, m_focusSink});
    m_sidebar->setButtons(m_toolbar, m_sidebarButton, m_gearButton);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_view);
    // The sidebar keeps its width when the window is resized; the view takes the rest.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setTopLeftMargin(kSidebarMargin);
    m_splitter->setBottomRightMargin(kViewMargin);

    QLineEdit *familySearch = m_picker->familySearch();
    setTabOrder(m_listPane->list(), familySearch);
    setTabOrder(familySearch, m_listPane->searchField());
    setTabOrder(m_listPane->searchField(), m_zoomSlider);
    setTabOrder(m_zoomSlider, m_picker->familyPopup());
    setTabOrder(m_picker->familyPopup(), m_picker->stylePopup());
}

void MainWindow::connectParts()
{
    connect(m_loader, &FontLoader::choiceStarted, m_feed, &GlyphViewFeed::resetPan);
    connect(m_fontFiles, &FontFileSelection::fontsActivated, m_picker, &FontPicker::rebuildFontMenuKeepingFace);
    // The view's information block moves with the sidebar.
    connect(m_sidebar, &Sidebar::hiddenChanged, m_feed, &GlyphViewFeed::setSidebarHidden);
    // Told after the view's paint, applied after it.
    connect(m_view, &GlyphViewWidget::backgroundChanged, m_sidebar, &Sidebar::setViewBackground,
            Qt::QueuedConnection);
    // The sidebar's controls rest while a slideshow runs; with the sidebar
    // hidden they wait until it is shown again.
    connect(m_slideshow, &Slideshow::runningChanged, this, [this](bool running) {
        if (running)
            m_sidebar->SetSidebarControlsEnabled(false);
        else if (m_splitter->leftEdge() > 0)
            m_sidebar->SetSidebarControlsEnabled(true);
    });
    connect(m_gearButton, &QAbstractButton::clicked, this,
            [this] { m_panels->toggle(PanelHost::Panel::ViewSettings, m_gearButton); });
    connect(m_splitter, &SmallSplitter::Moved, this, &MainWindow::setMinWidth);
    connectListMenuCommands();
}

void MainWindow::Event_Open()
{
    WindowEx::SetFullHeight(this);
    m_listPane->clear();
    // The slider shows the zoom and sets it; a zoom set elsewhere (a menu
    // command, zoom to fit) moves it without setting it again.
    m_zoomSlider->setValue(Settings::instance().zoom());
    connect(m_zoomSlider, &QSlider::valueChanged, this, [](int value) { Settings::instance().setZoom(value); });
    connect(&Settings::instance(), &Settings::changed, this, [this](Settings::Key key) {
        if (key != Settings::Key::Zoom)
            return;
        const QSignalBlocker quiet(m_zoomSlider);
        m_zoomSlider->setValue(Settings::instance().zoom());
    });
    layoutNow();
    m_splitter->SetPositionHorizontal(m_splitter->TopLeftMargin());
    setMinWidth();
    WindowEx::AdjustWindow(this);
    // The first face is loaded while the window is still hidden, with the
    // stored pan of the previous run (the opening counts as start-up).
    m_picker->MakeFontFamilyMenu();
    m_loader->setOpened();
    if (m_services.shell)
        m_services.shell->windowOpened();
}

void MainWindow::placeAt(qint64 left, qint64 top, qint64 width, qint64 height, int splitterPos)
{
    // setGeometry(), the call the window's close stores with, before it is
    // ever shown.
    WindowEx::SetWindowBounds(this, left, top, width, height);
    layoutNow();
    m_splitter->SetPositionHorizontal(splitterPos);
    m_sidebar->setShownPosition(splitterPos);
    WindowEx::AdjustWindow(this);
    layoutNow();
}

void MainWindow::layoutNow()
{
    // A hidden window's layout runs only when asked; the splitter needs its real
    // width before it can be placed.
    if (QLayout *l = layout()) {
        l->invalidate();
        l->activate();
    }
}

int MainWindow::minimumWidthFor(int W, int L, int S, int M, int current)
{
    const int room = W - L + S - 20;
    if (room == M)
        return W;
    if (room > M)
        return L + S + M;
    return current;
}

void MainWindow::setMinWidth()
{
    setMinimumWidth(minimumWidthFor(width(), m_splitter->leftEdge(), m_splitter->handleWidth(),
                                    m_splitter->BottomRightMargin(), minimumWidth()));
}

void MainWindow::robFocus()
{
    // Focus moves to the window itself, which shows no focus mark.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

QString MainWindow::GetWindowProfile(int, int left, int top, int width, int height,
                                     DisplayProfile::ProfileHandle &profile) const
{
    DisplayProfile::Result result = DisplayProfile::profileForRect(left, top, width, height);
    if (result.identified)
        profile = std::move(result.profile);
    return result.name;
}

void MainWindow::storeGeometry()
{
    // The same rectangle App::Start() restores with setGeometry(); a maximised
    // window keeps the rectangle it returns to.
    const QRect r = (isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    Settings::instance().setMainWindowRect(r);
    Settings::instance().setSplitterPosition(m_sidebar->shownPosition());
}

void MainWindow::storeStateForQuit()
{
    storeGeometry();
    // Quitting before a style choice's build ended must not make the next
    // start forget the style that was on show.
    m_loader->keepStyleOnShowForQuit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    storeStateForQuit();
    event->accept();
    if (m_services.shell)
        m_services.shell->requestQuit();
}

void MainWindow::AddMenuHandlers()
{
    ActionRegistry &r = ActionRegistry::instance();
    r.setHandler(QStringLiteral("ViewMenuZoomIn"), [this] { zoomBy(10); }, this);
    r.setHandler(QStringLiteral("ViewMenuZoomOut"), [this] { zoomBy(-10); }, this);
    r.setHandler(QStringLiteral("ViewZoomInMore"), [this] { zoomBy(100); }, this);
    r.setHandler(QStringLiteral("ViewZoomOutMore"), [this] { zoomBy(-100); }, this);
    r.setHandler(QStringLiteral("ViewMenuZoomToFit"), [this] { m_feed->zoomToFit(); }, this);

    // One pass over the window's state per update; the rules only read it.
    r.addUpdateHook([this] { EnableMenuItems(); }, this);
    for (const QString &name : MenuEnabling::ruledItems())
        r.setEnabler(name, [this, name] { return m_menuEnabled.contains(name); }, this);
}

void MainWindow::EnableMenuItems()
{
    MenuEnabling::Inputs in;
    in.hasView = m_view != nullptr;
    in.selectedRow = m_document->selectedRow();
    in.list = m_listPane->listMenuState();
    in.listEnabled = m_listPane->list()->isEnabled();

    const MenuEnabling::Result result = MenuEnabling::pass(in);
    m_menuEnabled = result.enabled;
    ActionRegistry &registry = ActionRegistry::instance();
    for (auto text = result.listTexts.cbegin(); text != result.listTexts.cend(); ++text)
        registry.setItemText(text.key(), text.value());
}

int MainWindow::zoomStep(int zoom, int step, int minimum, int maximum)
{
    // The bounds are reached exactly; a zoom that was ever outside them
    // comes back inside with the first step.
    return std::clamp(zoom + step, minimum, maximum);
}

void MainWindow::zoomBy(int step)
{
    Settings &settings = Settings::instance();
    settings.setZoom(zoomStep(settings.zoom(), step, Settings::kMinZoom, Settings::kMaxZoom));
}

void MainWindow::connectListMenuCommands()
{
    ActionRegistry &registry = ActionRegistry::instance();
    QList<QKeySequence> chords;
    for (const ListCommand command : listCommandsInOrder()) {
        chords << listCommandShortcut(command);
        // Whoever triggers the item (its menu, its key, a dispatcher of a
        // key two items share) runs the command.
        registry.setHandler(listCommandItemName(command), [this, command] { m_listPane->runListCommand(command); },
                            this);
    }
    // Ctrl+U would otherwise empty a focused search field instead of
    // unchecking the rows.
    auto *pass = new ChordPassFilter(chords, this);
    for (QLineEdit *field : {m_listPane->searchField(), m_picker->familySearch()})
        field->installEventFilter(pass);
}
