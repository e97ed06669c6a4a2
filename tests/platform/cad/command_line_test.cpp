// SendCommand: the command texts the drawing sends, and what the CAD program refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cad/cad.h"
#include "platform/cad/test_access.h"
#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd::cad {
namespace {

// Each test starts from a freshly started program with one drawing. That drawing holds the block
// Kestro with a single line, which the erase and xclip tests rely on. Quitting the application
// both before and after a test keeps drawings and settings from leaking into the next one.
class command_line : public ::testing::Test {
 protected:
  void SetUp() override {
    test_access::quit_application();
    drawing = &program.start().add_document("acad.dwt");
    drawing->add_block({0, 0, 0}, "Kestro").add_line({0, 0, 0}, {10, 10, 0});
  }
  void TearDown() override { test_access::quit_application(); }

  // Turns the outcome into text so a whole table of cases can be compared with one expectation. An
  // accepted command yields "accepted", which matches no message and so fails the row by name.
  // Only automation_error is caught; an exception outside that type ends the test.
  std::string refusal(const std::string& command_text) {
    try {
      drawing->send_command(command_text);
    } catch (const automation_error& failure) {
      return failure.what();
    }
    return "accepted";
  }

  connection program;
  // Not owned; SetUp points it at the document the application returned, and it must not be used
  // after quit_application.
  document* drawing = nullptr;
};

TEST_F(command_line, zoom_window_takes_two_corners_in_plain_notation) {
  // A carriage return stands for Enter, and a blank separates inputs just as well, so "zoom w" and
  // the two corners arrive as four inputs.
  drawing->send_command("zoom w\r-35.5,-22 17010,285.25\r");
  const view& v = drawing->current_view();
  EXPECT_FALSE(v.extents);
  EXPECT_DOUBLE_EQ(v.lower_left.x, -35.5);
  EXPECT_DOUBLE_EQ(v.lower_left.y, -22);
  EXPECT_DOUBLE_EQ(v.upper_right.x, 17010);
  EXPECT_DOUBLE_EQ(v.upper_right.y, 285.25);
  drawing->send_command("zoom\re\r");
  EXPECT_TRUE(drawing->current_view().extents);
  // The log keeps the texts exactly as sent and in order, control characters included.
  EXPECT_EQ(drawing->sent_commands(), (std::vector<std::string>{"zoom w\r-35.5,-22 17010,285.25\r", "zoom\re\r"}));
}

TEST_F(command_line, every_number_in_the_plain_form_of_command_strings_is_accepted) {
  // Values such as 1e-7 and 1e20 would get an exponent from ordinary formatting, and the refusal
  // table below shows that exponents are not taken. Both zeros are there for the sign.
  for (double v : {0.0, -0.0, 0.5, -35.125, 1e-7, -1.5e-12, 123456789.123, 1e20, -4.2e16}) {
    std::string corner = format_plain(v) + "," + format_plain(-v);
    // The same corner is sent twice, so sorting the corners could not change what is read back.
    // Unlike xclip, zoom accepts such an empty window.
    drawing->send_command("zoom w\r" + corner + " " + corner + "\r");
    // The tolerance is relative to the value, so it is 0 for both zeros and they must match
    // exactly.
    EXPECT_NEAR(drawing->current_view().lower_left.x, v, std::abs(v) * 1e-14) << corner;
    EXPECT_NEAR(drawing->current_view().upper_right.y, -v, std::abs(v) * 1e-14) << corner;
  }
}

TEST_F(command_line, command_names_and_options_ignore_letter_case) {
  drawing->send_command("ZOOM W\r0,0 1,1\r");
  drawing->send_command("Zoom\rE\r");
  EXPECT_TRUE(drawing->current_view().extents);
}

TEST_F(command_line, erase_all_erases_model_space_only) {
  block& model = drawing->model_space();
  model.add_line({0, 0, 0}, {1, 0, 0});
  model.add_circle({0, 0, 0}, 1);
  // The last carriage return is an empty input that ends the selection; without it the command
  // counts as incomplete.
  drawing->send_command("erase\rall\r\r");
  EXPECT_TRUE(model.entities().empty());
  // The line inside the block definition survives, and the block is found although its name is
  // typed in lower case.
  EXPECT_EQ(drawing->find_block("kestro")->entities().size(), 1u);
}

TEST_F(command_line, xclip_clips_the_last_block_reference_with_a_rectangle) {
  block& model = drawing->model_space();
  model.insert_block({0, 0, 0}, "Kestro", 1, 1, 1, 0);
  // With two references in the space, the option "l" has to pick the one inserted last.
  block_reference& last = model.insert_block({420, 0, 0}, "Kestro", 1, 1, 1, 0);
  // The x values are typed from right to left and the y values from bottom to top, so a swap of
  // whole points could not sort them.
  drawing->send_command("xclip\rl\r\r\rr\r455,-22\r-35,300.5\r");
  ASSERT_TRUE(last.clip());
  // The corners come sorted, whichever way they were typed.
  EXPECT_DOUBLE_EQ(last.clip()->lower_left.x, -35);
  EXPECT_DOUBLE_EQ(last.clip()->lower_left.y, -22);
  EXPECT_DOUBLE_EQ(last.clip()->upper_right.x, 455);
  EXPECT_DOUBLE_EQ(last.clip()->upper_right.y, 300.5);
  // The earlier reference stays without a clip.
  EXPECT_FALSE(model.entities_of<block_reference>().front()->clip());
}

TEST_F(command_line, xclipframe_sets_the_frame_setting) {
  EXPECT_EQ(drawing->xclipframe(), 1);
  drawing->send_command("xclipframe\r0\r");
  EXPECT_EQ(drawing->xclipframe(), 0);
  drawing->send_command("xclipframe\r1\r");
  EXPECT_EQ(drawing->xclipframe(), 1);
}

TEST_F(command_line, texts_the_program_does_not_know_are_refused) {
  // A reference as the last entity lets the xclip rows reach the refusal they are meant for,
  // instead of stopping at the check of the last entity.
  drawing->model_space().insert_block({0, 0, 0}, "Kestro", 1, 1, 1, 0);
  struct row {
    const char* name;
    const char* text;
    const char* message;
  };
  // Messages show a carriage return as a backslash and an r, while a tab stays as it is. A bad
  // point is named first, followed by the whole text. Since blanks separate inputs, "0, 0 1,1" is
  // split and its first corner is just "0,".
  const row rows[] = {
      {"unknown command", "regen\r", "未知的命令：regen\\r"},
      {"no carriage return at the end", "zoom\re", "命令未以回车结束：zoom\\re"},
      {"zoom with an unknown option", "zoom\rp\r", "未知的命令：zoom\\rp\\r"},
      {"zoom window with one corner", "zoom w\r0,0\r", "命令未完成：zoom，zoom w\\r0,0\\r"},
      {"corner in exponent form", "zoom w\r1E+15,0 2,2\r", "无效的点：1E+15,0，zoom w\\r1E+15,0 2,2\\r"},
      {"corner without a comma", "zoom w\r0 0 1,1\r", "无效的点：0，zoom w\\r0 0 1,1\\r"},
      {"corner with blanks", "zoom w\r0, 0 1,1\r", "无效的点：0,，zoom w\\r0, 0 1,1\\r"},
      {"corner with a trailing point", "zoom w\r1.,0 2,2\r", "无效的点：1.,0，zoom w\\r1.,0 2,2\\r"},
      {"corner without integer digits", "zoom w\r-.5,0 2,2\r", "无效的点：-.5,0，zoom w\\r-.5,0 2,2\\r"},
      {"corner with a plus sign", "zoom w\r+1,0 2,2\r", "无效的点：+1,0，zoom w\\r+1,0 2,2\\r"},
      {"corner with a small exponent", "zoom w\r0,1e5 2,2\r", "无效的点：0,1e5，zoom w\\r0,1e5 2,2\\r"},
      {"corner with a tab", "zoom w\r0,\t0 1,1\r", "无效的点：0,\t0，zoom w\\r0,\t0 1,1\\r"},
      {"erase without all", "erase\rl\r\r", "未知的命令：erase\\rl\\r\\r"},
      {"erase all without its end", "erase\rall\r", "命令未完成：erase，erase\\rall\\r"},
      {"xclip of a polygon", "xclip\rl\r\r\rp\r0,0\r1,1\r", "未知的命令：xclip\\rl\\r\\r\\rp\\r0,0\\r1,1\\r"},
      {"xclip of a flat rectangle", "xclip\rl\r\r\rr\r0,0\r5,0\r", "剪裁边界的宽度或高度为零"},
      {"xclipframe 2", "xclipframe\r2\r", "xclipframe 的值无效：2"},
      {"empty input at the prompt", "\r", "未知的命令：\\r"},
  };
  for (const row& r : rows) EXPECT_EQ(refusal(r.text), r.message) << r.name;
}

TEST_F(command_line, xclip_needs_a_block_reference_as_the_last_entity) {
  // The block Kestro is defined but not inserted, so the line is the last entity and there is
  // nothing to clip.
  drawing->model_space().add_line({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(refusal("xclip\rl\r\r\rr\r0,0\r1,1\r"), "xclip：最后一个对象不是块参照");
}

TEST_F(command_line, a_program_without_send_command_raises_the_missing_member_error) {
  // The text sent next is one that other tests show to be accepted, so only the missing member can
  // make it fail.
  test_access::remove_member(*program.acad_app, "SendCommand");
  EXPECT_THROW(drawing->send_command("zoom\re\r"), missing_member_error);
}

}  // namespace
}  // namespace yxsd::cad
