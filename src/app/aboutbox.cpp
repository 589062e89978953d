#include "app/aboutbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>

namespace AboutBox {

std::unique_ptr<QMessageBox> create(QWidget *parent, const QString &title)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::RichText);
    box->setText(QStringLiteral("<p><b>Glyvora</b> %1</p><p>%2</p>")
                     .arg(QStringLiteral(GLYVORA_VERSION).toHtmlEscaped(),
                          QCoreApplication::translate(
                              "Glyvora", "Shows the glyphs and metrics of one face of an OpenType or TrueType font.")
                              .toHtmlEscaped()));
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull())
        box->setIconPixmap(icon.pixmap(64, 64));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

} // namespace AboutBox
