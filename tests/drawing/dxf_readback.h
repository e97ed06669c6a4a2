#pragma once
// A written drawing read back with ezdxf (read_dxf.py --json) into a JSON tree, and the
// round trip: every layer, style, block, entity, text, colour, line weight and clip of the
// in-memory drawing against what the file holds.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace yxsd::testing {

// Members are read with at(): one the reader did not write throws json::out_of_range, which
// fails the test that reads it.
using json = nlohmann::json;

// The reader's output as a tree; null when it is no JSON (a NaN, which Python writes, included).
json parse_dump(const std::string& output);

struct dxf_readback {
  int exit_code = -1;  // of read_dxf.py: 0 read and audited clean
  std::string output;  // its output, for failure messages
  json dump;           // null when the output was no JSON
};

// Reads the file with read_dxf.py --json through `python`.
dxf_readback read_back(const std::string& python, const std::string& path);

// Where the file differs from the drawing, one line per difference; empty when it reads back
// as drawn (numbers within 1e-9 relative, angles in degrees in the file).
std::vector<std::string> round_trip_differences(const cad::document& drawing, const json& dump);

// Asserts that the drawing a command wrote to `path` and opened reads back as the document
// that was written there.
void expect_read_back_as_drawn(const std::string& python, const std::string& path);

// The dumped entities of a space with this layer and, unless empty, this DXF type.
std::vector<const json*> dumped_on(const json& space, const std::string& layer, const std::string& type = "");
// The dumped texts with this string.
std::vector<const json*> dumped_texts(const json& space, const std::string& content);

}  // namespace yxsd::testing
