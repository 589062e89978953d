#pragma once

#include <QColor>
#include <QToolBar>

// The main window's toolbar, standing in for the part of the title bar the
// window manager keeps for itself. It shows the style's own toolbar look, or
// one plain colour when given one.
class TitleStrip : public QToolBar
{
    Q_OBJECT
public:
    explicit TitleStrip(QWidget *parent = nullptr);

    // An invalid colour gives the style's look back.
    void setFill(const QColor &fill);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};
