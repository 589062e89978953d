#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QFileDialog;
class QTimer;
class QWidget;

// File > Select Font File...: activates the chosen font files for this
// process. A file that is no font, and a name the dialog could not spell (so
// that it may name another file), are refused with an alert. Once the
// activated files are in the font configuration, fontsActivated() asks for
// the family pop-up to be made again.
class FontFileSelection : public QObject
{
    Q_OBJECT
public:
    // Asks `chooseFiles` for the files, or the program's open-file dialog
    // when it is empty; `window` is the dialog's and the alerts' window.
    FontFileSelection(std::function<QStringList(QWidget *parent)> chooseFiles, QWidget *window);

    // False when nothing was chosen or nothing chosen exists.
    bool _FileSelectFontFile_Action();
    // The dialog File > Select Font File... asks with: font files in either
    // letter case, several at once, starting where the last file dialog of
    // this run ended. The caller owns it.
    static QFileDialog *makeFontFileDialog(QWidget *parent);
    // Activates one font file (.otf .ttf .ttc .otc .dfont in any letter
    // case) for this process; false for a missing file, another kind of
    // file, or one activated already.
    static bool activateFontFile(const QString &path);

signals:
    // Files were activated and are now listed by the font configuration.
    void fontsActivated();

private:
    std::function<QStringList(QWidget *parent)> m_chooseFiles;
    QWidget *m_window;
    // Waits before the fonts are listed again; a second selection meanwhile
    // pushes the one wait back.
    QTimer *m_settle = nullptr;
};
