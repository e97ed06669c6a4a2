#include "app/command_button.h"

#include <QKeyEvent>

#include "app/program_look.h"

namespace yxsd {

command_button::command_button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setFont(command_button_font());
}

// A held key presses the button once: every command opens a dialog or runs a long job, and
// neither should start again for each repeat of the key.
void command_button::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
  if (enter && others == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace yxsd
