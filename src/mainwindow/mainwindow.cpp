#include "mainwindow/mainwindow.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/fontchooser.h"
#include "mainwindow/glyphlistcommands.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/glyphviewfeed.h"
#include "mainwindow/openrecentmenu.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/pdfexport.h"
#include "mainwindow/popupmenu.h"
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
#include "widgets/windowex.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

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
    createControls();
    AddMenuHandlers();
    resize(1000, 592);
    setMinimumSize(1000, 300);
    setMaximumSize(32000, 32000);
    Event_Open();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setFixedHeight(kTitleArea);
    Toolbar1->setContentsMargins(0, 0, 0, 0);
    Toolbar1->layout()->setContentsMargins(0, 0, 0, 0);
    Toolbar1->layout()->setSpacing(0);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    // The two buttons start at the left of their band, in line with the sidebar's
    // controls: the window manager's title bar holds the window buttons here.
    auto *buttons = new QWidget(Toolbar1);
    buttons->setObjectName(QStringLiteral("ToolbarButtons"));
    buttons->setFixedSize(160, kTitleArea);
    CanvasButtonSidebar = new PictureButton(QSize(32, 27), buttons);
    CanvasButtonSidebar->setObjectName(QStringLiteral("CanvasButtonSidebar"));
    CanvasButtonSidebar->setToolTip(Localized::kSidebar());
    CanvasButtonSidebar->move(14, (kTitleArea - 27) / 2);
    CanvasButtonGear = new PictureButton(QSize(32, 27), buttons);
    CanvasButtonGear->setObjectName(QStringLiteral("CanvasButtonGear"));
    CanvasButtonGear->setToolTip(Localized::View_Setting());
    CanvasButtonGear->move(45, (kTitleArea - 27) / 2);
    Toolbar1->addWidget(buttons);

    SmallSplitter1 = new SmallSplitter(this);
    SmallSplitter1->setObjectName(QStringLiteral("SmallSplitter1"));
    SmallSplitter1->setHandleWidth(kBarWidth);
    SmallSplitter1->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(SmallSplitter1);

    m_sidebar = new Sidebar(SmallSplitter1, [this] { return isSlideshowRunning(); });
    m_listPane = new GlyphListPane(m_document, m_sidebar);
    ListboxGlyph = m_listPane->list();

    Slider1 = new QSlider(Qt::Horizontal, m_sidebar);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(Settings::kMinZoom, Settings::kMaxZoom);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->setToolTip(QCoreApplication::translate("Glyvora", "Zoom"));

    // Kept off screen; see robFocus().
    TextFieldEatFocus = new QLineEdit(m_sidebar);
    TextFieldEatFocus->setObjectName(QStringLiteral("TextFieldEatFocus"));
    // Laying out Japanese text loads a CJK fallback font (≈15 ms); the field
    // is never seen, so that waits until the window is up instead of
    // lengthening the block in which it is made.
    QTimer::singleShot(0, TextFieldEatFocus, [field = TextFieldEatFocus] {
        field->setText(QStringLiteral("全てのコン\rトロールか\rらフォーカ\rスを奪う処\r理で使う。"));
    });
    TextFieldEatFocus->hide();

    GlyphViewer = new GlyphViewWidget(SmallSplitter1);
    GlyphViewer->setObjectName(QStringLiteral("GlyphViewer"));
    m_feed = new GlyphViewFeed(m_document, GlyphViewer);

    m_chooser = new FontChooser(m_services, m_document, m_listPane, m_sidebar, GlyphViewer, this);
    PopupMenuFamily = m_chooser->PopupMenuFamily;
    PopupMenuStyle = m_chooser->PopupMenuStyle;
    connect(m_chooser, &FontChooser::styleChosen, m_feed, &GlyphViewFeed::resetPan);
    m_recent = new OpenRecentMenu(m_chooser, m_services.shell, this);

    m_sidebar->setControls({m_chooser->CocoaControlSearchFamilyName, m_chooser->LabelFamilyCount,
                            m_chooser->LabelStyleCount, PopupMenuFamily, PopupMenuStyle, m_listPane, Slider1,
                            TextFieldEatFocus});
    m_sidebar->setButtons(Toolbar1, CanvasButtonSidebar, CanvasButtonGear);
    // Told after the view's paint, applied after it.
    connect(GlyphViewer, &GlyphViewWidget::backgroundChanged, m_sidebar, &Sidebar::setViewBackground,
            Qt::QueuedConnection);
    // The view's information block moves with the sidebar.
    connect(m_sidebar, &Sidebar::hiddenChanged, m_feed, &GlyphViewFeed::setSidebarHidden);

    m_slideshow = new Slideshow(m_document, ListboxGlyph, this);
    SlideshowTimer = m_slideshow->stepTimer();
    SlideshowWaitTimer = m_slideshow->waitTimer();
    // The sidebar's controls rest while a slideshow runs; with the sidebar
    // hidden they wait until it is shown again.
    connect(m_slideshow, &Slideshow::runningChanged, this, [this](bool running) {
        if (running)
            SetSidebarControlsEnabled(false);
        else if (SmallSplitter1->leftEdge() > 0)
            SetSidebarControlsEnabled(true);
    });

    m_panels = new PanelHost(this, m_document, m_slideshow, CanvasButtonGear, m_services.shell,
                             [this] { return PopupMenuStyle->currentIndex() >= 0; });
    connect(CanvasButtonGear, &QAbstractButton::clicked, this, [this] { PopoverGearShow(CanvasButtonGear); });

    SmallSplitter1->addWidget(m_sidebar);
    SmallSplitter1->addWidget(GlyphViewer);
    // The sidebar keeps its width when the window is resized; the view takes the rest.
    SmallSplitter1->setStretchFactor(0, 0);
    SmallSplitter1->setStretchFactor(1, 1);
    SmallSplitter1->setTopLeftMargin(kSidebarMargin);
    SmallSplitter1->setBottomRightMargin(kViewMargin);
    connect(SmallSplitter1, &SmallSplitter::Moved, this, &MainWindow::setMinWidth);

    setTabOrder(ListboxGlyph, m_chooser->CocoaControlSearchFamilyName);
    setTabOrder(m_chooser->CocoaControlSearchFamilyName, m_listPane->searchField());
    setTabOrder(m_listPane->searchField(), Slider1);
    setTabOrder(Slider1, PopupMenuFamily);
    setTabOrder(PopupMenuFamily, PopupMenuStyle);

    m_listCommands = new GlyphListCommands(m_document, ListboxGlyph, this, [this] { return isSlideshowRunning(); });
    m_pdfExport = new PdfExport(m_document, GlyphViewer, this);
    connectListMenuCommands();
}

void MainWindow::Event_Open()
{
    WindowEx::SetFullHeight(this);
    m_listPane->clear();
    // The slider shows the zoom and sets it; a zoom set elsewhere (a menu
    // command, zoom to fit) moves it without setting it again.
    Slider1->setValue(Settings::instance().zoom());
    connect(Slider1, &QSlider::valueChanged, this, [](int value) { Settings::instance().setZoom(value); });
    connect(&Settings::instance(), &Settings::changed, this, [this](Settings::Key key) {
        if (key != Settings::Key::Zoom)
            return;
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(Settings::instance().zoom());
    });
    layoutNow();
    SmallSplitter1->SetPositionHorizontal(SmallSplitter1->TopLeftMargin());
    setMinWidth();
    WindowEx::AdjustWindow(this);
    // The first face is loaded while the window is still hidden, with the
    // stored pan of the previous run (the opening counts as start-up).
    m_chooser->MakeFontFamilyMenu();
    m_chooser->setOpened();
    if (m_services.shell)
        m_services.shell->windowOpened();
}

const FontRecordConstPtr &MainWindow::ft() const
{
    return m_document->record();
}

SortMode MainWindow::sortMode() const
{
    return m_document->sortMode();
}

GlyphListModel *MainWindow::glyphListModel() const
{
    return m_document->model();
}

void MainWindow::placeAt(qint64 left, qint64 top, qint64 width, qint64 height, int splitterPos)
{
    // setGeometry(), the call the window's close stores with, before it is
    // ever shown.
    WindowEx::SetWindowBounds(this, left, top, width, height);
    layoutNow();
    SmallSplitter1->SetPositionHorizontal(splitterPos);
    m_sidebar->SidebarLeftPos = splitterPos;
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
    setMinimumWidth(minimumWidthFor(width(), SmallSplitter1->leftEdge(), SmallSplitter1->handleWidth(),
                                    SmallSplitter1->BottomRightMargin(), minimumWidth()));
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
    Settings::instance().setSplitterPosition(m_sidebar->SidebarLeftPos);
}

void MainWindow::storeStateForQuit()
{
    storeGeometry();
    // Quitting before a style choice's build ended must not make the next
    // start forget the style that was on show.
    m_chooser->keepStyleOnShowForQuit();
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
    r.setHandler(QStringLiteral("ViewMenuZoomToFit"), [this] { GlyphViewer->setZoomFit(); }, this);

    // One pass over the window's state per update; the rules only read it.
    r.addUpdateHook([this] { EnableMenuItems(); }, this);
    for (const QString &name : MenuEnabling::ruledItems())
        r.setEnabler(name, [this, name] { return m_menuEnabled.contains(name); }, this);
}

void MainWindow::EnableMenuItems()
{
    MenuEnabling::Inputs in;
    in.hasView = GlyphViewer != nullptr;
    in.rowCount = m_document->rowCount();
    in.selectedRow = m_document->selectedRow();
    const FontRecordConstPtr &record = ft();
    in.hasRecord = record != nullptr;
    in.glyphCount = m_document->table().glyphCount();
    in.searchEmpty = m_listPane->searchField()->text().isEmpty();
    if (record) {
        in.has_vmtx = record->has_vmtx;
        in.has_VORG = record->has_VORG;
        in.isEmptyVORG = record->isEmptyVORG;
    }
    in.anyRowChecked = [this] {
        const GlyphTable &table = m_document->table();
        const std::vector<int> &rows = m_document->rows();
        return std::any_of(rows.cbegin(), rows.cend(), [&table](int gid) { return table.isChecked(gid); });
    };
    in.listEnabled = ListboxGlyph->isEnabled();

    const MenuEnabling::Result result = MenuEnabling::pass(in);
    m_menuEnabled = result.enabled;
    if (result.extractVORGText)
        ActionRegistry::instance().setItemText(QStringLiteral("ListExtractVORG"), *result.extractVORGText);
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
    for (ListCommand command : listCommandsInMenuOrder()) {
        chords << listCommandShortcut(command);
        // Whoever triggers the item (its menu, its key, a dispatcher of a
        // key two items share) runs the command.
        registry.setHandler(listCommandItemName(command), [this, command] { runListCommand(command); }, this);
    }
    // Ctrl+U would otherwise empty a focused search field instead of
    // unchecking the rows.
    auto *pass = new ChordPassFilter(chords, this);
    for (QLineEdit *field : {m_listPane->searchField(), m_chooser->CocoaControlSearchFamilyName})
        field->installEventFilter(pass);
}

void MainWindow::runListCommand(ListCommand command)
{
    m_listPane->runListCommand(command);
}

void MainWindow::ShowCloseFontInfoPanel()
{
    m_panels->toggle(PanelHost::Panel::FontInfo);
}

void MainWindow::ShowCloseSlideshowPanel()
{
    m_panels->toggle(PanelHost::Panel::Slideshow);
}

bool MainWindow::isFontInfoPanelOpen() const
{
    return m_panels->isOpen(PanelHost::Panel::FontInfo);
}

bool MainWindow::isSlideshowPanelOpen() const
{
    return m_panels->isOpen(PanelHost::Panel::Slideshow);
}

void MainWindow::PopoverGearShow(QWidget *anchor)
{
    m_panels->toggle(PanelHost::Panel::ViewSettings, anchor);
}

void MainWindow::PopoverGearClose()
{
    m_panels->close(PanelHost::Panel::ViewSettings);
}

bool MainWindow::isPopoverGearShown() const
{
    return m_panels->isOpen(PanelHost::Panel::ViewSettings);
}

ViewSettingsPanel *MainWindow::popoverGear() const
{
    return qobject_cast<ViewSettingsPanel *>(m_panels->panel(PanelHost::Panel::ViewSettings));
}

bool MainWindow::isSidebarHidden() const
{
    return m_sidebar->isSidebarHidden();
}

void MainWindow::setSidebarShowHide()
{
    m_sidebar->setSidebarShowHide();
}

void MainWindow::SetSidebarControlsEnabled(bool enabled)
{
    m_sidebar->SetSidebarControlsEnabled(enabled);
}

bool MainWindow::isSlideshowRunning() const
{
    return m_slideshow && m_slideshow->isRunning();
}

void MainWindow::MakeFontFamilyMenu()
{
    m_chooser->MakeFontFamilyMenu();
}

void MainWindow::findFamilyName(const QString &text)
{
    m_chooser->findFamilyName(text);
}

void MainWindow::PopupMenuStyle_SelectionChanged(int row)
{
    m_chooser->PopupMenuStyle_SelectionChanged(row);
}

bool MainWindow::_FileSelectFontFile_Action(int index)
{
    return m_chooser->_FileSelectFontFile_Action(index);
}

bool MainWindow::_FileUpdateFontMenu_Action()
{
    return m_chooser->_FileUpdateFontMenu_Action();
}

void MainWindow::makeGlyphList(GlyphBuildResult &&built)
{
    m_chooser->makeGlyphList(std::move(built));
}

bool MainWindow::isBuilding() const
{
    return m_chooser->isBuilding();
}

FontBuildJob *MainWindow::buildJob() const
{
    return m_chooser->buildJob();
}

QString MainWindow::buildStatusText() const
{
    return m_chooser->buildStatusText();
}

bool MainWindow::_FileExportPDF_Action()
{
    return m_pdfExport->_FileExportPDF_Action();
}

bool MainWindow::isExportingPdf() const
{
    return m_pdfExport->isExportingPdf();
}
