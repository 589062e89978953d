#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The About box: the program's name, version and what it does.
namespace AboutBox {

// The box, not yet shown; title is the menu item's text.
std::unique_ptr<QMessageBox> create(QWidget *parent, const QString &title);

} // namespace AboutBox
