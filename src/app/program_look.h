#pragma once
// Fonts, language and the icon of the program's windows.
#include <QFont>
#include <QIcon>

namespace yxsd {

// One style on every desktop (the windows are laid out for it), the application font (the
// system's dialog font: twelve-pixel text, in which the captions were measured) and
// substitutes for the Latin Windows fonts the windows ask for (the Song font comes from the
// machine's font aliases); Qt's own dialog texts and formats in Chinese (China).
void use_program_look();

QFont command_button_font();  // "宋体" 9 point
QFont tahoma_font(double points);
QFont verdana_font(double points);

// The 32 x 32 icon of the main window.
QIcon program_icon();

}  // namespace yxsd
