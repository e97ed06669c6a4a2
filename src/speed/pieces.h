#pragma once
// Cutting the route into plan pieces (small-radius curves, or chains of them joined by negligible
// tangents, and the stretches between) and grade pieces (steep grades, and runs of grades below
// the critical grade); the calculation range; the segment boundaries with the radius and grade
// that hold at each segment's low end.
#include <string>
#include <vector>

#include "settings/settings.h"
#include "speed/run_failures.h"
#include "speed/run_results.h"

namespace yxsd {

struct alignment_table;
struct profile_table;
struct route_geometry;

// R <= 1000 m with Check1 ticked, R < 1000 m otherwise; 0 and negative (switchback) radii count as small.
bool is_small_radius(const settings& s, double radius);

// The 3 % rule applies with Check12 ticked and Check14 unticked, the 2 % rule otherwise.
bool uses_3pct_rule(const settings& s);

// Steep under the critical-grade rule: |g| >= limit with Check2 (3 %) or Check13 (2 %) ticked, > otherwise.
bool is_steep_grade(const settings& s, double grade);

// Numbered stretches [from, to) of the route, for the lookups of the segmentation: the pieces of
// a piece list (piece j from start(j) to start(j+1)) or the curves of the alignment (curve j from
// ZH to HZ). Stretches normally follow each other without overlap, and a binary search then finds
// the one that holds a point; overlapping curves put them out of order, and the lookups then scan
// the stretches in order as the rules are written.
class route_spans {
 public:
  // Pieces 1..count-1 of a piece list.
  static route_spans pieces(const table1000<double>& start, int count);
  // Curves 2..jd_count-1 of the alignment.
  static route_spans curves(const alignment_table& alignment);

  bool ordered() const { return ordered_; }
  // The first stretch with from <= x < to; 0 when there is none.
  int holding(double x) const;
  // The first stretch with from < x < to; 0 when there is none.
  int strictly_holding(double x) const;

 private:
  route_spans(int first_number, std::vector<double> from, std::vector<double> to);

  int first_number_;             // number of the stretch at element 0
  std::vector<double> from_, to_;
  bool ordered_ = true;
};

// A tangent up to the common-tangent limit (Text13) between two curves counts as none.
void build_plan_pieces(const settings& s, const setting_numbers& numbers, const alignment_table& alignment,
                       piece_lists& pieces);
void build_grade_pieces(const settings& s, const profile_table& profile, piece_lists& pieces);

// Sets calc_start_chain and calc_end_chain: the stretch covered by both plan and profile, or with
// Check6 the stations of Text10 and Text11 (bounds inclusive). A station the breaks refuse throws
// station_refused; one outside the data range_outside with the range message and its box.
void determine_range(const settings& s, const route_geometry& geometry, const piece_lists& pieces,
                     speed_params& params);

// "桩号" + the trimmed box text + "超出平、纵数据文件，请修改！" (title text_box_refusal_title, no
// icon).
std::string range_message(const std::string& box_text);

// merged_boundary (sorted, exact duplicates removed), seg_boundary inside the range, seg_radius
// and seg_grade. More than 1000 entries anywhere throws index_error.
void build_boundaries(const settings& s, run_results& results);

// The whole phase: pieces, range, boundaries.
void cut_route(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
               run_results& results);

}  // namespace yxsd
