#include "widgets/supertextarea.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

#include <algorithm>

SuperTextArea::SuperTextArea(QWidget *parent)
    : QTextEdit(parent)
{
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(kTabInterval);
    document()->setDefaultTextOption(option);
    document()->setUndoRedoEnabled(false);
    applyParagraphSettings();
    document()->setUndoRedoEnabled(true);
    document()->setModified(false);
}

void SuperTextArea::setAreaText(const QString &text)
{
    // The settings are no step the user could undo: a fresh text starts with
    // an empty undo history, as setPlainText alone would leave it.
    document()->setUndoRedoEnabled(false);
    setPlainText(text);
    applyParagraphSettings();
    document()->setUndoRedoEnabled(true);
    // Merging the formats counts as an edit for the document.
    document()->setModified(false);
}

QString SuperTextArea::allText() const
{
    return toPlainText();
}

void SuperTextArea::setAllText(const QString &text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    setTextCursor(cursor);
}

QString SuperTextArea::selectedText() const
{
    // QTextCursor marks paragraph ends in a selection with U+2029.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void SuperTextArea::setSelectedText(const QString &text)
{
    QTextCursor cursor = textCursor();
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text);
    setTextCursor(cursor);
}

void SuperTextArea::setLineSpacing(double points)
{
    m_lineSpacing = std::max(points, 1.0);
    applyParagraphSettings();
}

void SuperTextArea::applyParagraphSettings()
{
    QTextFrame *root = document()->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    frame.setLeftMargin(kInsetHorizontal);
    frame.setRightMargin(kInsetHorizontal);
    frame.setTopMargin(kInsetVertical);
    frame.setBottomMargin(kInsetVertical);
    root->setFrameFormat(frame);

    // Only the block format is merged: the characters keep their font and
    // colour, and so does what is typed next.
    QTextBlockFormat block;
    block.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(block);
}
