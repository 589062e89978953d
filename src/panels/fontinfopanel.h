#pragma once

#include "fontinfo/fontrecord.h"
#include "panels/panelwindow.h"

#include <QLabel>
#include <QPointer>

class FontDocument;
class QFrame;
class QPlainTextEdit;

// The font-information panel's icon: it reports a double click and takes no
// focus.
class FontIconLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FontIconLabel(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The floating panel that shows, as plain text, what the record of the face on
// display holds (fontInfoText), under the font file's icon and name.
//
// It follows the document it is given: a new record fills it, no record clears
// it. Double-clicking the icon reveals the file in the file manager; with Ctrl
// held it opens a covered-character-set window for the document's face.
//
// Its rectangle is kept in the preferences between openings.
class FontInfoPanel : public PanelWindow
{
    Q_OBJECT
public:
    FontInfoPanel(FontDocument *document, QWidget *mainWindow);

    // Fills the panel from a record; nothing changes without one. A record
    // whose file is missing clears the panel but is remembered (fontFile()).
    void setFontInfo(const FontRecordConstPtr &ft);
    // Empties icon, name and text; fontFile() stays.
    void ResetControls();
    // Opens a covered-character-set window for the document's current face.
    void showCharacters();

    // The file of the last record given to setFontInfo, even a missing one.
    QString fontFile() const { return m_fontFile; }

    bool restoreRectangle() override;
    void storeRectangle() const override;

    static constexpr int kDesignWidth = 260;
    static constexpr int kDesignHeight = 500;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Event_Open();
    void TextAreaInfo_Open();
    void CanvasFontIcon_DoubleClick();
    void layoutControls();
    void followDocument();

    QString m_fontFile;

    FontIconLabel *m_icon = nullptr;
    QLabel *m_fileName = nullptr;
    QFrame *m_separator = nullptr;
    QPlainTextEdit *m_infoText = nullptr;
};
