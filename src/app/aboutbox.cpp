/*
 * Builds the About dialog as a message box that is not yet shown, holding the program's name, its
 * build version, a translated one-line description and the 64-pixel program icon. The caller owns
 * the box and shows it.
 */
#include "app/aboutbox.h"

#include "widgets/pictures.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace AboutBox {

std::unique_ptr<QMessageBox> create(QWidget *parent, const QString &title)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::RichText);
    // Both inserted texts are HTML-escaped because the box reads its text as rich text.
    box->setText(QStringLiteral("<p><b>Glyvora</b> %1</p><p>%2</p>")
                     .arg(QStringLiteral(GLYVORA_VERSION).toHtmlEscaped(),
                          QCoreApplication::translate(
                              "Glyvora", "Shows the glyphs and metrics of one face of an OpenType or TrueType font.")
                              .toHtmlEscaped()));
    box->setIconPixmap(Pictures::programIcon().pixmap(64, 64, QIcon::Normal));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

} // namespace AboutBox
