// The font-information panel over temporary copies of DejaVu Sans: what it
// shows for a record, a missing file and no record, what a double click on the
// icon does, and its close.

#include "panels/fontinfopanel.h"

#include "document/fontdocument.h"
#include "fontinfo/fontinfotext.h"
#include "panels/charactersetwindow.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/characterwindows.h"
#include "widgets/general.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A record of DejaVu Sans at `path`, filled by hand: the panel reads nothing else.
FontRecordPtr recordAt(const QString &path)
{
    auto ft = std::make_shared<FontRecord>();
    ft->file = path;
    ft->NSFont = {QStringLiteral("DejaVu Sans"), QStringLiteral("Book"), QStringLiteral("DejaVuSans"),
                  QStringLiteral("DejaVu Sans"), path, 0};
    ft->NSNameDisplay = QStringLiteral("DejaVu Sans");
    ft->NSNamePS = QStringLiteral("DejaVuSans");
    ft->FontVersion = QStringLiteral("Version 2.37");
    ft->RealUPM = QStringLiteral("2048");
    ft->isSupportedFont = true;
    return ft;
}

void closeCharacterWindows()
{
    for (CharacterSetWindow *w : characterWindows())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFontInfoPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndSettings();
    void followsTheDocument();
    void missingFileClearsButIsRemembered();
    void fileNameShownLiterally();
    void doubleClickReveals();
    void ctrlDoubleClickShowsCharacters();
    void closeStoresAndLetsGo();

private:
    QString copyAs(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(kDejaVu, path))
            qFatal("cannot copy DejaVu Sans");
        return path;
    }
    QLabel *label(FontInfoPanel &p, const char *name) { return p.findChild<QLabel *>(QLatin1String(name)); }
    QPlainTextEdit *text(FontInfoPanel &p) { return p.findChild<QPlainTextEdit *>(QStringLiteral("TextAreaInfo")); }
    // Icon, name, text and file, as one value to compare before and after.
    QString state(FontInfoPanel &p)
    {
        const QPixmap icon = label(p, "CanvasFontIcon")->pixmap();
        return QStringList{icon.isNull() ? QStringLiteral("no icon") : QStringLiteral("icon"),
                           label(p, "LabelFontFileName")->text(), text(p)->toPlainText(), p.fontFile()}
            .join(QLatin1Char('|'));
    }

    QTemporaryDir m_dir;
    QWidget *m_main = nullptr;
    FontDocument *m_document = nullptr;
    QStringList m_revealed;
    General::FileManagerLauncher m_previousLauncher;
};

void TestFontInfoPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(kDejaVu));
}

void TestFontInfoPanel::init()
{
    Preferences::SetDefault();
    // A stand-in for the main window: the panel's parent, with the document.
    m_main = new QWidget;
    m_document = new FontDocument(m_main);
    m_revealed.clear();
    m_previousLauncher = General::setFileManagerLauncher(
        {[this](const QStringList &uris, std::function<void()>) { m_revealed << uris; }, [](const QUrl &) {}});
}

void TestFontInfoPanel::cleanup()
{
    closeCharacterWindows();
    delete m_main;
    General::setFileManagerLauncher(m_previousLauncher);
}

void TestFontInfoPanel::layoutAndSettings()
{
    FontInfoPanel panel(m_document, m_main);
    QCOMPARE(panel.windowTitle(), QStringLiteral("Font Info"));
    QVERIFY(panel.windowFlags() & Qt::Tool);
    QVERIFY(panel.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(panel.size(), QSize(260, 500));
    QCOMPARE(panel.minimumSize(), QSize(260, 300));
    QCOMPARE(label(panel, "LabelFontFileName")->text(), QStringLiteral("Untitled"));
    QCOMPARE(label(panel, "CanvasFontIcon")->geometry(), QRect(20, 20, 32, 32));
    QCOMPARE(label(panel, "CanvasFontIcon")->focusPolicy(), Qt::NoFocus);
    QPlainTextEdit *info = text(panel);
    QVERIFY(info->isReadOnly());
    QVERIFY(info->tabChangesFocus());
    QCOMPARE(info->geometry(), QRect(0, 66, 260, 420));
    QCOMPARE(info->document()->documentMargin(), 15.0);

    // The name and the text keep their margins as the panel grows.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.resize(400, 600);
    QTRY_COMPARE(panel.size(), QSize(400, 600));
    QCOMPARE(label(panel, "LabelFontFileName")->geometry(), QRect(55, 27, 325, 22));
    QCOMPARE(info->geometry(), QRect(0, 66, 400, 520));
}

void TestFontInfoPanel::followsTheDocument()
{
    const QString path = copyAs(QStringLiteral("DejaVuSans.ttf"));
    const FontRecordPtr ft = recordAt(path);
    FontInfoPanel panel(m_document, m_main);

    m_document->setRecord(ft);
    QCOMPARE(label(panel, "LabelFontFileName")->text(), QStringLiteral("DejaVuSans.ttf"));
    QCOMPARE(text(panel)->toPlainText(), fontInfoText(*ft));
    QVERIFY(text(panel)->toPlainText().startsWith(path + QStringLiteral("\n\nDisplay Name: DejaVu Sans\n")));
    QVERIFY(!label(panel, "CanvasFontIcon")->pixmap().isNull());
    QCOMPARE(text(panel)->document()->documentMargin(), 15.0);
    const QString filled = state(panel);

    // No record given: nothing changes.
    panel.setFontInfo(nullptr);
    QCOMPARE(state(panel), filled);

    // The document without a record clears the panel; the file stays known.
    m_document->setRecord(nullptr);
    QCOMPARE(state(panel), QStringLiteral("no icon|||") + path);
}

void TestFontInfoPanel::missingFileClearsButIsRemembered()
{
    FontInfoPanel panel(m_document, m_main);
    m_document->setRecord(recordAt(copyAs(QStringLiteral("DejaVuSans.ttf"))));
    const QString gone = copyAs(QStringLiteral("Gone.ttf"));
    QVERIFY(QFile::remove(gone));
    m_document->setRecord(recordAt(gone));
    QCOMPARE(state(panel), QStringLiteral("no icon|||") + gone);
}

void TestFontInfoPanel::fileNameShownLiterally()
{
    // Markup and an entity; "</b>" cannot be in a file name here ("/").
    const QString name = QStringLiteral("a<b>c&amp;d.ttf");
    FontInfoPanel panel(m_document, m_main);
    m_document->setRecord(recordAt(copyAs(name)));
    QLabel *shown = label(panel, "LabelFontFileName");
    QCOMPARE(shown->text(), name);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
}

void TestFontInfoPanel::doubleClickReveals()
{
    const QString path = copyAs(QStringLiteral("with blank #1.ttf"));
    auto *panel = new FontInfoPanel(m_document, m_main);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QLabel *icon = label(*panel, "CanvasFontIcon");

    m_document->setRecord(recordAt(path));
    QTest::mouseDClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
    // Built from the path: the blank and "#" are percent-encoded, so "#1.ttf"
    // is no fragment.
    QCOMPARE(m_revealed, QStringList{QStringLiteral("file://") + m_dir.path()
                                     + QStringLiteral("/with%20blank%20%231.ttf")});
    QVERIFY(characterWindows().isEmpty());

    // The file went away: nothing to reveal.
    m_revealed.clear();
    QVERIFY(QFile::remove(path));
    QTest::mouseDClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
    QVERIFY(m_revealed.isEmpty());
    QVERIFY(characterWindows().isEmpty());
    panel->close();
}

void TestFontInfoPanel::ctrlDoubleClickShowsCharacters()
{
    auto *panel = new FontInfoPanel(m_document, m_main);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QLabel *icon = label(*panel, "CanvasFontIcon");

    // The panel shows nothing (its record's file is gone), yet the document's
    // face can still be read: Ctrl+double click opens its characters.
    const QString gone = copyAs(QStringLiteral("Gone.ttf"));
    QVERIFY(QFile::remove(gone));
    m_document->setRecord(recordAt(gone));
    panel->setFontInfo(recordAt(gone));
    FontRecordPtr readable = recordAt(gone);
    readable->NSFont.filePath = kDejaVu;
    m_document->setRecord(readable);
    panel->ResetControls();
    QTest::mouseDClick(icon, Qt::LeftButton, Qt::ControlModifier, QPoint(16, 16));
    QCOMPARE(characterWindows().size(), 1);
    QCOMPARE(characterWindows().constFirst()->windowTitle(), QStringLiteral("DejaVu Sans"));
    QVERIFY(m_revealed.isEmpty());

    // Without a record nothing opens.
    m_document->setRecord(nullptr);
    QTest::mouseDClick(icon, Qt::LeftButton, Qt::ControlModifier, QPoint(16, 16));
    QCOMPARE(characterWindows().size(), 1);
    panel->close();
}

void TestFontInfoPanel::closeStoresAndLetsGo()
{
    QPointer<FontInfoPanel> panel = new FontInfoPanel(m_document, m_main);
    QSignalSpy closed(panel.data(), &FontInfoPanel::closed);
    panel->setGeometry(50, 60, 320, 400);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    panel->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(Settings::instance().fontInfoPanelRect(), QRect(50, 60, 320, 400));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());
    // A style change after the panel went reaches nothing (ASan would tell).
    m_document->setRecord(recordAt(copyAs(QStringLiteral("DejaVuSans.ttf"))));
    m_document->setRecord(nullptr);
}

QTEST_MAIN(TestFontInfoPanel)
#include "tst_fontinfopanel.moc"
