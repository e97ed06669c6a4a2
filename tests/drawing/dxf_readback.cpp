/*
 * Runs the Python reader on a written drawing, parses what it prints, and walks the in-memory
 * drawing and the parsed dump side by side. Mismatches are gathered as lines of text in one
 * comparison object instead of stopping at the first, so a failure shows how far the two differ.
 * Tables, blocks and entities are matched by position, which makes their order part of the check.
 * The closing assertion joins the steps: it finds the open document by its saved path, reads the
 * file back, and prints the first differences.
 */
#include "dxf_readback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <sstream>

#include "support/python_with.h"

namespace yxsd::testing {
namespace {

// Collects the differences of one drawing against its dump.
class comparison {
 public:
  std::vector<std::string> found;

  // The tolerance is relative but does not shrink below 1e-9: around 0 a difference of 1e-10
  // passes, and at 21000 up to 0.000021 does. A value that is no number is noted and not read,
  // since get<double>() would throw on it.
  void number(const std::string& where, double drawn, const json& read) {
    if (!read.is_number()) return note(where, "is no number in the file");
    const double value = read.get<double>();
    const double scale = std::max({1.0, std::abs(drawn), std::abs(value)});
    if (std::abs(drawn - value) > 1e-9 * scale) note(where, show(drawn) + " drawn, " + show(value) + " read");
  }
  // Compared without tolerance, but as doubles, so that 7 and 7.0 in the dump both match a drawn
  // 7.
  void integer(const std::string& where, long drawn, const json& read) {
    if (!read.is_number() || read.get<double>() != static_cast<double>(drawn))
      note(where, std::to_string(drawn) + " drawn, " + describe(read) + " read");
  }
  // The type is tested first because get<std::string>() throws on anything else; a null thus
  // becomes a noted difference and the comparison goes on.
  void text(const std::string& where, const std::string& drawn, const json& read) {
    if (!read.is_string() || read.get<std::string>() != drawn)
      note(where, "\"" + drawn + "\" drawn, " + describe(read) + " read");
  }
  // The size must be checked before indexing: reading past the end of a const JSON array is
  // undefined.
  void coordinates(const std::string& where, cad::point drawn, const json& read) {
    if (read.size() != 3) return note(where, "has no three coordinates in the file");
    number(where + ".x", drawn.x, read[0]);
    number(where + ".y", drawn.y, read[1]);
    number(where + ".z", drawn.z, read[2]);
  }
  void count(const std::string& where, std::size_t drawn, std::size_t read) {
    if (drawn != read) note(where, std::to_string(drawn) + " drawn, " + std::to_string(read) + " read");
  }
  void note(const std::string& where, const std::string& what) { found.push_back(where + ": " + what); }

 private:
  // 17 significant digits tell any two different doubles apart, so a reported pair does not look
  // equal in the message.
  static std::string show(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
  }
  static std::string describe(const json& v) {
    if (v.is_number()) return show(v.get<double>());
    if (v.is_null()) return "nothing";
    return v.dump();
  }
};

// The drawing holds rotations in radians and the dump in degrees: a drawn pi/2 is compared as 90.
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

const char* dxf_type(cad::entity_kind kind) {
  switch (kind) {
    case cad::entity_kind::line:
      return "LINE";
    case cad::entity_kind::polyline:
      return "LWPOLYLINE";
    case cad::entity_kind::circle:
      return "CIRCLE";
    case cad::entity_kind::point:
      return "POINT";
    case cad::entity_kind::text:
      return "TEXT";
    case cad::entity_kind::block_reference:
      return "INSERT";
  }
  return "?";
}

// The entity and its dump must be of the same type, which compare_space checks beforehand.
// Otherwise at() would throw on a member that the dumped type does not have. The casts rely on
// kind() naming the concrete class.
void compare_geometry(comparison& c, const std::string& at, const cad::entity& e, const json& d) {
  switch (e.kind()) {
    case cad::entity_kind::line: {
      auto& l = static_cast<const cad::line&>(e);
      c.coordinates(at + ".start", l.start(), d.at("start"));
      c.coordinates(at + ".end", l.end(), d.at("end"));
      break;
    }
    case cad::entity_kind::polyline: {
      auto& p = static_cast<const cad::polyline&>(e);
      // The drawn side is not asked: a polyline is expected to be open in the file, and an outline
      // closes by repeating its first vertex.
      if (d.at("closed") != false) c.note(at, "is closed in the file");
      const json& v = d.at("vertices");
      c.count(at + " vertices", p.vertices().size(), v.size());
      // Stops at the shorter list. The difference in length has been noted already, and indexing
      // beyond either end would be undefined.
      for (std::size_t k = 0; k < std::min(p.vertices().size(), v.size()); ++k) {
        const std::string vk = at + ".vertex[" + std::to_string(k) + "]";
        const cad::polyline_vertex& pv = p.vertices()[k];
        // A dumped vertex is a row of x, y, start width and end width.
        c.number(vk + ".x", pv.x, v[k][0]);
        c.number(vk + ".y", pv.y, v[k][1]);
        c.number(vk + ".start_width", pv.start_width, v[k][2]);
        c.number(vk + ".end_width", pv.end_width, v[k][3]);
      }
      break;
    }
    case cad::entity_kind::circle: {
      auto& ci = static_cast<const cad::circle&>(e);
      c.coordinates(at + ".center", ci.center(), d.at("center"));
      c.number(at + ".radius", ci.radius(), d.at("radius"));
      break;
    }
    case cad::entity_kind::point:
      c.coordinates(at + ".location", static_cast<const cad::point_entity&>(e).position(), d.at("location"));
      break;
    case cad::entity_kind::text: {
      auto& t = static_cast<const cad::text&>(e);
      // The content goes into the label, so a message names the text and not just its index.
      const std::string tt = at + " \"" + t.content() + "\"";
      c.text(tt, t.content(), d.at("text"));
      c.coordinates(tt + ".insert", t.insertion_point(), d.at("insert"));
      c.number(tt + ".height", t.height(), d.at("height"));
      c.number(tt + ".width", t.scale_factor(), d.at("width"));
      c.text(tt + ".style", t.style_name(), d.at("style"));
      c.number(tt + ".rotation", degrees(t.rotation()), d.at("rotation"));
      c.integer(tt + ".halign", static_cast<int>(t.horizontal()), d.at("halign"));
      c.integer(tt + ".valign", static_cast<int>(t.vertical()), d.at("valign"));
      // The alignment point counts only for a text not aligned left on the base line.
      if (t.horizontal() != cad::horizontal_alignment::left || t.vertical() != cad::vertical_alignment::baseline)
        c.coordinates(tt + ".align_point", t.alignment_point(), d.at("align_point"));
      break;
    }
    case cad::entity_kind::block_reference: {
      auto& r = static_cast<const cad::block_reference&>(e);
      c.text(at + ".name", r.block_name(), d.at("name"));
      c.coordinates(at + ".insert", r.insertion_point(), d.at("insert"));
      c.number(at + ".xscale", r.x_scale(), d.at("xscale"));
      c.number(at + ".yscale", r.y_scale(), d.at("yscale"));
      c.number(at + ".zscale", r.z_scale(), d.at("zscale"));
      c.number(at + ".rotation", degrees(r.rotation()), d.at("rotation"));
      const json& clip = d.at("clip");
      // Without a drawn clip the file must hold null. With one it must hold two corners; null has
      // size 0 and so falls into the second branch, before the corners are indexed.
      if (!r.clip()) {
        if (!clip.is_null()) c.note(at, "has a clip in the file");
      } else if (clip.size() != 2) {
        c.note(at, "has no clip rectangle in the file");
      } else {
        c.number(at + ".clip.x0", r.clip()->lower_left.x, clip[0][0]);
        c.number(at + ".clip.y0", r.clip()->lower_left.y, clip[0][1]);
        c.number(at + ".clip.x1", r.clip()->upper_right.x, clip[1][0]);
        c.number(at + ".clip.y1", r.clip()->upper_right.y, clip[1][1]);
      }
      break;
    }
  }
}

// Entities are paired by index. One missing at the end adds a single difference, the count, while
// one missing in the middle shifts all that follow and can report many.
void compare_space(comparison& c, const std::string& name, const cad::block& space, const json& dumped) {
  const std::vector<cad::entity*> drawn = space.entities();
  c.count(name + " entities", drawn.size(), dumped.size());
  for (std::size_t k = 0; k < std::min(drawn.size(), dumped.size()); ++k) {
    const cad::entity& e = *drawn[k];
    const json& d = dumped[k];
    const std::string at = name + "[" + std::to_string(k) + "] " + dxf_type(e.kind());
    c.text(at + ".type", dxf_type(e.kind()), d.at("type"));
    // After a type mismatch the other members are not comparable, so one line is noted for this
    // pair and the walk goes on.
    if (d.at("type") != dxf_type(e.kind())) continue;
    c.text(at + ".layer", e.layer(), d.at("layer"));
    c.integer(at + ".color", e.color(), d.at("color"));
    c.integer(at + ".lineweight", e.line_weight(), d.at("lineweight"));
    compare_geometry(c, at, e, d);
  }
}

// The table entries of a dump, without those ezdxf makes on reading a file that lacks them
// (layers "0" and "Defpoints", style "Standard") when the drawing has no such entry.
template <class Entry>
std::vector<const json*> read_entries(const json& table, const std::vector<std::unique_ptr<Entry>>& drawn,
                                      std::initializer_list<const char*> made_by_reader) {
  std::vector<const json*> kept;
  for (const json& e : table) {
    // An entry starts as made by the reader if its name is in the list, and a drawn entry of the
    // same name turns that back to false. So "0" is kept when the drawing has a layer "0" and
    // dropped when it has none.
    bool made = false;
    for (const char* name : made_by_reader) made = made || e.at("name") == name;
    for (const auto& d : drawn) made = made && e.at("name") != d->name();
    if (!made) kept.push_back(&e);
  }
  return kept;
}

}  // namespace

json parse_dump(const std::string& output) {
  try {
    return json::parse(output);
  } catch (const json::parse_error&) {
    // nullptr becomes a JSON null, which callers can test with is_null().
    return nullptr;
  }
}

// Asserts nothing itself: the exit code and the parsed tree are independent, so a caller checks
// both and can still print the raw output.
dxf_readback read_back(const std::string& python, const std::string& path) {
  dxf_readback r;
  const command_result run = run_reader(python, file_reader::dxf_json, path);
  r.exit_code = run.exit_code;
  r.output = run.output;
  r.dump = parse_dump(run.output);
  return r;
}

// Needs a dump that is not null, since at() throws on null. The result starts with the header,
// then layers, styles, blocks and model space.
std::vector<std::string> round_trip_differences(const cad::document& drawing, const json& dump) {
  comparison c;
  c.integer("$XCLIPFRAME", drawing.xclipframe(), dump.at("header").at("xclipframe"));
  c.text("$CLAYER", drawing.active_layer().name(), dump.at("header").at("clayer"));
  const std::vector<const json*> layers = read_entries(dump.at("layers"), drawing.layers(), {"0", "Defpoints"});
  c.count("layers", drawing.layers().size(), layers.size());
  for (std::size_t k = 0; k < std::min(drawing.layers().size(), layers.size()); ++k) {
    const cad::layer& l = *drawing.layers()[k];
    const std::string at = "layer \"" + l.name() + "\"";
    c.text(at + ".name", l.name(), layers[k]->at("name"));
    c.integer(at + ".color", l.color(), layers[k]->at("color"));
    c.integer(at + ".lineweight", l.line_weight(), layers[k]->at("lineweight"));
  }
  const std::vector<const json*> styles = read_entries(dump.at("styles"), drawing.text_styles(), {"Standard"});
  c.count("styles", drawing.text_styles().size(), styles.size());
  for (std::size_t k = 0; k < std::min(drawing.text_styles().size(), styles.size()); ++k) {
    const cad::text_style& s = *drawing.text_styles()[k];
    const std::string at = "style \"" + s.name() + "\"";
    c.text(at + ".name", s.name(), styles[k]->at("name"));
    c.text(at + ".font", s.font_file(), styles[k]->at("font"));
    c.text(at + ".bigfont", s.big_font_file(), styles[k]->at("bigfont"));
  }
  const json& blocks = dump.at("blocks");
  c.count("blocks", drawing.blocks().size(), blocks.size());
  for (std::size_t k = 0; k < std::min(drawing.blocks().size(), blocks.size()); ++k) {
    const cad::block& b = *drawing.blocks()[k];
    const std::string at = "block \"" + b.name() + "\"";
    c.text(at + ".name", b.name(), blocks[k].at("name"));
    c.coordinates(at + ".base", b.origin(), blocks[k].at("base"));
    c.text(at + ".xref_path", b.xref_path(), blocks[k].at("xref_path"));
    // In DXF the value 4 in a block's flags marks an external reference. The comparison is for
    // exactly 4 or 0, so any further flag in the file counts as a difference.
    c.integer(at + ".flags", b.is_external_reference() ? 4 : 0, blocks[k].at("flags"));
    compare_space(c, at, b, blocks[k].at("entities"));
  }
  compare_space(c, "model space", drawing.model_space(), dump.at("modelspace"));
  return c.found;
}

// The results point into the given space and keep its order; erasing or adding entities there
// makes them invalid.
std::vector<const json*> dumped_on(const json& space, const std::string& layer, const std::string& type) {
  std::vector<const json*> found;
  for (const json& e : space)
    if (e.at("layer") == layer && (type.empty() || e.at("type") == type)) found.push_back(&e);
  return found;
}

std::vector<const json*> dumped_texts(const json& space, const std::string& content) {
  std::vector<const json*> found;
  for (const json& e : space)
    if (e.at("type") == "TEXT" && e.at("text") == content) found.push_back(&e);
  return found;
}

}  // namespace yxsd::testing

namespace yxsd::testing {

void expect_read_back_as_drawn(const std::string& python, const std::string& path) {
  const cad::document* drawn = nullptr;
  // The loop does not stop at a match, so of several documents saved to this path the last one is
  // compared.
  for (const auto& d : cad::connection().attach()->documents())
    if (d->saved_path() == path) drawn = d.get();
  ASSERT_NE(drawn, nullptr) << path;
  const dxf_readback r = read_back(python, path);
  ASSERT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
  ASSERT_FALSE(r.dump.is_null()) << r.output.substr(0, 2000);
  // Two empty drawings would compare as equal; this makes sure there was something to compare.
  EXPECT_GT(r.dump.at("modelspace").size(), 10u);
  const std::vector<std::string> differences = round_trip_differences(*drawn, r.dump);
  std::string first;
  // At most 20 lines are printed, while the message still gives the full number of differences.
  for (std::size_t k = 0; k < std::min<std::size_t>(20, differences.size()); ++k) first += differences[k] + "\n";
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:\n" << first;
}

}  // namespace yxsd::testing
