#pragma once
// The CAD colour numbers of the diagram, named after what they draw.

namespace yxsd {

// Speed diagram.
inline constexpr int frame_colour = 5;   // the frames of the speed diagram and the band table, the
                                         // start point and the sheets' cut lines
inline constexpr int grid_colour = 250;  // the speed grid and the straight-and-curve baseline
inline constexpr int design_speed_colour = 3;
inline constexpr int car_colour = 4;    // the car curve and its legend
inline constexpr int truck_colour = 6;  // the truck curve and its legend
inline constexpr int node_circle_colour = 2;
inline constexpr int speed_range_colour = 2;     // the label of the design speed's +20 km/h range
inline constexpr int kilometre_tick_colour = 1;  // on the bottom of the speed frame
inline constexpr int caption_colour = 1;         // titles, axis and ruler numbers, scale notes
inline constexpr int label_colour = 151;         // stations, kilometre posts, main points, radii and grades

// Band table.
inline constexpr int band_rule_colour = 95;   // the rules between the bands and the title column
inline constexpr int band_line_colour = 6;    // segment ticks, the straight-and-curve symbol, grade lines
inline constexpr int band_tick_colour = 151;  // the kilometre ticks of the station band
inline constexpr int segment_type_colour = 240;

// Profile.
inline constexpr int ruler_colour = 4;
inline constexpr int grade_line_colour = 201;
inline constexpr int design_line_colour = 171;
inline constexpr int vertical_curve_colour = 2;

// Sheets.
inline constexpr int page_box_colour = 150;

}  // namespace yxsd
