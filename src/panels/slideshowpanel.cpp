/*
 * Builds the slideshow panel's fixed-size form (two number fields with their labels, then Run and
 * Stop) and ties it to Settings. Both fields are filled from Settings when the panel is built and
 * again after every store. storeFields writes each readable field through Settings and then
 * refills both, so the fields always show the values in force. Run stores the fields before it
 * signals. Closing stores the fields first, and then the base close stores the position and emits
 * closed.
 */
#include "panels/slideshowpanel.h"

#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/numbertextfield.h"
#include "widgets/windowex.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {

// Vertical centring is added to whatever alignment is passed, so callers give only the horizontal
// part. Plain text keeps a localized caption from being read as rich text.
QLabel *makeLabel(const QString &name, const QString &text, Qt::Alignment align, const QRect &rect,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(rect);
    return label;
}

NumberTextField *makeField(const QString &name, const QString &text, const QRect &rect, QWidget *parent)
{
    auto *field = new NumberTextField(parent);
    field->setObjectName(name);
    field->setText(text);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setGeometry(rect);
    return field;
}

QPushButton *makeButton(const QString &name, const QString &text, const QRect &rect, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(rect);
    return button;
}

} // namespace

SlideshowPanel::SlideshowPanel(FontDocument *document, QWidget *mainWindow)
    : PanelWindow(document, mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("SlideshowPanel"));
    setWindowTitle(Localized::kSlideshow());
    setFixedSize(kWidth, kHeight);

    // Tab order is creation order.
    makeLabel(QStringLiteral("Label1"), Localized::kLabel_Until_the_start(), Qt::AlignRight, QRect(2, 20, 103, 20),
              this);
    // The initial texts "0" and "0.12" are overwritten by setControls at the end of the
    // constructor.
    m_startWaitField = makeField(QStringLiteral("TextField1"), QStringLiteral("0"), QRect(115, 19, 50, 22), this);
    makeLabel(QStringLiteral("Label2"), Localized::ksec(), Qt::AlignLeft, QRect(171, 20, 30, 20), this);
    makeLabel(QStringLiteral("Label3"), Localized::kDelay(), Qt::AlignRight, QRect(2, 53, 103, 20), this);
    makeLabel(QStringLiteral("Label4"), Localized::ksec(), Qt::AlignLeft, QRect(171, 53, 30, 20), this);
    m_delayField = makeField(QStringLiteral("TextField2"), QStringLiteral("0.12"), QRect(115, 52, 50, 22), this);
    m_runButton = makeButton(QStringLiteral("PushButton1"), Localized::kRun(), QRect(112, 98, 80, 20), this);
    // Stop is made after Run, so Tab reaches Run first even though Stop sits to its left.
    m_stopButton = makeButton(QStringLiteral("PushButton2"), Localized::kStop(), QRect(20, 98, 80, 20), this);
    connect(m_runButton, &QPushButton::clicked, this, &SlideshowPanel::PushButton1_Action);
    connect(m_stopButton, &QPushButton::clicked, this, &SlideshowPanel::PushButton2_Action);

    // Escape presses Stop, as a dialog's cancel button would.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EscapeStop"));
    connect(escape, &QShortcut::activated, m_stopButton, &QPushButton::click);

    setControls();
    WindowEx::HideTitlebarButton(this);
}

void SlideshowPanel::setControls()
{
    const Settings &settings = Settings::instance();
    m_startWaitField->setText(NumberTextField::textOf(settings.slideshowStartWait()));
    m_delayField->setText(NumberTextField::textOf(settings.slideshowDelay()));
}

void SlideshowPanel::storeFields()
{
    Settings &settings = Settings::instance();
    double value = 0;
    // A setter is called only for a field that reads as a number. Settings may still refuse the
    // value (a delay of 0), and setControls then shows the kept value.
    if (NumberTextField::readNumber(m_startWaitField->text(), &value))
        settings.setSlideshowStartWait(value);
    if (NumberTextField::readNumber(m_delayField->text(), &value))
        settings.setSlideshowDelay(value);
    // A refused or unreadable field shows the value that stays in force.
    setControls();
}

void SlideshowPanel::PushButton1_Action()
{
    storeFields();
    // The start wait is read back from Settings after the store, so a refused or unreadable field
    // sends the previous value. For example, a field holding "abc" with 2 stored sends 2.
    emit runRequested(Settings::instance().slideshowStartWait());
}

void SlideshowPanel::PushButton2_Action()
{
    emit stopRequested();
}

bool SlideshowPanel::restoreRectangle()
{
    const QPoint topLeft = Settings::instance().slideshowPanelPos();
    // The size is always kWidth by kHeight; only the stored top-left carries over between
    // openings.
    WindowEx::SetWindowBounds(this, topLeft.x(), topLeft.y(), kWidth, kHeight);
    WindowEx::AdjustWindow(this);
    // True tells the host that the panel has placed itself, so it needs no anchor.
    return true;
}

void SlideshowPanel::storeRectangle() const
{
    // Only the top-left is kept, since the panel's size is fixed.
    Settings::instance().setSlideshowPanelPos(geometry().topLeft());
}

void SlideshowPanel::closeEvent(QCloseEvent *event)
{
    // The fields are stored before the base close, so a value typed and then closed on is kept;
    // the base close then stores the position and emits closed.
    storeFields();
    PanelWindow::closeEvent(event);
}
