// The About box in English and Japanese: the text wraps inside the box, at
// word boundaries in the English parts.

#include "app/aboutbox.h"
#include "settings/localized.h"
#include "widgets/pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest>

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void wrapsInsideTheBox_data();
    void wrapsInsideTheBox();
};

void TestAboutBox::wrapsInsideTheBox_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

void TestAboutBox::wrapsInsideTheBox()
{
    QFETCH(bool, japanese);
    const QLocale saved;
    QLocale::setDefault(japanese ? QLocale(QLocale::Japanese, QLocale::Japan) : QLocale(QLocale::English));
    QVERIFY(Localization::installTranslators() == japanese);
    std::unique_ptr<QMessageBox> box = AboutBox::create(nullptr, QStringLiteral("About Glyvora"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    if (japanese)
        QVERIFY(box->text().contains(QStringLiteral("フォント")));
    // The program's icon, the splash's and the desktop entry's picture, also
    // where no window icon was set.
    QVERIFY(!box->iconPixmap().isNull());
    QCOMPARE(box->iconPixmap().toImage(), Pictures::programIcon().pixmap(64, 64).toImage());

    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    // Inside the box, and tall enough for every line at its width.
    QVERIFY(box->rect().contains(QRect(label->mapTo(box.get(), QPoint(0, 0)), label->size())));
    QVERIFY(label->heightForWidth(label->width()) <= label->height());

    // Laid out at the label's width, no line ends between two Latin letters.
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    doc.setTextWidth(label->contentsRect().width());
    doc.documentLayout(); // lays the blocks out
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            ++lines;
            const QTextLine line = layout->lineAt(i);
            QVERIFY(line.naturalTextWidth() <= label->contentsRect().width() + 1);
            const int end = line.textStart() + line.textLength();
            if (end <= 0 || end >= text.size())
                continue;
            const bool latinBefore = text.at(end - 1).isLetter() && text.at(end - 1).unicode() < 0x250;
            const bool latinAfter = text.at(end).isLetter() && text.at(end).unicode() < 0x250;
            QVERIFY2(!(latinBefore && latinAfter), qPrintable(text.left(end) + QLatin1Char('|')));
        }
    }
    QVERIFY(lines >= 2);
    QLocale::setDefault(saved);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
