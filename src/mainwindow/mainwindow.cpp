#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "menus/menubar.h"
#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphview/glyphviewsnapshot.h"
#include "mainwindow/countlabel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/windowshell.h"
#include "platform/fontcatalog.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/picturebutton.h"
#include "widgets/smallsplitter.h"
#include "widgets/windowex.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// The sidebar's controls are placed as in the window's design, whose vertical
// coordinates count from the top of the title-bar area; here the toolbar holds
// that area, so the sidebar starts this far down.
constexpr int kTitleArea = 40;
constexpr int kSidebarMargin = 329;     // the splitter's left margin
constexpr int kViewMargin = 625;        // room kept right of the splitter
constexpr int kBarWidth = 10;
constexpr int kCountLabelOffset = 72;   // count labels stand this far left of the splitter
constexpr int kPopupGap = 77;           // kept right of the pop-ups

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
    createPanelToggles();
    createControls();
    connectListCommands();
    AddMenuHandlers();
    resize(1000, 592);
    setMinimumSize(1000, 300);
    setMaximumSize(32000, 32000);
    Event_Open();
}

MainWindow::~MainWindow()
{
    // QWidget's destructor hides the window, and the popover's follower
    // would report that to this window after its members are gone.
    delete findChild<QObject *>(QStringLiteral("PopoverFollower"), Qt::FindDirectChildrenOnly);
}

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

    m_sidebar = new QWidget(SmallSplitter1);
    m_sidebar->setObjectName(QStringLiteral("Sidebar"));
    m_sidebar->installEventFilter(this);

    CocoaControlSearchFamilyName = new QLineEdit(m_sidebar);
    CocoaControlSearchFamilyName->setObjectName(QStringLiteral("CocoaControlSearchFamilyName"));
    CocoaControlSearchFamilyName->setPlaceholderText(Localized::Family_Name());

    LabelFamilyCount = CountLabel::create(QStringLiteral("LabelFamilyCount"), QStringLiteral("0000 fonts"), m_sidebar);

    m_listPane = new GlyphListPane(m_document, m_sidebar);
    ListboxGlyph = m_listPane->list();
    // Whatever changes what the view shows redraws it: the selected row, a
    // check mark, the rows, another face, a view setting.
    connect(m_document, &FontDocument::selectionChanged, this, &MainWindow::RefreshGlyphViewer);
    connect(m_document, &FontDocument::checksChanged, this, &MainWindow::RefreshGlyphViewer);
    connect(m_document, &FontDocument::rowsChanged, this, &MainWindow::RefreshGlyphViewer);
    connect(m_document, &FontDocument::recordChanged, this, [this] {
        GlyphViewer->dropOutlines();
        RefreshGlyphViewer();
    });
    connect(&Settings::instance(), &Settings::viewChanged, this, &MainWindow::RefreshGlyphViewer);

    Slider1 = new QSlider(Qt::Horizontal, m_sidebar);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(50, 1000);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->setValue(250);

    // Kept off screen; see robFocus().
    TextFieldEatFocus = new QLineEdit(m_sidebar);
    TextFieldEatFocus->setObjectName(QStringLiteral("TextFieldEatFocus"));
    TextFieldEatFocus->setGeometry(-103, -16 - kTitleArea, 66, 80);
    // Laying out Japanese text loads a CJK fallback font (≈15 ms); the field
    // is never seen, so that waits until the window is up instead of
    // lengthening the block in which it is made.
    QTimer::singleShot(0, TextFieldEatFocus, [field = TextFieldEatFocus] {
        field->setText(QStringLiteral("全てのコン\rトロールか\rらフォーカ\rスを奪う処\r理で使う。"));
    });
    TextFieldEatFocus->hide();

    PopupMenuFamily = new PopupMenu(m_sidebar);
    PopupMenuFamily->setObjectName(QStringLiteral("PopupMenuFamily"));
    PopupMenuStyle = new PopupMenu(m_sidebar);
    PopupMenuStyle->setObjectName(QStringLiteral("PopupMenuStyle"));

    LabelStyleCount = CountLabel::create(QStringLiteral("LabelStyleCount"), QStringLiteral("0000 styles"), m_sidebar);

    GlyphViewer = new GlyphViewWidget(SmallSplitter1);
    GlyphViewer->setObjectName(QStringLiteral("GlyphViewer"));
    GlyphViewer->setHost(this);

    SmallSplitter1->addWidget(m_sidebar);
    SmallSplitter1->addWidget(GlyphViewer);
    // The sidebar keeps its width when the window is resized; the view takes the rest.
    SmallSplitter1->setStretchFactor(0, 0);
    SmallSplitter1->setStretchFactor(1, 1);
    SmallSplitter1->setTopLeftMargin(kSidebarMargin);
    SmallSplitter1->setBottomRightMargin(kViewMargin);
    connect(SmallSplitter1, &SmallSplitter::Moved, this, &MainWindow::SmallSplitter1_Moved);

    SlideshowTimer = new QTimer(this);
    SlideshowTimer->setObjectName(QStringLiteral("SlideshowTimer"));
    SlideshowTimer->setInterval(1000);
    SlideshowWaitTimer = new QTimer(this);
    SlideshowWaitTimer->setObjectName(QStringLiteral("SlideshowWaitTimer"));
    SlideshowWaitTimer->setInterval(1000);

    setTabOrder(ListboxGlyph, CocoaControlSearchFamilyName);
    setTabOrder(CocoaControlSearchFamilyName, m_listPane->searchField());
    setTabOrder(m_listPane->searchField(), Slider1);
    setTabOrder(Slider1, PopupMenuFamily);
    setTabOrder(PopupMenuFamily, PopupMenuStyle);

    createFontSelection();
    createPdfExport();
    createRecentAndFontFiles();
    connectListMenuCommands();
    connectViewSettings();
    connectSidebar();
    connectSlideshow();
}

void MainWindow::Event_Open()
{
    WindowEx::SetFullHeight(this);
    ResetControls();
    Slider1->setValue(int(std::clamp<qint64>(Preferences::pView_SliderValue, Slider1->minimum(), Slider1->maximum())));
    // Taken from the slider, which holds the value inside its range.
    useSizeGlyphView = Slider1->value();
    connect(Slider1, &QSlider::valueChanged, this, &MainWindow::Slider1_ValueChanged);
    layoutNow();
    SmallSplitter1->SetPositionHorizontal(kSidebarMargin);
    setMinWidth();
    WindowEx::AdjustWindow(this);
    // The first face is loaded while the window is still hidden, with the
    // stored pan of the previous run (the opening counts as start-up).
    MakeFontFamilyMenu();
    RefreshButtonSidebar();
    RefreshButtonGear();
    m_opening = false;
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

void MainWindow::ResetControls()
{
    m_listPane->clear();
    RefreshGlyphViewer();
    // The font-information panel follows the document once it exists.
}

void MainWindow::placeAt(qint64 left, qint64 top, qint64 width, qint64 height, int splitterPos)
{
    // setGeometry(), the call the window's close stores with, before it is
    // ever shown.
    WindowEx::SetWindowBounds(this, left, top, width, height);
    layoutNow();
    SmallSplitter1->SetPositionHorizontal(splitterPos);
    SidebarLeftPos = splitterPos;
    WindowEx::AdjustWindow(this);
    layoutNow();
}

void MainWindow::Slider1_ValueChanged(int value)
{
    setViewMenuSize(value);
}

void MainWindow::setViewMenuSize(int value)
{
    useSizeGlyphView = value;
    Settings::instance().setZoom(value);
    RefreshGlyphViewer();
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

void MainWindow::SmallSplitter1_Moved()
{
    setMinWidth();
    const int left = SmallSplitter1->leftEdge();
    if (left > 0)
        SidebarLeftPos = left;
    layoutSidebar();
}

void MainWindow::layoutSidebar()
{
    const int S = m_sidebar->width();
    const int H = m_sidebar->height();
    const int top = -kTitleArea;
    CocoaControlSearchFamilyName->setGeometry(14, top + 50, S - 15, 22);
    LabelFamilyCount->setGeometry(S - kCountLabelOffset, top + 88, 70, 20);
    LabelStyleCount->setGeometry(S - kCountLabelOffset, top + 117, 70, 20);
    const int popupWidth = S - 14 - kPopupGap;
    PopupMenuFamily->setGeometry(14, top + 86, popupWidth, 24);
    PopupMenuStyle->setGeometry(14, top + 115, popupWidth, 24);
    // The list and the slider keep their distance to the bottom edge.
    m_listPane->place(QRect(14, top + 150, S - 14, H - (top + 150) - 41));
    Slider1->setGeometry(14, H - 30, S - 15, 28);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sidebar && event->type() == QEvent::Resize)
        layoutSidebar();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::robFocus()
{
    // Focus moves to the window itself, which shows no focus mark.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::RefreshGlyphViewer()
{
    GlyphViewer->update();
    RefreshButtonSidebar();
    RefreshButtonGear();
}

void MainWindow::fillGlyphViewInputs(GlyphViewInputs &inputs)
{
    if (const FontRecordConstPtr &record = ft())
        inputs.record = glyphViewRecordOf(*record);
    inputs.prefs = glyphViewPreferencesNow();
    inputs.useSizeGlyphView = useSizeGlyphView;
    inputs.sliderMinimum = Slider1->minimum();
    inputs.sliderMaximum = Slider1->maximum();
    inputs.sidebarHidden = SmallSplitter1->leftEdge() < 0;
    fillGlyphViewRows(inputs, *m_document->model(), m_document->selectedRow());
}

void MainWindow::glyphViewZoomFitted(int zoom)
{
    useSizeGlyphView = zoom;
    // Never move the slider from inside the view's paint event.
    QMetaObject::invokeMethod(
        this, [this, zoom] { Slider1->setValue(zoom); }, Qt::QueuedConnection);
}

void MainWindow::glyphViewStorePan(int x, int y)
{
    Preferences::pView_StartPosX = x;
    Preferences::pView_StartPosY = y;
}

void MainWindow::storeGeometry()
{
    // The same rectangle App::Start() restores with setGeometry(); a maximised
    // window keeps the rectangle it returns to.
    const QRect r = (isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    Preferences::pWinTop = r.y();
    Preferences::pWinLeft = r.x();
    Preferences::pWinWidth = r.width();
    Preferences::pWinHeight = r.height();
    Preferences::pSplitterPosX = SidebarLeftPos;
}

void MainWindow::storeStateForQuit()
{
    storeGeometry();
    // A style choice clears the last-used style and stores the new one only
    // with its result. Quitting before that must not make the next start
    // forget the style that was on show.
    if (isBuilding())
        Preferences::pLastUsedStyle = m_styleBeforeBuild;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    storeStateForQuit();
    event->accept();
    if (m_services.shell)
        m_services.shell->requestQuit();
}

void MainWindow::changeEvent(QEvent *event)
{
    // The title-bar pictures follow the light or dark appearance, and so do the
    // count labels' colours, for the state the sidebar's controls are in.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        RefreshButtonSidebar();
        RefreshButtonGear();
        SetSidebarControlsEnabled(PopupMenuFamily->isEnabled());
    }
    QMainWindow::changeEvent(event);
}
