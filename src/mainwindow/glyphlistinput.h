#pragma once

#include <QObject>

#include <functional>

class FontDocument;
class QMouseEvent;
class QTableView;

// What the glyph list does with the mouse and keys beyond a plain list:
// - a Ctrl-click leaves no row selected (the glyph view then shows none),
//   except while a slideshow runs, when Ctrl changes nothing;
// - Home and End select the first and the last row (Page Up and Page Down
//   keep the view's own paging, which stops at those rows).
// The modifier keys are read when the click arrives, through keyState, so
// tests can hold keys.
class GlyphListInput : public QObject
{
    Q_OBJECT
public:
    using KeyState = std::function<Qt::KeyboardModifiers()>;

    GlyphListInput(QTableView *view, FontDocument *document, KeyState keyState,
                   std::function<bool()> isSlideshowRunning);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mouseEvent(QMouseEvent *event);
    bool selectEdgeRow(bool last);

    QTableView *m_view;
    // Kept apart: the filter still sees events while the list is being
    // destroyed, when asking m_view for its viewport is no longer valid.
    QObject *m_viewport;
    FontDocument *m_document;
    KeyState m_keyState;
    std::function<bool()> m_isSlideshowRunning;
    // After a Ctrl-press that cleared the selection, the rest of that click
    // (moves, release, a double click) must not select or toggle anything.
    bool m_swallowingClick = false;
    bool m_resending = false;
};
