#pragma once
// The CAD program as the drawing commands drive it: an application that lives for the whole
// process, its documents, text styles, layers, model space and blocks with their entities,
// selection sets, regeneration and the command line. Everything is kept in memory; when a
// drawing command ends, finish_document (document_file.h) writes the active document as DXF.
//
// Names follow the automation objects (AddLine -> add_line, SendCommand -> send_command).
// Symbol names (styles, layers, blocks, selection sets) are not case-sensitive, as in CAD.
// Every failure of an operation throws automation_error; an operation that an older program
// lacks throws missing_member_error. Texts are UTF-8. The program is reached only through a
// connection; tests reach what no command does through test_access.h.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace yxsd::cad {

struct point {
  double x = 0;  // drawing units
  double y = 0;
  double z = 0;
};

// Colour numbers: 0 by block, 1..255 the CAD colours, 256 by layer.
inline constexpr int color_by_block = 0;
inline constexpr int color_by_layer = 256;

// Line weights in hundredths of a millimetre, or one of these.
inline constexpr int line_weight_by_layer = -1;
inline constexpr int line_weight_by_block = -2;
inline constexpr int line_weight_default = -3;

// Codes of VerticalAlignment and HorizontalAlignment.
enum class vertical_alignment { baseline = 0, bottom = 1, middle = 2, top = 3 };
enum class horizontal_alignment { left = 0, center = 1, right = 2 };

// Modes of selection_set::select.
inline constexpr int select_all = 5;

class document;
class block;

enum class entity_kind { line, polyline, circle, point, text, block_reference };

// What every entity has: its layer, colour and line weight.
class entity {
 public:
  virtual ~entity() = default;
  virtual entity_kind kind() const = 0;

  const std::string& layer() const { return layer_; }
  int color() const { return color_; }
  void set_color(int color_number);  // Color
  int line_weight() const { return line_weight_; }
  void set_line_weight(int weight);  // LineWeight
  bool erased() const { return erased_; }

  // A copy for another block (CopyObjects); not yet owned by any.
  virtual std::unique_ptr<entity> copy() const = 0;

 protected:
  explicit entity(document& owner_document);
  entity(const entity&) = default;
  document& owner() const { return *document_; }
  void require(const char* member) const;
  void changed() const;

 private:
  friend class block;
  friend class document;
  document* document_;
  std::string layer_;
  int color_ = color_by_layer;
  int line_weight_ = line_weight_by_layer;
  bool erased_ = false;
};

class line : public entity {
 public:
  line(document& owner_document, point start, point end);
  entity_kind kind() const override { return entity_kind::line; }
  std::unique_ptr<entity> copy() const override;
  point start() const { return start_; }
  point end() const { return end_; }

 private:
  point start_, end_;
};

struct polyline_vertex {
  double x = 0;            // drawing units
  double y = 0;
  double start_width = 0;  // drawing units, of the segment that starts here
  double end_width = 0;
};

// A light-weight polyline: an open chain of 2D vertices with per-segment widths.
class polyline : public entity {
 public:
  polyline(document& owner_document, const std::vector<double>& flat_xy);
  entity_kind kind() const override { return entity_kind::polyline; }
  std::unique_ptr<entity> copy() const override;
  const std::vector<polyline_vertex>& vertices() const { return vertices_; }
  // SetWidth: segment counts from 0 (from vertex segment to vertex segment + 1).
  void set_width(int segment, double start_width, double end_width);

 private:
  std::vector<polyline_vertex> vertices_;
};

class circle : public entity {
 public:
  circle(document& owner_document, point center, double radius);
  entity_kind kind() const override { return entity_kind::circle; }
  std::unique_ptr<entity> copy() const override;
  point center() const { return center_; }
  double radius() const { return radius_; }

 private:
  point center_;
  double radius_;  // drawing units
};

class point_entity : public entity {
 public:
  point_entity(document& owner_document, point position);
  entity_kind kind() const override { return entity_kind::point; }
  std::unique_ptr<entity> copy() const override;
  point position() const { return position_; }

 private:
  point position_;
};

class text : public entity {
 public:
  text(document& owner_document, std::string content, point insertion, double height);
  entity_kind kind() const override { return entity_kind::text; }
  std::unique_ptr<entity> copy() const override;

  const std::string& content() const { return content_; }  // UTF-8
  point insertion_point() const { return insertion_; }
  double height() const { return height_; }
  double scale_factor() const { return scale_factor_; }
  const std::string& style_name() const { return style_name_; }  // as the style table spells it
  double rotation() const { return rotation_; }                    // radians
  vertical_alignment vertical() const { return vertical_; }
  horizontal_alignment horizontal() const { return horizontal_; }
  point alignment_point() const { return alignment_point_; }

  void set_scale_factor(double width_factor);         // ScaleFactor
  void set_style_name(const std::string& style);      // StyleName: an existing style
  void set_rotation(double radians);                  // Rotation
  void set_vertical_alignment(int code);              // VerticalAlignment 0..3
  void set_horizontal_alignment(int code);            // HorizontalAlignment 0..2
  void set_text_alignment_point(point anchor);        // TextAlignmentPoint

 private:
  std::string content_;
  point insertion_;
  double height_;              // drawing units
  double scale_factor_ = 1;
  std::string style_name_;
  double rotation_ = 0;        // radians
  vertical_alignment vertical_ = vertical_alignment::baseline;
  horizontal_alignment horizontal_ = horizontal_alignment::left;
  point alignment_point_;
};

// A rectangular clip in the drawing's coordinates (as given to xclip), corners sorted.
struct clip_rectangle {
  point lower_left;
  point upper_right;
};

class block_reference : public entity {
 public:
  block_reference(document& owner_document, point insertion, std::string block_name, double x_scale,
                  double y_scale, double z_scale, double rotation);
  entity_kind kind() const override { return entity_kind::block_reference; }
  std::unique_ptr<entity> copy() const override;

  point insertion_point() const { return insertion_; }
  const std::string& block_name() const { return block_name_; }  // as the block table spells it
  double x_scale() const { return x_scale_; }
  double y_scale() const { return y_scale_; }
  double z_scale() const { return z_scale_; }
  double rotation() const { return rotation_; }  // radians
  const std::optional<clip_rectangle>& clip() const { return clip_; }
  void set_clip(const clip_rectangle& rectangle);

 private:
  point insertion_;
  std::string block_name_;
  double x_scale_, y_scale_, z_scale_;
  double rotation_;  // radians
  std::optional<clip_rectangle> clip_;
};

// Model space and every block: a named list of entities with a base point.
// A block made from a drawing file is an external reference to that file and holds nothing.
class block {
 public:
  block(document& owner_document, std::string name, point origin);
  const std::string& name() const { return name_; }
  point origin() const { return origin_; }
  bool is_model_space() const;
  bool is_external_reference() const { return !xref_path_.empty(); }
  const std::string& xref_path() const { return xref_path_; }

  line& add_line(point start, point end);                                       // AddLine
  polyline& add_lightweight_polyline(const std::vector<double>& flat_xy);       // AddLightWeightPolyline
  circle& add_circle(point center, double radius);                              // AddCircle
  point_entity& add_point(point position);                                      // AddPoint
  text& add_text(const std::string& content, point insertion, double height);   // AddText
  // InsertBlock: name_or_path is a block name, or a drawing file (a path ending in ".dwg"),
  // which becomes an external reference named after the file (a missing file throws).
  block_reference& insert_block(point insertion, const std::string& name_or_path, double x_scale,
                                double y_scale, double z_scale, double rotation);

  // The entities in drawing order, erased ones left out.
  std::vector<entity*> entities() const;
  // The entities of one kind in drawing order, for inspection.
  template <class T>
  std::vector<T*> entities_of() const {
    std::vector<T*> found;
    for (entity* e : entities())
      if (T* t = dynamic_cast<T*>(e)) found.push_back(t);
    return found;
  }

 private:
  friend class document;
  template <class T>
  T& append(std::unique_ptr<T> e);
  void adopt(std::unique_ptr<entity> e);

  document* document_;
  std::string name_;
  point origin_;
  std::string xref_path_;
  std::vector<std::unique_ptr<entity>> entities_;
};

class text_style {
 public:
  explicit text_style(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::string& font_file() const { return font_file_; }
  const std::string& big_font_file() const { return big_font_file_; }
  void set_font_file(const std::string& file) { font_file_ = file; }          // fontFile
  void set_big_font_file(const std::string& file) { big_font_file_ = file; }  // BigFontFile

 private:
  std::string name_;
  std::string font_file_ = "txt";
  std::string big_font_file_;
};

class layer {
 public:
  explicit layer(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  int color() const { return color_; }
  void set_color(int color_number);
  int line_weight() const { return line_weight_; }

 private:
  std::string name_;
  int color_ = 7;
  int line_weight_ = line_weight_default;
};

class selection_set {
 public:
  explicit selection_set(document& owner_document, std::string name)
      : document_(&owner_document), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // Select: only mode 5 (every entity of model space) is known without a user to pick.
  void select(int mode);
  // The selected entities that are still in the drawing.
  std::vector<entity*> items() const;

 private:
  document* document_;
  std::string name_;
  std::vector<entity*> items_;
};

// What the last zoom showed.
struct view {
  bool extents = true;  // "zoom e", or never zoomed
  point lower_left;     // the window of "zoom w"
  point upper_right;
};

class application;

class document {
 public:
  document(application& owner_application, std::string name, std::string template_path);
  document(const document&) = delete;
  document& operator=(const document&) = delete;
  ~document();

  const std::string& name() const { return name_; }
  const std::string& template_path() const { return template_path_; }
  void activate();  // Activate

  block& model_space();  // ModelSpace
  const block& model_space() const;

  text_style& add_text_style(const std::string& name);  // TextStyles.Add
  text_style* find_text_style(const std::string& name);
  const std::vector<std::unique_ptr<text_style>>& text_styles() const { return styles_; }

  layer& add_layer(const std::string& name);  // Layers.Add
  layer* find_layer(const std::string& name);
  const std::vector<std::unique_ptr<layer>>& layers() const { return layers_; }
  layer& active_layer() const { return *active_layer_; }
  void set_active_layer(layer& current);  // ActiveLayer

  block& add_block(point origin, const std::string& name);  // Blocks.Add
  block* find_block(const std::string& name);
  const block* find_block(const std::string& name) const;
  // Every block except model space, in the order made.
  const std::vector<std::unique_ptr<block>>& blocks() const { return blocks_; }
  // CopyObjects: copies of the entities into owner_block, in the order given.
  std::vector<entity*> copy_objects(const std::vector<entity*>& objects, block& owner_block);

  selection_set& add_selection_set(const std::string& name);  // SelectionSets.Add
  selection_set* find_selection_set(const std::string& name);

  void regen(int which_viewports);  // Regen: 0 the active viewport, 1 all
  int regen_count() const { return regen_count_; }

  // SendCommand: tokens ended by carriage returns or blanks, as typed. The commands known:
  // "zoom w" with two corners, "zoom e", "erase all", "xclip" of the last entity with a
  // rectangle, "xclipframe" 0 or 1. Corners are "x,y" in plain decimal notation.
  void send_command(const std::string& command_text);
  const std::vector<std::string>& sent_commands() const { return sent_commands_; }
  const cad::view& current_view() const { return view_; }
  int xclipframe() const { return xclipframe_; }

  // Changes since the document was last written (a new document counts as changed).
  bool unsaved() const { return revision_ != saved_revision_; }
  void mark_saved() { saved_revision_ = revision_; }
  // The file the document was last written to; empty before.
  const std::string& saved_path() const { return saved_path_; }
  void set_saved_path(const std::string& path) { saved_path_ = path; }

 private:
  friend class entity;
  friend class block;
  friend class selection_set;
  friend class command_line;
  void require(const char* member) const;
  void touch() { ++revision_; }
  entity* last_entity() const;
  void erase_all();
  block& external_reference_block(const std::string& path);
  bool block_uses(const block& user, const std::string& name) const;

  application* application_;
  std::string name_;
  std::string template_path_;
  std::unique_ptr<block> model_space_;
  std::vector<std::unique_ptr<text_style>> styles_;
  std::vector<std::unique_ptr<layer>> layers_;
  layer* active_layer_ = nullptr;
  std::vector<std::unique_ptr<block>> blocks_;
  std::vector<std::unique_ptr<selection_set>> selection_sets_;
  // Erased entities stay alive here, so that a selection set never points into freed memory.
  std::vector<std::unique_ptr<entity>> erased_;
  int regen_count_ = 0;
  std::vector<std::string> sent_commands_;
  cad::view view_;
  int xclipframe_ = 1;
  long revision_ = 0;
  long saved_revision_ = -1;
  std::string saved_path_;
};

// The running CAD program: at most one per process, made by connection::start.
class application {
 public:
  application(const application&) = delete;
  application& operator=(const application&) = delete;
  ~application();

  bool visible() const { return visible_; }
  void set_visible(bool shown);                // Visible
  std::string caption() const;                 // Caption: for window activation
  const std::string& full_name() const;        // FullName: path of the executable

  document& add_document(const std::string& template_path);  // Documents.Add: made active
  document* active_document() const { return active_; }       // ActiveDocument; none at start
  const std::vector<std::unique_ptr<document>>& documents() const { return documents_; }

 private:
  friend class document;
  friend struct connection;
  friend struct test_access;
  application();
  // Throws missing_member_error when this program lacks the member (test_access::remove_member).
  void require(const char* member) const;

  bool visible_ = false;
  std::vector<std::unique_ptr<document>> documents_;
  document* active_ = nullptr;
  std::set<std::string> missing_;
};

// A drawing command's connection to the CAD program. The program lives for the whole process:
// the first command that finds none running starts it, later ones attach to it.
struct connection {
  // GetObject: holds the running program and returns it; nothing when none runs.
  application* attach();
  // CreateObject: starts the program when none runs, holds it and returns it; throws
  // automation_error when it cannot start.
  application& start();

  application* acad_app = nullptr;  // the program held, nothing before attach or start
  document* acad_doc = nullptr;     // the drawing being made
};

}  // namespace yxsd::cad
