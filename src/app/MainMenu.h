#pragma once

class QMenuBar;
class QWidget;

namespace quillory {

class App;

// The menu bar: the application menu (About, Quit), "File" and "Edit". Its File and About
// items call the app; its Edit items go to the text control that has the focus, but for
// Paste E-mail, which reads a letter from the clipboard for the decisions window.
QMenuBar *buildMainMenu(App &app, QWidget *parent);

// Sends an edit command ("undo", "cut", "copy", "paste", "selectAll") to the focused text
// control; false when the focus is on none that understands it.
bool sendEditCommand(const char *command);

} // namespace quillory
