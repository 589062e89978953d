#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button that shows a picture, and another while the pointer is over it.
// It takes no focus, like the title-bar buttons it stands for.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(const QSize &size, QWidget *parent = nullptr);

    void setPictures(const QPixmap &resting, const QPixmap &over);
    void setDisabledPicture(const QPixmap &disabled);
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize m_size;
    QPixmap m_resting;
    QPixmap m_over;
    QPixmap m_disabled;
    bool m_hovered = false;
};
