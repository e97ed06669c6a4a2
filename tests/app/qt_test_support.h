#pragma once
// What the window tests share: the application object, waiting for events, typing.
#include <QString>
#include <functional>

class QWidget;

namespace yxsd::testing {

// The one application object of the test program (offscreen), with the program's fonts.
void ensure_application();

// Runs the event loop until the condition holds or the time is up; whether it holds.
bool wait_until(const std::function<bool()>& condition, int timeout_ms = 5000);

// Sends the characters one key event at a time to the widget, as typing does.
void type_text(QWidget& widget, const QString& text);
void press_key(QWidget& widget, int key);

}  // namespace yxsd::testing
