#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QProgressBar;

// What a style choice's build is doing, or why the face shows no glyphs: one
// panel centred over the glyph view, holding the text (LabelBuildStatus) and
// the progress bar (BuildProgress), in the colours of the view's colour mode
// so it reads as part of the view in light, dark and blue alike.
//
// The panel places itself: it follows the size of the view it is made on.
// It is shown while it has a text or a running bar, hidden otherwise.
class BuildStatusPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BuildStatusPanel(QWidget *view);

    struct Colours
    {
        QColor panel, border, text, groove, bar;
    };
    // The panel's colours for a colour mode of the view (0 light, 1 dark,
    // 2 blue); another value takes the blue.
    static Colours coloursFor(int mode);

    void setColorMode(int mode);
    int colorMode() const { return m_mode; }

    QString text() const;
    void setText(const QString &text);
    // A run of unknown length.
    void showBusy();
    void showProgress(int done, int total);
    void hideProgress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void refresh();

    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_mode = -1;
};
