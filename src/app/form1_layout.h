#pragma once
// What the main window holds and where: captions, frames and positions in twips.
#include <array>

#include "app/twips.h"

namespace yxsd::form1_layout {

inline constexpr int client_width = 7680;   // twips
inline constexpr int client_height = 8940;  // twips

struct frame_place {
  const char* caption;
  twip_rect place;  // in the client area
};
inline constexpr std::array<frame_place, 3> frames = {{
    {"初始化选项", {120, 120, 7455, 5055}},
    {"表格选项", {120, 5280, 3735, 2295}},
    {"图纸选项", {3960, 5280, 3615, 2295}},
}};

// A text box and its label; frame 1 to 3, positions relative to the frame. The label's text is
// the box's text_label.
struct text_place {
  int frame;
  twip_rect box;
  int label;  // number of the label control
  int label_left, label_width;  // twips; the label stands 45 below the box's top, 180 high
};
inline constexpr int text_box_height = 270;
inline constexpr int label_height = 180;
inline constexpr int label_drop = 45;

// Indexed by the number of the text box minus one.
inline constexpr std::array<text_place, 20> texts = {{
    {1, {2340, 240, 855, 270}, 1, 1500, 720},
    {1, {2340, 600, 855, 270}, 2, 240, 1980},
    {1, {2340, 960, 855, 270}, 3, 240, 1980},
    {1, {2340, 1320, 855, 270}, 4, 240, 1980},
    {1, {2340, 1680, 855, 270}, 5, 240, 1980},
    {1, {2340, 2040, 855, 270}, 6, 240, 1980},
    {1, {2340, 2400, 855, 270}, 7, 240, 1980},
    {1, {2340, 2760, 855, 270}, 8, 360, 1800},
    {1, {2340, 3120, 855, 270}, 9, 360, 1800},
    {1, {4800, 4200, 1515, 270}, 11, 3960, 720},
    {1, {4800, 4560, 1515, 270}, 10, 3960, 720},
    {2, {2640, 1845, 855, 270}, 12, 1800, 720},
    {1, {2340, 3480, 855, 270}, 13, 60, 2100},
    {2, {1020, 1485, 615, 270}, 14, 240, 720},
    {2, {2640, 1485, 855, 270}, 15, 1800, 720},
    {2, {1020, 1845, 615, 270}, 16, 240, 720},
    {3, {2100, 360, 1215, 270}, 17, 1200, 720},
    {3, {2100, 1080, 1215, 270}, 18, 450, 1440},
    {3, {2100, 720, 1215, 270}, 19, 270, 1620},
    {3, {2100, 1440, 1215, 270}, 20, 1170, 720},
}};

struct button_place {
  int frame;
  const char* caption;
  twip_rect place;
};
inline constexpr int check_height = 255;

// Indexed by the number of the check box minus one.
inline constexpr std::array<button_place, 16> checks = {{
    {1, "临界半径R＝1000米归为小半径", {3720, 1680, 2895, 255}},
    {1, "临界纵坡i＝3％归为大纵坡", {3720, 1320, 2895, 255}},
    {1, "纵长<300米的速度按纵长>300米修正", {3720, 2760, 3255, 255}},
    {1, "纵坡路段临界坡长L＝300米归为长坡长", {3720, 2400, 3375, 255}},
    {1, "小半径曲线间直线L＝200归为长直线", {3720, 2040, 3255, 255}},
    {1, "给定计算的起终点桩号区间", {3720, 3840, 2535, 255}},
    {2, "小客车－正向", {360, 360, 1575, 255}},
    {2, "大货车－正向", {2040, 360, 1455, 255}},
    {2, "小客车－返向", {360, 720, 1575, 255}},
    {2, "大货车－返向", {2040, 720, 1455, 255}},
    {2, "计算表格采用编制办法规定的格式", {360, 1080, 3015, 255}},
    {1, "弯坡段临界纵坡为3％,不勾选为2％", {3720, 240, 3255, 255}},
    {1, "临界纵坡i＝2％归为大纵坡", {3720, 960, 3135, 255}},
    {1, "大货车临界纵坡全路段采用2％", {3720, 600, 3255, 255}},
    {1, "R<1000与R>1000径接，出入口按曲线考虑", {3720, 3120, 3615, 255}},
    {1, "曲线、弯坡段纵坡计算时考虑竖曲线", {3720, 3480, 3495, 255}},
}};

// Indexed by the number of the option button minus one.
inline constexpr std::array<button_place, 4> options = {{
    {3, "正向行驶", {480, 1850, 1215, 255}},
    {3, "返向行驶", {2040, 1850, 1215, 255}},
    {1, "小半径曲线仅成一段（推荐）", {480, 4020, 2655, 255}},
    {1, "小半径曲线、纵坡综合分段", {480, 4500, 2535, 255}},
}};

struct command_place {
  const char* name;
  const char* caption;
  twip_rect place;  // in the client area
  bool enabled_at_start;
};
inline constexpr int command_width = 1455;
inline constexpr int command_height = 375;
inline constexpr std::array<command_place, 8> commands = {{
    {"Command1", "  初始化", {480, 7800, 1455, 375}, true},
    {"xpcmdbutton1", "  计算出表", {2280, 7800, 1455, 375}, false},
    {"xpcmdbutton2", "  生成速度文件", {4080, 7800, 1455, 375}, false},
    {"xpcmdbutton6", "  生成速度图", {5880, 7800, 1455, 375}, false},
    {"xpcmdbutton7", "  生成速度分图", {480, 8400, 1455, 375}, false},
    {"xpcmdbutton4", "  帮  助", {2280, 8400, 1455, 375}, true},
    {"xpcmdbutton3", "  更多软件", {4080, 8400, 1455, 375}, true},
    {"xpcmdbutton5", "  退  出", {5880, 8400, 1455, 375}, true},
}};

// Tab moves through the window as it reads: in each frame down the left column, then down the
// right one; the frames 初始化选项, 表格选项, 图纸选项; then the buttons row by row, left to right.
// Check11 reaches across 表格选项 but starts in its left column. In 图纸选项 each box and its
// label make one row across the frame, so the four rows come first, then the two option buttons
// that stand side by side below them.
inline constexpr std::array<const char*, 48> tab_order = {{
    // 初始化选项
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text13", "Option3", "Option4",
    "Check12", "Check14", "Check13", "Check2", "Check1", "Check5", "Check4", "Check3", "Check15", "Check16", "Check6",
    "Text10", "Text11",
    // 表格选项
    "Check7", "Check9", "Check11", "Text14", "Text16",
    "Check8", "Check10", "Text15", "Text12",
    // 图纸选项
    "Text17", "Text19", "Text18", "Text20",
    "Option1", "Option2",
    // the buttons
    "Command1", "xpcmdbutton1", "xpcmdbutton2", "xpcmdbutton6",
    "xpcmdbutton7", "xpcmdbutton4", "xpcmdbutton3", "xpcmdbutton5",
}};

inline constexpr const char* straight_tooltip = "如不勾选，按直线段考虑";

}  // namespace yxsd::form1_layout
