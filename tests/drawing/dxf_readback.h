#pragma once
// A written drawing read back with ezdxf (read_dxf.py --json) into a small JSON tree, and the
// round trip: every layer, style, block, entity, text, colour, line weight and clip of the
// in-memory drawing against what the file holds.
#include <map>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace yxsd::testing {

struct json {
  enum class kind { null, boolean, number, string, array, object };
  kind type = kind::null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<json> items;
  std::vector<std::pair<std::string, json>> members;

  bool is_null() const { return type == kind::null; }
  // A missing member or index reads as null, so that a check fails instead of throwing.
  const json& operator[](const std::string& member) const;
  const json& operator[](std::size_t index) const;
  std::size_t size() const { return items.size(); }
};

// Throws std::runtime_error on malformed input.
json parse_json(const std::string& source);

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
