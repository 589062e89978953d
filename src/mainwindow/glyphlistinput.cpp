/*
 * An event filter on the glyph list and its viewport. Mouse events on the viewport go to
 * mouseEvent, which lets the event pass, consumes the rest of a Ctrl-click, or, during a
 * slideshow, sends the view a copy with Ctrl removed. Home and End presses on the view go to
 * selectEdgeRow. Returning true consumes an event, so the view never sees it.
 */
#include "mainwindow/glyphlistinput.h"

#include "document/fontdocument.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

GlyphListInput::GlyphListInput(QTableView *view, FontDocument *document, KeyState keyState,
                               std::function<bool()> isSlideshowRunning)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_document(document)
    , m_keyState(std::move(keyState))
    , m_isSlideshowRunning(std::move(isSlideshowRunning))
{
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
}

bool GlyphListInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return mouseEvent(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out so that Home and End on the keypad count as unmodified
        // keys.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End))
            return selectEdgeRow(key->key() == Qt::Key_End);
    }
    return false;
}

bool GlyphListInput::mouseEvent(QMouseEvent *event)
{
    // The copy sent below passes through this same filter, and this lets it reach the view
    // untouched.
    if (m_resending)
        return false;
    if (m_swallowingClick) {
        // Swallowing ends only on a release with no buttons still held.
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            m_swallowingClick = false;
        return true;
    }
    if (m_isSlideshowRunning && m_isSlideshowRunning()) {
        // Ctrl has no effect then: the click acts as a plain one (the list's
        // own Ctrl-click would deselect the selected row).
        if (!event->modifiers().testFlag(Qt::ControlModifier))
            return false;
        // The copy has the same positions and buttons, without Ctrl. It is delivered at once, and
        // the original is consumed.
        QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers() & ~Qt::ControlModifier,
                          event->pointingDevice());
        m_resending = true;
        QCoreApplication::sendEvent(m_view->viewport(), &plain);
        m_resending = false;
        return true;
    }
    if ((event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        || event->button() != Qt::LeftButton)
        return false;
    // The modifiers come from keyState when one is given, rather than from the event.
    const bool ctrl = (m_keyState ? m_keyState() : event->modifiers()).testFlag(Qt::ControlModifier);
    if (!ctrl)
        return false;
    // This is true when the press still holds a button, so the release that follows is swallowed
    // and ends the swallowing.
    m_swallowingClick = event->buttons() != Qt::NoButton;
    m_view->clearSelection();
    m_document->setSelectedRow(-1);
    return true;
}

bool GlyphListInput::selectEdgeRow(bool last)
{
    const QAbstractItemModel *model = m_view->model();
    // The method returns true even with no model or no rows, so the view's own Home and End
    // handling never runs.
    const int rows = model ? model->rowCount() : 0;
    if (rows == 0)
        return true;
    // The current column is kept. With no current index the column is -1, and the first column is
    // used instead.
    const int column = qMax(0, m_view->currentIndex().column());
    const QModelIndex index = model->index(last ? rows - 1 : 0, column);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return true;
}
