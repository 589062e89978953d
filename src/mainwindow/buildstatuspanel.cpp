#include "mainwindow/buildstatuspanel.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMaxWidth = 420;
constexpr int kSideRoom = 20;   // kept free on either side in a narrow view

QString css(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

BuildStatusPanel::BuildStatusPanel(QWidget *view)
    : QFrame(view)
{
    setObjectName(QStringLiteral("BuildStatusPanel"));
    // Not a place for the keyboard: the view behind it takes no focus either.
    setFocusPolicy(Qt::NoFocus);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelBuildStatus"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->hide();

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("BuildProgress"));
    m_bar->setTextVisible(false);
    m_bar->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);

    setColorMode(2);
    hide();
    view->installEventFilter(this);
}

BuildStatusPanel::Colours BuildStatusPanel::coloursFor(int mode)
{
    switch (mode) {
    case 0: // on the light view's white, with its frame grey and label text
        return {QColor(0xF4F4F4), QColor(0xC0C0C0), QColor(0x333333), QColor(0xDDDDDD), QColor(0x3C65DA)};
    case 1: // a step lighter than the dark view, its label grey
        return {QColor(0x2A2A2A), QColor(0x444444), QColor(0xCCCCCC), QColor(0x161616), QColor(0x66CCFF)};
    default: // a deeper blue than the view, white as its lines
        return {QColor(0x2350C4), QColor(0x6C8EE8), QColor(0xFFFFFF), QColor(0x1A3E9E), QColor(0xFFFFFF)};
    }
}

void BuildStatusPanel::setColorMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const Colours c = coloursFor(mode);
    // By object name, so the rules reach these three widgets only.
    setStyleSheet(QStringLiteral("QFrame#BuildStatusPanel { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                 "QLabel#LabelBuildStatus { color: %3; background: transparent; border: none; }"
                                 "QProgressBar#BuildProgress { background: %4; border: none; border-radius: 3px;"
                                 " min-height: 6px; max-height: 6px; }"
                                 "QProgressBar#BuildProgress::chunk { background: %5; border-radius: 3px; }")
                      .arg(css(c.panel), css(c.border), css(c.text), css(c.groove), css(c.bar)));
}

QString BuildStatusPanel::text() const
{
    return m_label->text();
}

void BuildStatusPanel::setText(const QString &text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
    refresh();
}

void BuildStatusPanel::showBusy()
{
    m_bar->setRange(0, 0);
    m_bar->show();
    refresh();
}

void BuildStatusPanel::showProgress(int done, int total)
{
    const int top = std::max(total, 1);
    m_bar->setRange(0, top);
    m_bar->setValue(std::clamp(done, 0, top));
    m_bar->show();
    refresh();
}

void BuildStatusPanel::hideProgress()
{
    m_bar->hide();
    m_bar->reset();
    refresh();
}

bool BuildStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QFrame::eventFilter(watched, event);
}

void BuildStatusPanel::refresh()
{
    const bool wanted = !m_label->isHidden() || !m_bar->isHidden();
    if (wanted) {
        place();
        show();
        raise();
    } else {
        hide();
    }
}

void BuildStatusPanel::place()
{
    const QWidget *view = parentWidget();
    const int width = std::min(view->width() - 2 * kSideRoom, kMaxWidth);
    if (width <= 0)
        return;
    // The label wraps, so the height follows from the width.
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    setGeometry((view->width() - width) / 2, (view->height() - height) / 2, width, height);
}
