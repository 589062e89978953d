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
    // The pictures set last, and the one a paint would draw now.
    const QPixmap &restingPicture() const { return m_resting; }
    const QPixmap &overPicture() const { return m_over; }
    const QPixmap &shownPicture() const;
    // A press on the button clicks it when released, wherever the pointer is
    // then, as the title-bar buttons do; otherwise only a release over it does.
    void setClickOnReleaseAnywhere(bool anywhere) { m_releaseAnywhere = anywhere; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QSize m_size;
    QPixmap m_resting;
    QPixmap m_over;
    QPixmap m_disabled;
    bool m_hovered = false;
    bool m_releaseAnywhere = false;
};
