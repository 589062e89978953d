#include "panels/fontinfopanel.h"

#include "fontinfo/fontrecordbuilder.h"

#include "document/fontdocument.h"
#include "fontinfo/fontinfotext.h"
#include "panels/charactersetwindow.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/general.h"
#include "widgets/windowex.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// Where the icon, the name, the separator and the text stand in the panel's
// design; the name and the separator keep their right margin when the panel
// is resized, the text its right and bottom margins.
constexpr int kIconSide = 32;
const QRect kIconRect(20, 20, kIconSide, kIconSide);
constexpr int kNameLeft = 55, kNameTop = 27, kNameRightMargin = 20, kNameHeight = 22;
constexpr int kSeparatorTop = 64, kSeparatorHeight = 3;
constexpr int kTextTop = 66, kTextBottomMargin = 14;
// The text's inset from the panel's edges.
constexpr int kTextInset = 15;

} // namespace

FontIconLabel::FontIconLabel(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
}

void FontIconLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

FontInfoPanel::FontInfoPanel(FontDocument *document, QWidget *mainWindow)
    : PanelWindow(document, mainWindow, Qt::Tool)
{
    setWindowTitle(Localized::kFontInfo());
    setObjectName(QStringLiteral("FontInfoPanel"));
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, 300);
    setMaximumSize(32000, 32000);

    CanvasFontIcon = new FontIconLabel(this);
    CanvasFontIcon->setObjectName(QStringLiteral("CanvasFontIcon"));
    connect(CanvasFontIcon, &FontIconLabel::doubleClicked, this, &FontInfoPanel::CanvasFontIcon_DoubleClick);

    LabelFontFileName = new QLabel(QStringLiteral("Untitled"), this);
    LabelFontFileName->setObjectName(QStringLiteral("LabelFontFileName"));
    // A file may be called "a<b>c</b>.ttf": its name is text, never markup.
    LabelFontFileName->setTextFormat(Qt::PlainText);
    LabelFontFileName->setWordWrap(true);
    LabelFontFileName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelFontFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    TextAreaInfo = new QPlainTextEdit(this);
    TextAreaInfo->setObjectName(QStringLiteral("TextAreaInfo"));
    TextAreaInfo->setReadOnly(true);
    TextAreaInfo->setFrameShape(QFrame::NoFrame);
    TextAreaInfo->setTabChangesFocus(true);
    TextAreaInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextAreaInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont small = TextAreaInfo->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    TextAreaInfo->setFont(small);
    TextAreaInfo_Open();

    setTabOrder(LabelFontFileName, TextAreaInfo);
    layoutControls();
    Event_Open();

    if (document)
        connect(document, &FontDocument::recordChanged, this, &FontInfoPanel::followDocument);
}

void FontInfoPanel::Event_Open()
{
    WindowEx::AdjustWindow(this);
    WindowEx::HideTitlebarButton(this);
}

void FontInfoPanel::TextAreaInfo_Open()
{
    // The panel's own background shows through the text.
    TextAreaInfo->viewport()->setAutoFillBackground(false);
    QPalette palette = TextAreaInfo->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    TextAreaInfo->setPalette(palette);
    TextAreaInfo->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::layoutControls()
{
    const int w = width();
    const int h = height();
    CanvasFontIcon->setGeometry(kIconRect);
    LabelFontFileName->setGeometry(kNameLeft, kNameTop, std::max(0, w - kNameLeft - kNameRightMargin), kNameHeight);
    Separator1->setGeometry(0, kSeparatorTop, w, kSeparatorHeight);
    TextAreaInfo->setGeometry(0, kTextTop, w, std::max(0, h - kTextTop - kTextBottomMargin));
}

void FontInfoPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void FontInfoPanel::followDocument()
{
    if (!document())
        return;
    if (const FontRecordConstPtr &record = document()->record())
        setFontInfo(record);
    else
        ResetControls();
}

void FontInfoPanel::setFontInfo(const FontRecordConstPtr &ft)
{
    if (!ft)
        return;
    m_fontFile = ft->file;
    const QFileInfo info(m_fontFile);
    if (m_fontFile.isEmpty() || !info.exists()) {
        ResetControls();
        return;
    }
    const QIcon icon = General::GetIcon(m_fontFile, kIconSide);
    CanvasFontIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(QSize(kIconSide, kIconSide), devicePixelRatioF()));
    LabelFontFileName->setText(info.fileName());
    // A record whose build stopped short shows why, so an empty version or
    // type is explained.
    QString text = fontInfoText(*ft);
    const QString account = FontRecordBuilder::buildAccount(*ft);
    if (!account.isEmpty())
        text += u'\n' + account;
    TextAreaInfo->setPlainText(text);
    // Replacing the text may put the document's margins back to Qt's own.
    TextAreaInfo->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::ResetControls()
{
    CanvasFontIcon->clear();
    LabelFontFileName->clear();
    TextAreaInfo->clear();
    TextAreaInfo->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::CanvasFontIcon_DoubleClick()
{
    // The state of the keyboard now, not the modifiers the click carried.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        showCharacters();
        return;
    }
    if (!m_fontFile.isEmpty() && QFileInfo::exists(m_fontFile))
        General::ShowInFinder(m_fontFile);
}

void FontInfoPanel::showCharacters()
{
    if (!document())
        return;
    CharacterSetWindow::showCharacters(document()->record());
}

bool FontInfoPanel::restoreRectangle()
{
    const QRect r = Settings::instance().fontInfoPanelRect();
    WindowEx::SetWindowBounds(this, r.x(), r.y(), r.width(), r.height());
    WindowEx::AdjustWindow(this);
    return true;
}

void FontInfoPanel::storeRectangle() const
{
    Settings::instance().setFontInfoPanelRect(geometry());
}
