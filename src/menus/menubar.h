#pragma once

class ActionRegistry;

namespace MenuBar {

// Makes the menu bar's menus and items in the registry, in their order and
// with their texts in the interface language; called once the translators
// are installed. Nothing is connected here: the application connects its
// own items (Quit, About), the main window the rest.
void build(ActionRegistry &registry);

} // namespace MenuBar
