#include "mainwindow/choicecombobox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <QVBoxLayout>
#include <QWheelEvent>

// The wheel over a closed pop-up: it turns the pop-up only when the user has
// put the focus there; otherwise it is left to the parent (the sidebar scrolls).

class TestChoiceComboBox : public QObject
{
    Q_OBJECT

private slots:
    void wheel_data();
    void wheel();
};

void TestChoiceComboBox::wheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("passedOn");
    QTest::newRow("unfocused") << false << 0 << 0 << true;
    QTest::newRow("focused") << true << 1 << 1 << false;
}

void TestChoiceComboBox::wheel()
{
    QFETCH(bool, focused);
    QFETCH(int, row);
    QFETCH(int, chosen);
    QFETCH(bool, passedOn);

    QWidget sidebar;
    auto *layout = new QVBoxLayout(&sidebar);
    auto *other = new QLineEdit(&sidebar);
    auto *box = new ChoiceComboBox(&sidebar);
    layout->addWidget(other);
    layout->addWidget(box);
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        box->addRow(QString::fromLatin1(name));
    box->selectNoRow();
    {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(0);
    }
    sidebar.show();
    QApplication::setActiveWindow(&sidebar);
    QVERIFY(QTest::qWaitForWindowActive(&sidebar));
    (focused ? static_cast<QWidget *>(box) : other)->setFocus();
    QTRY_COMPARE(box->hasFocus(), focused);

    QSignalSpy spy(box, &ChoiceComboBox::SelectionChanged);
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // One notch down.
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &event);

    QCOMPARE(box->currentIndex(), row);
    QCOMPARE(spy.size(), chosen);
    QCOMPARE(!event.isAccepted(), passedOn);
    // The wheel did not take the focus either.
    QCOMPARE(box->hasFocus(), focused);
}

QTEST_MAIN(TestChoiceComboBox)
#include "tst_choicecombobox.moc"
