/*
 * Decides and carries out the standard edit and window commands against the focused widget and the
 * active window. TextTarget casts the focus widget to one of Qt's three text editors and answers
 * what the edit commands ask; at most one of its pointers is set, as none of the three classes
 * derives from another. canPerform combines these answers per command. perform asks canPerform
 * first, so each of its branches can rely on the widget or window that canPerform required.
 */
#include "menus/standardcommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// What the edit commands need of a text widget, whichever kind it is.
struct TextTarget
{
    QLineEdit *line = nullptr;
    QTextEdit *rich = nullptr;
    QPlainTextEdit *plain = nullptr;

    // A null or non-text widget leaves all three pointers null, so isText() is false and every
    // edit command is refused.
    explicit TextTarget(QWidget *w)
        : line(qobject_cast<QLineEdit *>(w))
        , rich(qobject_cast<QTextEdit *>(w))
        , plain(qobject_cast<QPlainTextEdit *>(w))
    {
    }
    bool isText() const { return line || rich || plain; }
    bool readOnly() const
    {
        // A widget of none of the three kinds counts as read-only, which keeps undoAvailable and
        // redoAvailable from reaching a null plain pointer.
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain ? plain->isReadOnly() : true;
    }
    bool hasSelection() const
    {
        if (line)
            return line->hasSelectedText();
        if (rich)
            return rich->textCursor().hasSelection();
        return plain && plain->textCursor().hasSelection();
    }
    // A password field never hands its text out.
    bool mayCopy() const { return hasSelection() && !(line && line->echoMode() != QLineEdit::Normal); }
    bool undoAvailable() const
    {
        if (readOnly())
            return false;
        if (line)
            return line->isUndoAvailable();
        // Undo needs both the widget's undo/redo switch and a step in its document's history.
        if (rich)
            return rich->isUndoRedoEnabled() && rich->document()->isUndoAvailable();
        return plain->isUndoRedoEnabled() && plain->document()->isUndoAvailable();
    }
    bool redoAvailable() const
    {
        if (readOnly())
            return false;
        if (line)
            return line->isRedoAvailable();
        if (rich)
            return rich->isUndoRedoEnabled() && rich->document()->isRedoAvailable();
        return plain->isUndoRedoEnabled() && plain->document()->isRedoAvailable();
    }
    bool canPaste() const
    {
        if (readOnly())
            return false;
        if (rich)
            return rich->canPaste();
        if (plain)
            return plain->canPaste();
        // A line edit has no canPaste of its own, so the clipboard is read directly: only
        // non-empty text enables Paste.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText() && !data->text().isEmpty();
    }
};

// A view in which several rows can be chosen; the glyph list chooses one.
QAbstractItemView *multiSelectionView(QWidget *w)
{
    auto *view = qobject_cast<QAbstractItemView *>(w);
    // Without a model there is nothing to select; single or no selection also returns null, so
    // Select All stays disabled there.
    if (!view || !view->model())
        return nullptr;
    const auto mode = view->selectionMode();
    const bool many = mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
        || mode == QAbstractItemView::ContiguousSelection;
    return many ? view : nullptr;
}

bool isFrontWindowKind(const QWidget *w)
{
    // Popups, tool tips, splash screens and other kinds are left out, so Bring All to Front
    // neither counts nor raises them.
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

} // namespace

namespace StandardCommands {

bool canPerform(StandardCommand command, QWidget *focusWidget, QWidget *activeWindow)
{
    const TextTarget text(focusWidget);
    switch (command) {
    case StandardCommand::Undo:
        return text.isText() && text.undoAvailable();
    case StandardCommand::Redo:
        return text.isText() && text.redoAvailable();
    case StandardCommand::Cut:
        return text.isText() && !text.readOnly() && text.mayCopy();
    case StandardCommand::Copy:
        return text.isText() && text.mayCopy();
    case StandardCommand::Paste:
        return text.isText() && text.canPaste();
    case StandardCommand::Delete:
        return text.isText() && !text.readOnly() && text.hasSelection();
    case StandardCommand::SelectAll:
        return text.isText() || multiSelectionView(focusWidget);
    case StandardCommand::Close:
        // Any active window may be closed; no flag is checked.
        return activeWindow != nullptr;
    case StandardCommand::Minimize:
        // Panels (tool windows) have no minimise button and cannot be minimised.
        return activeWindow && (activeWindow->windowFlags() & Qt::WindowMinimizeButtonHint)
            && activeWindow->windowType() != Qt::Tool;
    case StandardCommand::Zoom:
        // A window whose minimum size equals its maximum cannot grow, so Zoom is refused even with
        // a maximise button.
        return activeWindow && (activeWindow->windowFlags() & Qt::WindowMaximizeButtonHint)
            && activeWindow->minimumSize() != activeWindow->maximumSize();
    case StandardCommand::BringAllToFront: {
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Enabled while any visible window of those kinds exists, even when that is only the
        // active window.
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](const QWidget *w) { return w->isVisible() && isFrontWindowKind(w); });
    }
    }
    // Reached only for a value outside the enumeration.
    return false;
}

void perform(StandardCommand command, QWidget *focusWidget, QWidget *activeWindow)
{
    // A shortcut that fires after the state changed does nothing, and the branches below may use
    // the pointers the check required.
    if (!canPerform(command, focusWidget, activeWindow))
        return;
    const TextTarget text(focusWidget);
    switch (command) {
    case StandardCommand::Undo:
        // canPerform demanded a text widget, so one pointer is set and the last alternative never
        // runs on a null plain.
        text.line ? text.line->undo() : text.rich ? text.rich->undo() : text.plain->undo();
        break;
    case StandardCommand::Redo:
        text.line ? text.line->redo() : text.rich ? text.rich->redo() : text.plain->redo();
        break;
    case StandardCommand::Cut:
        text.line ? text.line->cut() : text.rich ? text.rich->cut() : text.plain->cut();
        break;
    case StandardCommand::Copy:
        text.line ? text.line->copy() : text.rich ? text.rich->copy() : text.plain->copy();
        break;
    case StandardCommand::Paste:
        text.line ? text.line->paste() : text.rich ? text.rich->paste() : text.plain->paste();
        break;
    case StandardCommand::Delete:
        // A line edit's del() removes the selection; the other editors remove it through their
        // text cursor.
        if (text.line)
            text.line->del();
        else if (text.rich)
            text.rich->textCursor().removeSelectedText();
        else
            text.plain->textCursor().removeSelectedText();
        break;
    case StandardCommand::SelectAll:
        // Text widgets come first; a multi-selection view is used only when the focus is no text
        // widget.
        if (text.line)
            text.line->selectAll();
        else if (text.rich)
            text.rich->selectAll();
        else if (text.plain)
            text.plain->selectAll();
        else if (QAbstractItemView *view = multiSelectionView(focusWidget))
            view->selectAll();
        break;
    case StandardCommand::Close:
        // The main window's own close handler turns this into the quit.
        activeWindow->close();
        break;
    case StandardCommand::Minimize:
        activeWindow->showMinimized();
        break;
    case StandardCommand::Zoom:
        // Zoom toggles between maximised and normal.
        if (activeWindow->isMaximized())
            activeWindow->showNormal();
        else
            activeWindow->showMaximized();
        break;
    case StandardCommand::BringAllToFront: {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            // The active window is skipped here and raised last, so it ends on top.
            if (w->isVisible() && isFrontWindowKind(w) && w != activeWindow)
                w->raise();
        }
        // The window the user works in stays in front of the others.
        if (activeWindow) {
            activeWindow->raise();
            activeWindow->activateWindow();
        }
        break;
    }
    }
}

} // namespace StandardCommands
