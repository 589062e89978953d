// The main window's side of the glyph list's commands: the List menu's items
// bound to them by item name, and their keys kept working while a text field
// has the focus. The commands themselves are the list pane's (and, below it,
// the document's and the glyph table's).

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "glyphtable/glyphlistmenu.h"
#include "mainwindow/glyphlistpane.h"
#include "widgets/chordpassfilter.h"

#include <QAction>
#include <QLineEdit>

void MainWindow::connectListMenuCommands()
{
    ActionRegistry &registry = ActionRegistry::instance();
    QList<QKeySequence> chords;
    for (ListCommand command : listCommandsInMenuOrder()) {
        chords << listCommandShortcut(command);
        // Whoever triggers the item (its menu, its key, a dispatcher of a
        // key two items share) runs the command.
        registry.setHandler(listCommandItemName(command), [this, command] { runListCommand(command); }, this);
    }
    // Ctrl+U would otherwise empty a focused search field instead of
    // unchecking the rows.
    auto *pass = new ChordPassFilter(chords, this);
    for (QLineEdit *field : {m_listPane->searchField(), CocoaControlSearchFamilyName})
        field->installEventFilter(pass);
}

void MainWindow::runListCommand(ListCommand command)
{
    m_listPane->runListCommand(command);
}
