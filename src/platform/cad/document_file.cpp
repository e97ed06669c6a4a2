// The end of a drawing command: the drawing written to a new file and shown.
#include "platform/cad/document_file.h"

#include "platform/failures.h"
#include "platform/program_folder.h"
#include "platform/written_document.h"

namespace yxsd::cad {

// Ends a drawing command: picks the next free path, writes the active drawing there, records it as
// saved and shows it.
std::string saved_drawing_message(const std::string& path) { return written_document_message("图形", path); }

std::optional<std::string> finish_document(connection& program, desktop& shell) {
  application* app = program.acad_app;
  if (!app || !app->active_document() || !app->active_document()->unsaved()) return std::nullopt;
  document& drawing = *app->active_document();
  std::string path;
  try {
    path = next_document_path("Drawing", ".dxf");
  } catch (const file_error& failure) {
    throw automation_error(std::string("无法保存图形：") + failure.what());
  }
  write_dxf(drawing, path);
  // Reached only when write_dxf did not throw, so after a failed write the drawing still counts as
  // unsaved and the next call tries again.
  drawing.mark_saved();
  drawing.set_saved_path(path);
  show_written_document(shell, "图形", path);
  return path;
}

}  // namespace yxsd::cad
