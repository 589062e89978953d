#pragma once

#include <QObject>

class FontPicker;
class QWidget;
class WindowShell;

// File > Open Recent: the submenu, filled from the shell's list newest first
// each time it opens, and an entry reopened by selecting its family and style
// in the font picker's pop-ups (one style change). An entry whose family is
// not listed gets an alert and changes nothing.
class OpenRecentMenu : public QObject
{
    Q_OBJECT
public:
    // `window` is the window whose File menu holds the submenu.
    OpenRecentMenu(FontPicker *picker, WindowShell *shell, QWidget *window);

    void fillOpenRecentMenu();
    void openRecentEntry(const QString &entry);

private:
    FontPicker *m_picker;
    WindowShell *m_shell;
};
