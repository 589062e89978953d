#pragma once

#include "fontinfo/fontrecord.h"

#include <QMainWindow>

class QAction;
class SuperTextArea;

// A window that shows every character of the Basic Multilingual Plane one face
// covers, as one run of text in that face at 16 points, editable, and saves
// the text as it stands as an RTF file.
//
// Each request opens a new, independent window; nothing keeps a reference to
// it, and it deletes itself when closed. It floats above the program's other
// windows and has its own File menu (Save, Close).
class CharacterSetWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Opens a window for the face of `record`. Without a record or a face
    // nothing opens and nothing is said. A face whose file can no longer be
    // read opens no window either: an alert says so. Returns the window shown,
    // or null.
    static CharacterSetWindow *showCharacters(const FontRecordConstPtr &record);

    // The window's title for a face: its display name, or its PostScript name
    // when the display name is the system font's; a leading "." becomes "_",
    // so the title can serve as a file name that is not hidden.
    static QString titleFor(const FontFace &face);

    // The name Save suggests for a title: the title with every "/" made "_",
    // plus ".rtf".
    static QString suggestedFileName(const QString &title);

    // File > Save: asks for a file and writes the text there as RTF, all or
    // nothing; a failure is reported in an alert. Always handled.
    bool _FileSave_Action();
    // File > Close.
    bool _FileClose_Action();

    // The document Save writes: the text as it now stands, in the face.
    QByteArray rtfDocument() const;

    SuperTextArea *textArea() const { return m_textArea; }

private:
    CharacterSetWindow(const FontFace &face, const QString &covered);
    void Event_Open();
    void setFloating();
    // The text as it stands: the covered characters as read while nothing
    // was edited, else the edited blocks.
    QString currentText() const;

    FontFace m_face;
    QString m_covered;
    SuperTextArea *m_textArea = nullptr;
    QAction *m_save = nullptr;
    QAction *m_close = nullptr;
};
