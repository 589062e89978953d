// The main window's family and style pop-ups and the family search: the road
// from choosing a style to the record, the glyph list and the view.

#include "mainwindow/mainwindow.h"

#include "document/fontdocument.h"
#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontrecordbuilder.h"
#include "helpers/alertsink.h"
#include "mainwindow/buildstatuspanel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/windowshell.h"
#include "platform/fontcatalog.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// The build's own account of an unsupported record, for the user.
QString unsupportedText(const FontRecord &record)
{
    QString text = Localized::This_font_is_not_supported_All_information_is_not_acquired();
    const QString reason = FontRecordBuilder::buildStatusText(record);
    if (!reason.isEmpty())
        text += u'\n' + reason;
    if (!record.buildDetail.isEmpty())
        text += u'\n' + record.buildDetail;
    return text;
}

} // namespace

void MainWindow::createFontSelection()
{
    connect(PopupMenuFamily, &PopupMenu::SelectionChanged, this, &MainWindow::PopupMenuFamily_SelectionChanged);
    connect(PopupMenuStyle, &PopupMenu::SelectionChanged, this, &MainWindow::PopupMenuStyle_SelectionChanged);

    // The search runs when Return is pressed, with the text as typed, not
    // while typing. The clear button is our own, since clearing must also
    // list every family again; Qt's built-in one only empties the text.
    m_familySearchClear = CocoaControlSearchFamilyName->addAction(
        style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_familySearchClear->setObjectName(QStringLiteral("FamilySearchClear"));
    m_familySearchClear->setToolTip(QCoreApplication::translate("Glyvora", "Clear the search"));
    m_familySearchClear->setVisible(false);
    connect(CocoaControlSearchFamilyName, &QLineEdit::textChanged, m_familySearchClear,
            [this](const QString &text) { m_familySearchClear->setVisible(!text.isEmpty()); });
    connect(m_familySearchClear, &QAction::triggered, this, [this] {
        CocoaControlSearchFamilyName->clear();
        familySearchAction();
    });
    connect(CocoaControlSearchFamilyName, &QLineEdit::returnPressed, this, &MainWindow::familySearchAction);

    // Why a face shows no glyphs, or how far its build has come, over the
    // empty view and in its colours.
    m_buildPanel = new BuildStatusPanel(GlyphViewer);
    m_buildPanel->setColorMode(Settings::instance().colorMode());
    connect(&Settings::instance(), &Settings::changed, m_buildPanel, [this](Settings::Key key) {
        if (key == Settings::Key::ColorMode)
            m_buildPanel->setColorMode(Settings::instance().colorMode());
    });

    m_job = makeBuildJob(m_services, this);
    connectBuildJob();
}

void MainWindow::connectBuildJob()
{
    connect(m_job, &FontBuildJob::started, this, &MainWindow::buildStarted);
    connect(m_job, &FontBuildJob::progress, this, &MainWindow::buildProgress);
    // A build that ended short is applied the same way: the result says what to show.
    connect(m_job, &FontBuildJob::finished, this, &MainWindow::applyBuild);
    connect(m_job, &FontBuildJob::failed, this, &MainWindow::applyBuild);
}

bool MainWindow::isBuilding() const
{
    return m_job && m_job->isBusy();
}

void MainWindow::cancelBuild()
{
    if (!m_job || !m_job->isBusy())
        return;
    m_job->cancel();
    m_buildPanel->hideProgress();
    setBuildStatus(QString());
}

bool MainWindow::isStarting() const
{
    if (m_services.shell)
        return m_services.shell->isStarting();
    return m_opening;
}

void MainWindow::familySearchAction()
{
    const QString text = CocoaControlSearchFamilyName->text();
    if (text.isEmpty())
        MakeFontFamilyMenu();
    else
        findFamilyName(text);
}

void MainWindow::emptyFontSelection()
{
    // The face being built leaves the pop-ups with the rows. The styles go
    // too: left behind, they would belong to no family row, and choosing one
    // would store an empty family and a recent entry " - Style".
    cancelBuild();
    firstSelectIndex = -1;
    PopupMenuFamily->removeAllRows();
    PopupMenuStyle->removeAllRows();
    m_styleFaces.clear();
    m_listPane->clear();
    LabelFamilyCount->setText(QString());
    LabelStyleCount->setText(QString());
    // Shown emptied while the fonts are listed.
    repaint();
}

QString MainWindow::shownFamilyName(const QString &family) const
{
    const QString localized = m_catalog->localizedFamilyName(family);
    return localized.isEmpty() ? family : localized;
}

void MainWindow::MakeFontFamilyMenu()
{
    emptyFontSelection();

    if (m_catalog) {
        m_catalog->reload();
    } else {
        if (const auto take = std::exchange(m_services.takeStartCatalog, {}))
            m_catalog = take();
        if (!m_catalog)
            m_catalog = std::make_unique<FontCatalog>();
    }

    int helveticaRow = 0;
    const QStringList families = m_catalog->familyNames();
    for (int i = 0; i < families.size(); ++i) {
        const QString &family = families.at(i);
        const QString localized = shownFamilyName(family);
        PopupMenuFamily->addRow(localized, family);
        if (!Preferences::pLastUsedFamily.isEmpty() && localized == Preferences::pLastUsedFamily) {
            firstSelectIndex = i;
            IsNeedStyleSelect = true;
        }
        if (localized == QLatin1String("Helvetica"))
            helveticaRow = i;
    }
    LabelFamilyCount->setText(QString::number(PopupMenuFamily->count()) + u' ' + Localized::kLabel_families());
    repaint();

    if (Preferences::pLastUsedFamily.isEmpty()) {
        firstSelectIndex = helveticaRow;
        Preferences::pLastUsedStyle.clear();
    }
    if (firstSelectIndex == -1) {
        // The last-used family is no longer installed.
        firstSelectIndex = 0;
        Preferences::pLastUsedStyle.clear();
    }
    if (PopupMenuFamily->count() > 0)
        PopupMenuFamily->selectRow(firstSelectIndex);
}

void MainWindow::findFamilyName(const QString &text)
{
    emptyFontSelection();
    RefreshGlyphViewer();

    if (text.isEmpty())
        return;
    if (!m_catalog)
        m_catalog = std::make_unique<FontCatalog>();

    // Plain text, not a pattern; the family name first, then the name shown.
    const QStringList families = m_catalog->familyNames();
    for (const QString &family : families) {
        const QString localized = shownFamilyName(family);
        if (family.contains(text, Qt::CaseInsensitive) || localized.contains(text, Qt::CaseInsensitive))
            PopupMenuFamily->addRow(localized, family);
    }
    LabelFamilyCount->setText(QString::number(PopupMenuFamily->count()) + u' ' + Localized::kLabel_families());
    repaint();

    if (PopupMenuFamily->count() > 0)
        PopupMenuFamily->selectRow(0);
}

void MainWindow::PopupMenuFamily_SelectionChanged(int row)
{
    cancelBuild();
    PopupMenuStyle->removeAllRows();
    m_styleFaces.clear();
    if (!m_catalog)
        return;
    const QString family = PopupMenuFamily->rowTag(row).toString();

    int chosen = -1;
    const QList<FontFace> members = m_catalog->members(family);
    for (int i = 0; i < members.size(); ++i) {
        const FontFace &face = members.at(i);
        QString localized = m_catalog->localizedStyleName(family, face.style);
        if (localized.isEmpty())
            localized = face.style;
        PopupMenuStyle->addRow(localized, i);
        m_styleFaces.append(face);
        // Of two equal rows (a copy of an installed face activated from
        // elsewhere) the later one is taken.
        if (IsNeedStyleSelect && !Preferences::pLastUsedStyle.isEmpty() && localized == Preferences::pLastUsedStyle)
            chosen = i;
    }
    LabelStyleCount->setText(QString::number(PopupMenuStyle->count()) + u' ' + Localized::kLabel_Styles());

    if (PopupMenuStyle->count() == 0) {
        // A family without faces shows nothing, as a style pop-up with no row selected.
        PopupMenuStyle_SelectionChanged(-1);
        return;
    }
    PopupMenuStyle->selectRow(chosen >= 0 ? chosen : 0);
}

void MainWindow::PopupMenuStyle_SelectionChanged(int row)
{
    if (!isBuilding())
        m_styleBeforeBuild = Preferences::pLastUsedStyle;
    Preferences::pLastUsedStyle.clear();
    IsNeedStyleSelect = false;
    // Whatever was being built is no longer wanted.
    cancelBuild();
    setBuildStatus(QString());

    // The pan of the previous run applies to the first face only, and only
    // when both coordinates were stored.
    if (isStarting() && Preferences::pView_StartPosX != 0 && Preferences::pView_StartPosY != 0) {
        GlyphViewer->shift_X = double(Preferences::pView_StartPosX);
        GlyphViewer->shift_Y = double(Preferences::pView_StartPosY);
    } else {
        GlyphViewer->shift_X = 0;
        GlyphViewer->shift_Y = 0;
    }

    if (row < 0 || row >= m_styleFaces.size() || PopupMenuStyle->currentIndex() < 0) {
        ResetControls();
        setRecord(nullptr);
        RefreshGlyphViewer();
        return;
    }
    const FontFace face = m_styleFaces.at(row);

    // A face whose file went away since the fonts were listed: nothing of the
    // previous face may stay on show as if it were this one.
    if (face.filePath.isEmpty() || !QFileInfo(face.filePath).isFile()) {
        setRecord(nullptr);
        ResetControls();
        setBuildStatus(QCoreApplication::translate("Glyvora", "The font file was not found."));
        return;
    }

    // The record and the glyph table are built on worker threads; applyBuild
    // carries on once they are there. Meanwhile no record is held and the
    // table is empty, so nothing describes or acts on the previous face, and
    // list commands find no rows.
    m_buildFamily = PopupMenuFamily->currentText();
    m_buildStyle = PopupMenuStyle->currentText();
    beginGlyphList();
    setRecord(nullptr);
    RefreshGlyphViewer();
    requestBuild(face);
}

void MainWindow::buildStarted(quint64)
{
    m_buildPanel->showBusy();
}

void MainWindow::buildProgress(const QString &text, int done, int total)
{
    setBuildStatus(text);
    m_buildPanel->showProgress(done, total);
}

void MainWindow::applyBuild(const FontBuildResultPtr &result)
{
    if (!result || result->buildNumber != m_job->currentBuild())
        return;
    m_buildPanel->hideProgress();
    setBuildStatus(QString());

    // What the record builder would have shown while it ran.
    if (!result->recordAlert.isEmpty())
        AlertSink::show(result->recordAlert.message, result->recordAlert.explanation);
    setRecord(result->record);
    if (!ft()) {
        m_listPane->abandonBuild();
        ResetControls();
        return;
    }

    // The pop-ups still show this choice: any change of them since ended
    // the build. The texts are the ones at the choice all the same.
    Preferences::pLastUsedFamily = m_buildFamily;
    Preferences::pLastUsedStyle = m_buildStyle;
    if (m_services.shell)
        m_services.shell->addRecent(Preferences::pLastUsedFamily + QStringLiteral(" - ") + Preferences::pLastUsedStyle);

    // Decided on whether the glyph runs were made, not on isSupportedFont:
    // a failed vmtx run has cleared that already, and its alert is still due.
    if (!result->glyphBuildRan) {
        m_listPane->abandonBuild();
        ResetControls();
        setBuildStatus(unsupportedText(*ft()));
        return;
    }
    // A face that lists no glyph (its count reads 0) says so over the view.
    const QString noGlyphs = result->glyphs.outcome == GlyphBuildResult::Outcome::NoGlyphs
                                 ? result->glyphs.statusText()
                                 : QString();
    makeGlyphList(std::move(result->glyphs));
    if (!noGlyphs.isEmpty())
        setBuildStatus(noGlyphs);
    if (m_services.shell)
        m_services.shell->trace(QStringLiteral("glyphs-listed"));
}

void MainWindow::setRecord(FontRecordConstPtr record)
{
    // The table goes with the record even when the record is the same: a
    // build that is now under way will install its own.
    m_document->setRecord(std::move(record));
}

QString MainWindow::buildStatusText() const
{
    return m_buildPanel->text();
}

void MainWindow::setBuildStatus(const QString &text)
{
    m_buildPanel->setText(text);
}
