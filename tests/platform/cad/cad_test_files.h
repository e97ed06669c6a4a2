#pragma once
// Helpers of the CAD tests: the group codes of a written file, and the file as python3-ezdxf
// reads it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace yxsd::cad::testing {

// The shared fresh folder per test.
using yxsd::testing::temp_folder;

using group = std::pair<int, std::string>;

// Every (group code, value) pair of a DXF file.
std::vector<group> read_groups(const std::string& path);

// The groups of the first object whose type is `type` after `skip` earlier ones of that type,
// up to the next group 0.
std::vector<group> object_groups(const std::vector<group>& groups, const std::string& type, int skip = 0);

// The values of one code within some groups.
std::vector<std::string> values(const std::vector<group>& groups, int code);

// The lines read_dxf.py prints for the file, or nothing when python3 or ezdxf is missing.
std::optional<std::vector<std::string>> read_with_ezdxf(const std::string& path);

}  // namespace yxsd::cad::testing
