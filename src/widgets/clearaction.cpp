/*
 * Adds a trailing clear action to a line edit, shown only while the text is non-empty; triggering
 * it empties the field, which also hides the action, and then calls the callback.
 */
#include "widgets/clearaction.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>

#include <utility>

QAction *addClearAction(QLineEdit *field, const QString &objectName, std::function<void()> cleared)
{
    QAction *clear =
        field->addAction(field->style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    clear->setObjectName(objectName);
    clear->setToolTip(QCoreApplication::translate("Glyvora", "Clear the search"));
    // Starts hidden even when the field already holds text, and stays so until the text next
    // changes.
    clear->setVisible(false);
    QObject::connect(field, &QLineEdit::textChanged, clear, [clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
    });
    QObject::connect(clear, &QAction::triggered, field, [field, cleared = std::move(cleared)] {
        field->clear();
        cleared();
    });
    return clear;
}
