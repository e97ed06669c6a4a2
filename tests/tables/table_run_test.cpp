// The table run: which sheets, in which order, in which layout; the end of the run.
#include "tables/table_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/program_folder.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "tables/sheet_cells.h"
#include "tables/table_fixture.h"

namespace yxsd {
namespace {

using namespace yxsd::testing;

// One whole table run with its inputs, a recording desktop and a folder for the workbook. Members
// are made in the order written, so `files` must stay before `folder`, which copies its path.
struct table_run : ::testing::Test {
  settings options;
  scripted_desktop screen;
  route_geometry geometry = small_route_geometry();
  run_results results = small_route_results();
  spreadsheet_connection connection;
  temp_folder files{"yxsd-tables"};
  std::string folder = files.path();

  // Set before every test, because run() writes its workbook into the documents folder and some
  // tests point that setting elsewhere.
  void SetUp() override { set_documents_folder(folder); }

  // The connection is a member, so the workbook can still be inspected after the run has ended.
  void run() { xpcmdbutton1_click(options, screen, geometry, results, connection); }

  std::vector<std::string> sheet_names() const {
    std::vector<std::string> names;
    for (int i = 0; i < connection.xl_book->sheet_count(); ++i) names.push_back(connection.xl_book->sheet(i).name());
    return names;
  }
};

TEST_F(table_run, sheets_for_ticked_and_enabled_boxes) {
  struct row {
    const char* name;
    int car_fwd, truck_fwd, car_rev, truck_rev;  // Check7 to Check10
    bool car_fwd_enabled, car_rev_enabled;
    std::vector<std::string> sheets;  // from the left
  };
  // A box counts when its value is 1; the grey state 2 does not. The two car boxes must also be
  // enabled, while the truck boxes have no such flag here. Each new sheet goes in front of the
  // others, so the run writes from the last box to the first to get this order from the left.
  const std::vector<row> rows = {
      {"all four", 1, 1, 1, 1, true, true,
       {"小客车－正向", "大货车－正向", "小客车－返向", "大货车－返向", "Sheet1", "Sheet2", "Sheet3"}},
      {"none", 0, 0, 0, 0, true, true, {"Sheet1", "Sheet2", "Sheet3"}},
      {"car boxes disabled", 1, 1, 1, 1, false, false, {"大货车－正向", "大货车－返向", "Sheet1", "Sheet2", "Sheet3"}},
      {"only car reverse", 0, 0, 1, 0, true, true, {"小客车－返向", "Sheet1", "Sheet2", "Sheet3"}},
      {"grey state is not ticked", 2, 1, 0, 2, true, true, {"大货车－正向", "Sheet1", "Sheet2", "Sheet3"}},
      {"forward only", 1, 1, 0, 0, true, false, {"小客车－正向", "大货车－正向", "Sheet1", "Sheet2", "Sheet3"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    options.out_car_fwd = r.car_fwd;
    options.out_truck_fwd = r.truck_fwd;
    options.out_car_rev = r.car_rev;
    options.out_truck_rev = r.truck_rev;
    options.out_car_fwd_enabled = r.car_fwd_enabled;
    options.out_car_rev_enabled = r.car_rev_enabled;
    // The connection is not renewed between the rows. The exact lists below therefore also show
    // that each run starts a new workbook instead of adding to the last one.
    run();
    EXPECT_EQ(sheet_names(), r.sheets);
    EXPECT_TRUE(connection.xl_app->visible());
    EXPECT_TRUE(screen.messages.empty());
    // The last sheet written is the active one.
    EXPECT_EQ(connection.xl_book->active_index(), 0);
  }
}

TEST_F(table_run, check11_chooses_the_layout_of_every_sheet) {
  struct row {
    const char* name;
    int check11;
    const char* merged;
    const char* last_heading;
  };
  for (const row& r : std::vector<row>{{"prescribed", 1, "A1:N1", "备      注"},
                                       {"grey means prescribed", 2, "A1:N1", "备      注"},
                                       {"detailed", 0, "A1:P1", "备      注"}}) {
    SCOPED_TRACE(r.name);
    options.prescribed_table_format = r.check11;
    run();
    // Four table sheets and the three of a new workbook. This relies on the default settings
    // having all four boxes ticked and enabled.
    ASSERT_EQ(connection.xl_book->sheet_count(), 7);
    const char* titles[] = {"运行速度计算表（小客车正向）", "运行速度计算表（大货车正向）",
                            "运行速度计算表（小客车返向）", "运行速度计算表（大货车返向）"};
    // Anything but 0 chooses the prescribed layout, grey included, unlike the boxes that choose
    // the sheets. Its last column is N (14), the detailed one's is P (16), and the heading after
    // it must be empty.
    const int last_column = r.check11 ? 14 : 16;
    for (int i = 0; i < 4; ++i) {
      const worksheet& s = connection.xl_book->sheet(i);
      EXPECT_EQ(describe(value_at(s, 1, 1)), describe(text(titles[i])));
      ASSERT_EQ(s.merged_areas().size(), 1u);
      EXPECT_EQ(address_text(s.merged_areas()[0]), r.merged);
      EXPECT_EQ(describe(value_at(s, 2, last_column)), describe(text(r.last_heading)));
      EXPECT_EQ(describe(value_at(s, 2, last_column + 1)), "empty");
    }
  }
}

TEST_F(table_run, the_workbook_is_written_and_opened_and_a_second_run_opens_another) {
  run();
  ASSERT_EQ(screen.opened.size(), 1u);
  const std::filesystem::path written(screen.opened[0]);
  EXPECT_EQ(written.parent_path(), std::filesystem::path(folder));
  // rfind with position 0 can match just at the start, so this asks whether the name begins with
  // "Book".
  EXPECT_EQ(written.filename().string().rfind("Book", 0), 0u);
  EXPECT_EQ(written.extension(), ".xlsx");
  EXPECT_TRUE(std::filesystem::exists(screen.opened[0]));
  run();
  ASSERT_EQ(screen.opened.size(), 2u);
  EXPECT_NE(screen.opened[1], screen.opened[0]);
  EXPECT_TRUE(std::filesystem::exists(screen.opened[1]));
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(table_run, a_failing_cell_ends_the_run_and_keeps_what_was_written) {
  // The detailed layout gives each segment one row, so segment 2 stands in row 4, after the title,
  // the headings and segment 1. Segment 3 has no length and fails; finding a 2 in A4 below shows
  // that the rows before it were kept.
  options.prescribed_table_format = 0;
  results.segments.seg_length(3) = 0;
  run();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "生成计算表格时出错：数值计算出错（除数为零或结果无效）");
  EXPECT_EQ(screen.messages[0].title, "错误");
  EXPECT_EQ(screen.messages[0].icon, message_icon::critical);
  // Truck reverse was being written; its first rows stay, and the workbook is still opened.
  EXPECT_EQ(sheet_names(), (std::vector<std::string>{"大货车－返向", "Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(describe(value_at(connection.xl_book->sheet(0), 4, 1)), describe(num(2)));
  ASSERT_EQ(screen.opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(screen.opened[0]));
  // The message is the last event, so the workbook was opened before the failure was reported.
  EXPECT_EQ(screen.events.back(), "message:生成计算表格时出错：数值计算出错（除数为零或结果无效）");
}

TEST_F(table_run, a_refused_page_header_ends_the_run_on_the_unnamed_sheet) {
  // The byte 0xFF cannot occur in UTF-8, so the page header refuses this title.
  geometry.route_title = "\xff";
  run();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, "生成计算表格时出错：页眉页脚文字的编码无效");
  // The new sheet still has its default name, so naming comes after the page setup. The one
  // workbook is opened all the same.
  EXPECT_EQ(sheet_names(), (std::vector<std::string>{"Sheet4", "Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(screen.opened.size(), 1u);
}

// A route title with "&G" in it, or of more than about 220 characters, was refused as the page
// header and ended the run after the first sheet had been added.
TEST_F(table_run, any_route_title_gives_every_sheet) {
  for (const std::string& title : {std::string("S&G高速"), std::string("&[Picture]"), std::string(300, 'x'),
                                  std::string(300, '&'), std::string(50'000'000, 'y')}) {
    // Cut to 20 bytes, as the longest title would put 50 million characters into the trace.
    SCOPED_TRACE(title.substr(0, 20));
    geometry.route_title = title;
    screen.messages.clear();
    run();
    // The streamed text is evaluated only when the check fails, so messages[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(screen.messages.empty()) << screen.messages[0].text;
    EXPECT_EQ(sheet_names(), (std::vector<std::string>{"小客车－正向", "大货车－正向", "小客车－返向", "大货车－返向",
                                                       "Sheet1", "Sheet2", "Sheet3"}));
  }
}

TEST_F(table_run, a_workbook_that_cannot_be_written_is_reported) {
  // /proc takes no new folders, even from root, so the write fails whoever runs the test.
  set_documents_folder("/proc/yxsd-no-such-folder");
  run();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text.rfind("生成计算表格时出错：", 0), 0u) << screen.messages[0].text;
  EXPECT_TRUE(screen.opened.empty());
}

TEST_F(table_run, english_failure_details_are_not_shown) {
  // The message showed the helpers' English descriptions ("division by zero", "cannot create the folder ...").
  struct row {
    const char* name;
    void (*spoil)(table_run&);
    const char* text;
  };
  // The lambdas capture nothing and so convert to plain function pointers; they change the fixture
  // through the argument. A boundary count of 1002 stands for 1001 segments.
  const std::vector<row> rows = {
      {"zero length", [](table_run& t) { t.results.segments.seg_length(1) = 0; },
       "生成计算表格时出错：数值计算出错（除数为零或结果无效）"},
      {"speed not finite", [](table_run& t) { t.results.segments.truck_rev_low(2) = std::nan(""); },
       "生成计算表格时出错：数值计算出错（除数为零或结果无效）"},
      {"radius not a number", [](table_run& t) { t.results.segments.seg_radius(2) = std::nan(""); },
       "生成计算表格时出错：数值计算出错（除数为零或结果无效）"},
      {"more segments than the table holds", [](table_run& t) { t.results.segments.seg_boundary_count = 1002; },
       "生成计算表格时出错：数据超出表格范围"},
      {"documents folder", [](table_run&) { set_documents_folder("/proc/yxsd-no-such-folder"); },
       "生成计算表格时出错：文件无法建立或写入"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // What the previous row spoiled is still there, so results, folder and messages are put back
    // before the next one.
    results = small_route_results();
    set_documents_folder(folder);
    screen.messages.clear();
    r.spoil(*this);
    run();
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].text, r.text);
  }
}

TEST_F(table_run, nothing_to_open_names_the_saved_file) {
  // The desktop records the path even when told to fail, so opened[0] can supply the file name
  // that the message must contain.
  screen.open_succeeds = false;
  run();
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, workbook_saved_message(screen.opened[0]));
}

}  // namespace
}  // namespace yxsd
