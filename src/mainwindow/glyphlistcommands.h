#pragma once

#include <QObject>

#include <functional>
#include <utility>

class FontDocument;
class QTableView;
class QWidget;

// The glyph list's own commands: the list's mouse and keys (GlyphListInput),
// the code-point menu of a double-clicked row, Copy GID and Copy Name/CID,
// and File > Export List as CSV, written off the interface thread.
class GlyphListCommands : public QObject
{
    Q_OBJECT
public:
    // `window` holds the list and is the parent of the menu and the save
    // dialog; while `slideshowRunning` a Ctrl-click in the list keeps the
    // selection.
    GlyphListCommands(FontDocument *document, QTableView *list, QWidget *window,
                      std::function<bool()> slideshowRunning);

    // Where the modifier keys held now are read (Ctrl copies code points as
    // characters); tests hold keys through it.
    void setKeyState(std::function<Qt::KeyboardModifiers()> keyState) { m_keyState = std::move(keyState); }

    // A double click on a row: a menu of the row's code points, copied when chosen.
    void ListboxGlyph_DoublePressed();
    bool _EditCopyGID_Action();
    bool _EditCopyNameCID_Action();
    bool _ExportGlyphListAll_Action();
    bool _ExportGlyphListCheked_Action();
    // An exported list is being written.
    bool isSavingGlyphList() const { return m_saves > 0; }

private:
    void copyListCell(int column);
    void saveGlyphList(bool checkedOnly);

    FontDocument *m_document;
    QTableView *m_list;
    QWidget *m_window;
    std::function<Qt::KeyboardModifiers()> m_keyState;
    int m_saves = 0;
};
