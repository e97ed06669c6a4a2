#pragma once
// The file-existence test shared by the start-up and the drawing commands.
#include <string>

namespace yxsd {

// False only when the path is empty or the system reports it as not found; any other
// outcome (a file, a folder, access denied, a component that is no folder) counts as present.
// Opens nothing and never throws.
bool file_exists(const std::string& path) noexcept;

}  // namespace yxsd
