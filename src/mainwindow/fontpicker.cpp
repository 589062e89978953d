#include "mainwindow/fontpicker.h"

#include "mainwindow/choicecombobox.h"
#include "mainwindow/countlabel.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/clearaction.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

FontPicker::FontPicker(FontLoader *loader, GlyphListPane *listPane, WindowShell *shell, QWidget *sidebar,
                       QObject *parent)
    : QObject(parent)
    , m_loader(loader)
    , m_listPane(listPane)
    , m_shell(shell)
    , m_sidebar(sidebar)
{
    createControls(sidebar);
    ActionRegistry::instance().setHandler(
        QStringLiteral("FileUpdateFontMenu"), [this] { _FileUpdateFontMenu_Action(); }, sidebar);
}

FontPicker::~FontPicker() = default;

void FontPicker::createControls(QWidget *sidebar)
{
    m_familySearch = new QLineEdit(sidebar);
    m_familySearch->setObjectName(QStringLiteral("CocoaControlSearchFamilyName"));
    m_familySearch->setPlaceholderText(Localized::Family_Name());
    m_familyCount = CountLabel::create(QStringLiteral("LabelFamilyCount"), QStringLiteral("0000 fonts"), sidebar);
    m_familyPopup = new ChoiceComboBox(sidebar);
    m_familyPopup->setObjectName(QStringLiteral("PopupMenuFamily"));
    m_stylePopup = new ChoiceComboBox(sidebar);
    m_stylePopup->setObjectName(QStringLiteral("PopupMenuStyle"));
    m_styleCount = CountLabel::create(QStringLiteral("LabelStyleCount"), QStringLiteral("0000 styles"), sidebar);

    connect(m_familyPopup, &ChoiceComboBox::SelectionChanged, this, &FontPicker::PopupMenuFamily_SelectionChanged);
    connect(m_stylePopup, &ChoiceComboBox::SelectionChanged, this, &FontPicker::PopupMenuStyle_SelectionChanged);

    // The search runs when Return is pressed, with the text as typed, not
    // while typing; clearing lists every family again.
    addClearAction(m_familySearch, QStringLiteral("FamilySearchClear"), [this] { reloadEveryFamily(); });
    connect(m_familySearch, &QLineEdit::returnPressed, this, &FontPicker::familySearchAction);
}

void FontPicker::repaintWindow()
{
    m_sidebar->window()->repaint();
}

void FontPicker::familySearchAction()
{
    const QString text = m_familySearch->text();
    if (text.isEmpty())
        reloadEveryFamily();
    else
        findFamilyName(text);
}

void FontPicker::emptyFontSelection()
{
    // The face being built leaves the pop-ups with the rows. The styles go
    // too: left behind, they would belong to no family row, and choosing one
    // would store an empty family and a recent entry " - Style".
    if (m_reloading)
        m_listPane->rememberPlace();
    m_loader->cancel();
    m_firstSelectIndex = -1;
    m_familyPopup->removeAllRows();
    m_stylePopup->removeAllRows();
    m_styleFaces.clear();
    m_listPane->clear();
    m_familyCount->setText(QString());
    m_styleCount->setText(QString());
    // Shown emptied while the fonts are listed.
    repaintWindow();
}

QString FontPicker::shownFamilyName(const QString &family) const
{
    const QString localized = m_catalog->localizedFamilyName(family);
    return localized.isEmpty() ? family : localized;
}

void FontPicker::MakeFontFamilyMenu()
{
    emptyFontSelection();

    if (m_catalog) {
        m_catalog->reload();
    } else {
        if (m_shell)
            m_catalog = m_shell->takeStartCatalog();
        if (!m_catalog)
            m_catalog = std::make_unique<FontCatalog>();
    }

    Settings &settings = Settings::instance();
    int helveticaRow = 0;
    const QStringList families = m_catalog->familyNames();
    for (int i = 0; i < families.size(); ++i) {
        const QString &family = families.at(i);
        const QString localized = shownFamilyName(family);
        m_familyPopup->addRow(localized, family);
        if (!settings.lastUsedFamily().isEmpty() && localized == settings.lastUsedFamily()) {
            m_firstSelectIndex = i;
            m_needStyleSelect = true;
        }
        if (localized == QLatin1String("Helvetica"))
            helveticaRow = i;
    }
    m_familyCount->setText(QString::number(m_familyPopup->count()) + u' ' + Localized::kLabel_families());
    repaintWindow();

    if (settings.lastUsedFamily().isEmpty()) {
        m_firstSelectIndex = helveticaRow;
        settings.setLastUsedStyle(QString());
    }
    if (m_firstSelectIndex == -1) {
        // The last-used family is no longer installed.
        m_firstSelectIndex = 0;
        settings.setLastUsedStyle(QString());
    }
    if (m_familyPopup->count() > 0)
        m_familyPopup->selectRow(m_firstSelectIndex);
}

void FontPicker::findFamilyName(const QString &text)
{
    emptyFontSelection();

    if (text.isEmpty())
        return;
    if (!m_catalog)
        m_catalog = std::make_unique<FontCatalog>();

    // Plain text, not a pattern; the family name first, then the name shown.
    const QStringList families = m_catalog->familyNames();
    for (const QString &family : families) {
        const QString localized = shownFamilyName(family);
        if (family.contains(text, Qt::CaseInsensitive) || localized.contains(text, Qt::CaseInsensitive))
            m_familyPopup->addRow(localized, family);
    }
    m_familyCount->setText(QString::number(m_familyPopup->count()) + u' ' + Localized::kLabel_families());
    repaintWindow();

    if (m_familyPopup->count() > 0)
        m_familyPopup->selectRow(0);
}

void FontPicker::PopupMenuFamily_SelectionChanged(int row)
{
    m_loader->cancel();
    m_stylePopup->removeAllRows();
    m_styleFaces.clear();
    if (!m_catalog)
        return;
    const QString family = m_familyPopup->rowTag(row).toString();

    int chosen = -1;
    const QList<FontFace> members = m_catalog->members(family);
    for (int i = 0; i < members.size(); ++i) {
        const FontFace &face = members.at(i);
        QString localized = m_catalog->localizedStyleName(family, face.style);
        if (localized.isEmpty())
            localized = face.style;
        m_stylePopup->addRow(localized, i);
        m_styleFaces.append(face);
        // Of two equal rows (a copy of an installed face activated from
        // elsewhere) the later one is taken.
        const QString lastStyle = Settings::instance().lastUsedStyle();
        if (m_needStyleSelect && !lastStyle.isEmpty() && localized == lastStyle)
            chosen = i;
    }
    m_styleCount->setText(QString::number(m_stylePopup->count()) + u' ' + Localized::kLabel_Styles());

    if (m_stylePopup->count() == 0) {
        // A family without faces shows nothing, as a style pop-up with no row selected.
        PopupMenuStyle_SelectionChanged(-1);
        return;
    }
    m_stylePopup->selectRow(chosen >= 0 ? chosen : 0);
}

void FontPicker::PopupMenuStyle_SelectionChanged(int row)
{
    m_loader->beginChoice(m_reloading);
    m_needStyleSelect = false;
    if (row < 0 || row >= m_styleFaces.size() || m_stylePopup->currentIndex() < 0) {
        m_loader->loadNothing();
        return;
    }
    m_loader->load(m_styleFaces.at(row), m_familyPopup->currentText(), m_stylePopup->currentText());
}

void FontPicker::selectFamilyAndStyle(int familyRow, const QString &family, const QString &style)
{
    Settings::instance().setLastUsedFamily(family);
    Settings::instance().setLastUsedStyle(style);
    m_needStyleSelect = true;
    // Through no row, so that the family on show loads again too; the family
    // change then selects the style, which loads the face once.
    m_familyPopup->selectNoRow();
    m_familyPopup->selectRow(familyRow);
}

QStringList FontPicker::stylesOfFamilyRow(int row) const
{
    QStringList styles;
    if (!m_catalog)
        return styles;
    const QString family = m_familyPopup->rowTag(row).toString();
    for (const FontFace &face : m_catalog->members(family)) {
        const QString localized = m_catalog->localizedStyleName(family, face.style);
        styles << (localized.isEmpty() ? face.style : localized);
    }
    return styles;
}

bool FontPicker::_FileUpdateFontMenu_Action()
{
    // The user asks for the fonts as they are now: rebuild fontconfig's list
    // even where its own check of the folder times sees no change.
    FontRegistration::refreshConfiguration(true);
    // Every family is listed again, so a search that narrowed them is over.
    m_familySearch->clear();
    rebuildFontMenuKeepingFace();
    return true;
}

void FontPicker::rebuildFontMenuKeepingFace()
{
    // A choice whose build is still running has cleared the last-used style
    // and not yet stored its own; the rebuild would otherwise come back to
    // the family's first style.
    if (m_loader->isBuilding())
        m_loader->keepChoiceUnderWay();
    reloadEveryFamily();
}

void FontPicker::reloadEveryFamily()
{
    m_reloading = true;
    MakeFontFamilyMenu();
    m_reloading = false;
    // No face came back to be built: no rows will take the remembered place.
    if (!m_loader->isBuilding())
        m_listPane->abandonBuild();
}
