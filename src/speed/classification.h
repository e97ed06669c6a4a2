#pragma once
// Turning the segment boundaries into the typed segment table: types, joined flat tangents, one
// segment per small-radius curve (Option3), geometry columns, half grades, short tangents and
// short grades, mixed curve types, adjoining radii and end kinds; after the speed passes the names.
#include "settings/settings.h"
#include "speed/run_results.h"

namespace yxsd {

struct route_geometry;

// The steps in run order, each over the whole table; classify_segments runs them all.
void assign_types(const settings& s, segment_table& t);
void join_flat_tangents(const settings& s, segment_table& t);
void one_segment_per_curve(const settings& s, const piece_lists& pieces, segment_table& t);
void fill_geometry(const route_geometry& geometry, segment_table& t);
void fill_half_grades(const settings& s, const route_geometry& geometry, segment_table& t);
void mark_short_tangents(const settings& s, segment_table& t);
void mark_short_grades(const settings& s, segment_table& t);
void split_mixed_curves(const settings& s, segment_table& t);
void find_adjoining_radii(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
                          const piece_lists& pieces, segment_table& t);
void set_end_kinds(segment_table& t);

// Fewer than two boundaries left (no segment) throws program_error: the later phases need one.
void classify_segments(const settings& s, const setting_numbers& numbers, const route_geometry& geometry,
                       run_results& results);

// Radius (m) of the curve covering chainage x that counts at a segment end: the first curve j in
// 2..jd_count-1 with zh(j) <= x < hz(j), when Check15 is ticked or its radius is small; else 0.
double adjoining_radius(const settings& s, const route_geometry& geometry, double x);

// "平直", "曲线", ... for a type code; halves "曲线", "弯坡", "弯坡组合" for curve types, else empty.
const char* seg_type_name_of(int code);
const char* seg_half1_name_of(int code);
const char* seg_half2_name_of(int code);

// The type name and the two half names of segments 1..n-1.
void name_segments(segment_table& t);

}  // namespace yxsd
