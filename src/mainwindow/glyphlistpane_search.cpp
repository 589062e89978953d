// The glyph search field of the list pane: its mode menu under the
// magnifier, its own clear button, and what a search does to the list.

#include "mainwindow/glyphlistpane.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphsearch.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/clearaction.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

struct SearchModeItem
{
    int mode;
    const char *objectName;
};

// The order the menu lists the modes in, which is not the order of their values.
constexpr SearchModeItem kSearchModeItems[] = {
    {GlyphSearch::ModeGID, "searchMenuItemGID"},
    {GlyphSearch::ModeName, "searchMenuItemName"},
    {GlyphSearch::ModeCID, "searchMenuItemCID"},
    {GlyphSearch::ModeCodepoint, "searchMenuItemCodepoint"},
    {GlyphSearch::ModeCharacter, "searchMenuItemCharacter"},
};

// The item title of a mode, which is also the field's placeholder.
QString searchModeTitle(int mode)
{
    switch (mode) {
    case GlyphSearch::ModeName: return QStringLiteral("Name");
    case GlyphSearch::ModeCodepoint: return Localized::kCodepoint();
    case GlyphSearch::ModeCharacter: return Localized::kCharacter();
    case GlyphSearch::ModeGID: return QStringLiteral("GID");
    case GlyphSearch::ModeCID: return QStringLiteral("CID");
    default: return QString();
    }
}

// A magnifier with the small arrow that says it opens a menu, drawn in the
// text colour so it follows light and dark palettes.
QIcon magnifierIcon(const QColor &colour)
{
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(22, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    p.drawLine(QPointF(9.3, 9.3), QPointF(13, 13));
    QPainterPath arrow;
    arrow.moveTo(15, 7);
    arrow.lineTo(20, 7);
    arrow.lineTo(17.5, 10);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(arrow);
    p.end();
    return QIcon(pixmap);
}

// Draws the magnifier again when the palette changes (a switch to a dark
// theme), so it never stands in the old text colour.
class MagnifierRepainter : public QObject
{
public:
    MagnifierRepainter(QLineEdit *field, QAction *magnifier) : QObject(field), m_magnifier(magnifier) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            m_magnifier->setIcon(magnifierIcon(static_cast<QWidget *>(watched)->palette().color(QPalette::Text)));
        return false;
    }

private:
    QAction *m_magnifier;
};

} // namespace

void GlyphListPane::createSearchField()
{
    QLineEdit *field = m_searchField;

    m_searchModeMenu = new QMenu(this);
    m_searchModeMenu->setObjectName(QStringLiteral("SearchGlyphModeMenu"));
    m_searchModes = new QActionGroup(m_searchModeMenu);
    m_searchModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const SearchModeItem &item : kSearchModeItems) {
        QAction *action = m_searchModeMenu->addAction(searchModeTitle(item.mode));
        action->setObjectName(QLatin1String(item.objectName));
        action->setCheckable(true);
        action->setData(item.mode);
        m_searchModes->addAction(action);
        const int mode = item.mode;
        connect(action, &QAction::triggered, this, [this, mode] { chooseSearchMode(mode); });
    }

    m_searchMagnifier = field->addAction(magnifierIcon(field->palette().color(QPalette::Text)),
                                         QLineEdit::LeadingPosition);
    m_searchMagnifier->setObjectName(QStringLiteral("SearchGlyphMagnifier"));
    m_searchMagnifier->setToolTip(QCoreApplication::translate("Glyvora", "Choose what the search looks for"));
    field->installEventFilter(new MagnifierRepainter(field, m_searchMagnifier));
    connect(m_searchMagnifier, &QAction::triggered, this, [this] {
        m_searchModeMenu->popup(m_searchField->mapToGlobal(
            QPoint(0, m_searchField->height())));
    });

    // Clearing searches the empty text, which lists every glyph again.
    addClearAction(field, QStringLiteral("SearchGlyphClear"), [this] { sendSearch(); });
    // Return only: editingFinished would also search when the field loses focus.
    connect(field, &QLineEdit::returnPressed, this, &GlyphListPane::sendSearch);

    // The mode is a setting: another window's choice shows here too.
    connect(&Settings::instance(), &Settings::changed, this, [this](Settings::Key key) {
        if (key == Settings::Key::SearchMode)
            showSearchMode();
    });
    showSearchMode();

    m_findSeparator = [this](const QString &query) { findSeparator(query); };
}

void GlyphListPane::sendSearch()
{
    if (m_findSeparator)
        m_findSeparator(m_searchField->text());
}

void GlyphListPane::chooseSearchMode(int mode)
{
    // The list keeps the last result until the next search.
    Settings::instance().setSearchMode(mode);
    showSearchMode();
}

void GlyphListPane::showSearchMode()
{
    const int mode = Settings::instance().searchMode();
    for (QAction *action : m_searchModes->actions()) {
        if (action->data().toInt() == mode)
            action->setChecked(true);
    }
    m_searchField->setPlaceholderText(searchModeTitle(mode));
}

void GlyphListPane::findSeparator(const QString &query)
{
    using Outcome = GlyphSearch::Result::Outcome;
    const int rowsBefore = m_document->rowCount();
    GlyphSearch::Result result =
        GlyphSearch::findSeparator(m_document->table(), Settings::instance().searchMode(), query);
    // Asked before the rows are moved out of the result.
    const bool selectFirstRow = result.selectFirstRow(rowsBefore);
    switch (result.outcome) {
    case Outcome::ShowAll:
        listAllGlyphsWithCount();
        break;
    case Outcome::Cleared:
        m_countLabel->setText(QString());
        m_document->clearRows();
        break;
    case Outcome::Matched:
        m_document->setRows(std::move(result.gids));
        m_countLabel->setText(countText(m_document->rowCount()));
        break;
    case Outcome::Unchanged:
        break;
    }
    if (selectFirstRow)
        m_document->setSelectedRow(0);
}
