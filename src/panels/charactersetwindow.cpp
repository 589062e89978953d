#include "panels/charactersetwindow.h"

#include "fontinfo/coveredcharset.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "helpers/regexhelpers.h"
#include "helpers/rtfwriter.h"
#include "helpers/savefile.h"
#include "settings/localized.h"
#include "widgets/filedialogs.h"
#include "widgets/supertextarea.h"
#include "widgets/windowex.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Conjoining Hangul jamo (leading, vowel and trailing) join into one cluster
// however many follow each other: the jamo of a face, listed in order, make
// one unbreakable line wider than any window, drawn as if they spelled a
// syllable. Shown, each stands alone behind a zero-width space, which the
// text saved or copied out does not keep.
constexpr char16_t kJamoBreak = 0x200B;

bool isConjoiningJamo(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x11FF) || (u >= 0xA960 && u <= 0xA97F) || (u >= 0xD7B0 && u <= 0xD7FF);
}

QString withJamoBreaks(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && isConjoiningJamo(text.at(i - 1)) && isConjoiningJamo(text.at(i)))
            shown += QChar(kJamoBreak);
        shown += text.at(i);
    }
    return shown;
}

// Drops the zero-width spaces that stand between two jamo: the covered text
// has none there (it lists the characters in order, and U+200B sorts after
// every jamo), so each is one the window put in.
QString withoutJamoBreaks(const QString &shown)
{
    QString text;
    text.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QChar(kJamoBreak) && !text.isEmpty() && isConjoiningJamo(text.back())) {
            qsizetype end = i;
            while (end < shown.size() && shown.at(end) == QChar(kJamoBreak))
                ++end;
            if (end < shown.size() && isConjoiningJamo(shown.at(end))) {
                i = end - 1;
                continue;
            }
        }
        text += shown.at(i);
    }
    return text;
}


constexpr double kPointSize = 16;

QString unreadableExplanation(CoveredCharset::Status status)
{
    if (status == CoveredCharset::Status::NoFile)
        return QCoreApplication::translate("Glyvora", "The font file was not found.");
    return QCoreApplication::translate("Glyvora", "The font file could not be read.");
}

} // namespace

CharacterSetWindow::CharacterSetWindow(const FontFace &face, const QString &covered)
    : QMainWindow(nullptr)
    , m_face(face)
    , m_covered(covered)
{
    setObjectName(QStringLiteral("CharacterSetWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    // A menu bar of its own: the program's shared items would reach every
    // open window at once.
    QMenu *file = menuBar()->addMenu(LocalizedMenu::kFile());
    file->setObjectName(QStringLiteral("FileMenu"));
    m_save = file->addAction(Localized::kSave());
    m_save->setObjectName(QStringLiteral("FileSave"));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_save, &QAction::triggered, this, &CharacterSetWindow::_FileSave_Action);
    m_close = file->addAction(LocalizedMenu::kFileClose());
    m_close->setObjectName(QStringLiteral("FileClose"));
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_W));
    m_close->setShortcuts(closeKeys);
    connect(m_close, &QAction::triggered, this, &CharacterSetWindow::_FileClose_Action);

    setWindowTitle(QStringLiteral("Covered Character Set"));
    resize(560, 338);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    m_textArea = new SuperTextArea(this);
    m_textArea->setObjectName(QStringLiteral("SuperTextArea1"));
    m_textArea->setFrameShape(QFrame::NoFrame);
    m_textArea->setTabChangesFocus(true);
    // Without breaks inside words a face's whole repertoire is one line many
    // screens wide; a cluster too wide to break gets the horizontal bar.
    m_textArea->setWordWrapMode(QTextOption::WrapAnywhere);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_textArea);

    Event_Open();
}

void CharacterSetWindow::Event_Open()
{
    WindowEx::AdjustWindow(this);
    WindowEx::HideTitlebarButton(this);
    // After the title-bar hints, which set the window's flags anew.
    setFloating();
}

void CharacterSetWindow::setFloating()
{
    // Set before the window is first shown: changing the flags of a shown
    // window hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint, !(windowFlags() & Qt::WindowStaysOnTopHint));
}

QString CharacterSetWindow::titleFor(const FontFace &face)
{
    QString title = face.displayName;
    if (title.startsWith(QStringLiteral("システム")) || title.startsWith(QLatin1String("System")))
        title = face.postScriptName;
    // \A: the helpers' patterns are multi-line, and only the very start counts.
    return RegexHelpers::RegExMBS_ReplaceAll(title, QStringLiteral("\\A\\."), QStringLiteral("_"), false);
}

QString CharacterSetWindow::suggestedFileName(const QString &title)
{
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QStringLiteral(".rtf");
}

CharacterSetWindow *CharacterSetWindow::showCharacters(const FontRecordConstPtr &record)
{
    if (!record || record->NSFont == FontFace())
        return nullptr;
    const FontFace &face = record->NSFont;
    // Read before any window exists: a face that cannot be read any more
    // must not show up as an empty window, as if it covered nothing.
    const CoveredCharset::Result covered = CoveredCharset::read(face);
    if (!covered.ok()) {
        AlertSink::show(QCoreApplication::translate("Glyvora", "The covered characters of this font could not be read."),
                        unreadableExplanation(covered.status));
        return nullptr;
    }

    auto *window = new CharacterSetWindow(face, covered.text);
    window->setWindowTitle(titleFor(face));
    // By family and style: PostScript names are not what the font matcher
    // goes by, and a miss would silently show another face.
    QFont font(face.family);
    font.setStyleName(face.style);
    font.setPointSizeF(kPointSize);
    window->m_textArea->setFont(font);
    window->m_textArea->setAreaText(withJamoBreaks(covered.text));
    window->show();
    return window;
}

QString CharacterSetWindow::currentText() const
{
    const QTextDocument *document = m_textArea->document();
    // The document turns CR, U+2028, U+2029 and the noncharacters U+FDD0 and
    // U+FDD1 into block breaks and reads U+00A0 back as a blank: what was
    // read from the face is the truth until the user edits.
    if (!document->isModified())
        return m_covered;
    QString text;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            text += QLatin1Char('\n');
        text += block.text();
    }
    return withoutJamoBreaks(text);
}

QByteArray CharacterSetWindow::rtfDocument() const
{
    RtfWriter::Style style;
    // The family: readers find fonts by family name through fontconfig.
    style.fontName = m_face.family;
    style.pointSize = kPointSize;
    style.lineSpacing = m_textArea->lineSpacing();
    return RtfWriter::rtfDocument(currentText(), style);
}

bool CharacterSetWindow::_FileSave_Action()
{
    const QString path = FileDialogs::getSaveFileName(this, suggestedFileName(windowTitle()), FileTypes::Rtf());
    if (path.isEmpty())
        return true;
    const RtfWriter::SaveResult saved = RtfWriter::saveFile(path, rtfDocument());
    if (!saved.ok)
        AlertSink::show(Localized::The_file_could_not_be_saved(),
                        SaveFile::explanationWithDetail(
                            Localized::Please_check_the_permissions_You_may_not_have_write_permission(), path,
                            saved.error));
    return true;
}

bool CharacterSetWindow::_FileClose_Action()
{
    close();
    return true;
}
