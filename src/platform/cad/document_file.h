#pragma once
// Making what was drawn visible: the active document written as a DXF file (release 2000)
// and opened with the user's default program.
#include <optional>
#include <string>

#include "platform/cad/cad.h"
#include "platform/desktop.h"

namespace yxsd::cad {

// Writes the document as DXF release 2000 (AC1015) to path; any failure throws
// automation_error and leaves no partial file.
void write_dxf(const document& drawing, const std::string& path);

// The end of every drawing command, also when it failed part way: when the active document
// of the program the connection holds has unsaved changes, writes it to the next free
// "DrawingN.dxf" of the documents folder and opens it with the default program; when nothing
// can open it, shows "图形已保存为 <path>，没有可以打开它的程序。".
// Returns the file written, or nothing when there was nothing new to write.
// A failure of the writer throws automation_error.
std::optional<std::string> finish_document(connection& program, desktop& shell);

// The message shown when no program opens the written drawing.
std::string saved_drawing_message(const std::string& path);

}  // namespace yxsd::cad
