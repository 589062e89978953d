/*
 * Builds the font information panel: a tool window showing a font file's icon, its file name and a
 * read-only text describing the record. The children are placed by hand at fixed design positions,
 * and each resize places them again. The panel follows its document's recordChanged signal: it
 * refills from the current record, or clears when there is none. Double-clicking the icon reveals
 * the file, or with Control held opens a window of the face's covered characters. Its rectangle is
 * stored in and restored from the settings.
 */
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
// In a panel 400 wide the name spans 400 − 55 − 20 = 325 pixels.
constexpr int kNameLeft = 55, kNameTop = 27, kNameRightMargin = 20, kNameHeight = 22;
constexpr int kSeparatorTop = 64, kSeparatorHeight = 3;
// In a panel 500 high the text spans 500 − 66 − 14 = 420 pixels.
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
    // Only a left double-click becomes doubleClicked; other buttons go to QLabel's own handling.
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

    m_icon = new FontIconLabel(this);
    m_icon->setObjectName(QStringLiteral("CanvasFontIcon"));
    connect(m_icon, &FontIconLabel::doubleClicked, this, &FontInfoPanel::CanvasFontIcon_DoubleClick);

    m_fileName = new QLabel(QStringLiteral("Untitled"), this);
    m_fileName->setObjectName(QStringLiteral("LabelFontFileName"));
    // A file may be called "a<b>c</b>.ttf": its name is text, never markup.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setWordWrap(true);
    m_fileName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    m_infoText = new QPlainTextEdit(this);
    m_infoText->setObjectName(QStringLiteral("TextAreaInfo"));
    m_infoText->setReadOnly(true);
    m_infoText->setFrameShape(QFrame::NoFrame);
    m_infoText->setTabChangesFocus(true);
    m_infoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_infoText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is set at 85% of the editor's font; a font sized in pixels reports a point size of
    // -1 and is left as it is.
    QFont small = m_infoText->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    m_infoText->setFont(small);
    TextAreaInfo_Open();

    setTabOrder(m_fileName, m_infoText);
    layoutControls();
    Event_Open();

    // Without a document the panel is never refilled by the signal.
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
    m_infoText->viewport()->setAutoFillBackground(false);
    QPalette palette = m_infoText->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_infoText->setPalette(palette);
    m_infoText->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::layoutControls()
{
    const int w = width();
    const int h = height();
    m_icon->setGeometry(kIconRect);
    // Clamped at zero, so a panel narrower than the margins gives an empty rather than a negative
    // width.
    m_fileName->setGeometry(kNameLeft, kNameTop, std::max(0, w - kNameLeft - kNameRightMargin), kNameHeight);
    m_separator->setGeometry(0, kSeparatorTop, w, kSeparatorHeight);
    m_infoText->setGeometry(0, kTextTop, w, std::max(0, h - kTextTop - kTextBottomMargin));
}

void FontInfoPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // There is no layout manager, so the children follow the new size only through this call.
    layoutControls();
}

void FontInfoPanel::followDocument()
{
    // A panel whose document is gone keeps what it shows.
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
    // The path is kept even when the file is missing, so a later double-click checks again whether
    // it exists.
    m_fontFile = ft->file;
    const QFileInfo info(m_fontFile);
    // An empty path or a file that no longer exists clears the panel instead of showing the
    // previous file's details.
    if (m_fontFile.isEmpty() || !info.exists()) {
        ResetControls();
        return;
    }
    const QIcon icon = General::GetIcon(m_fontFile, kIconSide);
    // A null icon clears the pixmap; otherwise the pixmap is drawn at the screen's device-pixel
    // ratio for its 32 logical pixels.
    m_icon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(QSize(kIconSide, kIconSide), devicePixelRatioF()));
    m_fileName->setText(info.fileName());
    // A record whose build stopped short shows why, so an empty version or
    // type is explained.
    QString text = fontInfoText(*ft);
    const QString account = FontRecordBuilder::buildAccount(*ft);
    if (!account.isEmpty())
        text += u'\n' + account;
    m_infoText->setPlainText(text);
    // Replacing the text may put the document's margins back to Qt's own.
    m_infoText->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::ResetControls()
{
    m_icon->clear();
    m_fileName->clear();
    m_infoText->clear();
    // The margin is set again after clearing, as it is after setPlainText.
    m_infoText->document()->setDocumentMargin(kTextInset);
}

void FontInfoPanel::CanvasFontIcon_DoubleClick()
{
    // The state of the keyboard now, not the modifiers the click carried.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        showCharacters();
        return;
    }
    // Without Control the file is revealed, but only when the path is set and the file still
    // exists.
    if (!m_fontFile.isEmpty() && QFileInfo::exists(m_fontFile))
        General::ShowInFinder(m_fontFile);
}

void FontInfoPanel::showCharacters()
{
    if (!document())
        return;
    // A record without a face, or whose file cannot be read, is handled by showCharacters, which
    // then opens no window.
    CharacterSetWindow::showCharacters(document()->record());
}

bool FontInfoPanel::restoreRectangle()
{
    const QRect r = Settings::instance().fontInfoPanelRect();
    // The stored rectangle is applied and then adjusted; the result is always true.
    WindowEx::SetWindowBounds(this, r.x(), r.y(), r.width(), r.height());
    WindowEx::AdjustWindow(this);
    return true;
}

void FontInfoPanel::storeRectangle() const
{
    // Saves the widget's geometry, the rectangle restoreRectangle reads back.
    Settings::instance().setFontInfoPanelRect(geometry());
}
