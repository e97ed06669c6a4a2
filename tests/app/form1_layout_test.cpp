// The main window's controls as users know them: names, captions, places,
// enabled states at creation, colours, fonts and tooltips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/form1.h"
#include "app/frame_box.h"
#include "qt_test_support.h"
#include "support/scripted_desktop.h"

namespace yxsd {
namespace {

// The expected state of one control in a new window. Left and top are relative to the parent named
// in the row, because Qt gives a child's geometry in its parent's coordinates.
struct control_row {
  const char* name;
  const char* parent;  // frame, or "Form1"
  const char* caption;  // caption, label text or default text; nullptr: not checked
  int left, top, width, height;  // twips
};

// Written out by hand, independently of the program's own tables.
const control_row controls[] = {
    {"Frame1", "Form1", "初始化选项", 120, 120, 7455, 5055},
    {"Frame2", "Form1", "表格选项", 120, 5280, 3735, 2295},
    {"Frame3", "Form1", "图纸选项", 3960, 5280, 3615, 2295},
    {"Text1", "Frame1", "100", 2340, 240, 855, 270},
    {"Text2", "Frame1", "110", 2340, 600, 855, 270},
    {"Text3", "Frame1", "75", 2340, 960, 855, 270},
    {"Text4", "Frame1", "120", 2340, 1320, 855, 270},
    {"Text5", "Frame1", "75", 2340, 1680, 855, 270},
    {"Text6", "Frame1", "0.325", 2340, 2040, 855, 270},
    {"Text7", "Frame1", "0.225", 2340, 2400, 855, 270},
    {"Text8", "Frame1", "0", 2340, 2760, 855, 270},
    {"Text9", "Frame1", "0", 2340, 3120, 855, 270},
    {"Text13", "Frame1", "0.1", 2340, 3480, 855, 270},
    {"Label1", "Frame1", "设计速度", 1500, 285, 720, 180},
    {"Label2", "Frame1", "初始运行速度（小客车）", 240, 645, 1980, 180},
    {"Label3", "Frame1", "初始运行速度（大货车）", 240, 1005, 1980, 180},
    {"Label4", "Frame1", "期望运行速度（小客车）", 240, 1365, 1980, 180},
    {"Label5", "Frame1", "期望运行速度（大货车）", 240, 1725, 1980, 180},
    {"Label6", "Frame1", "推荐加速度值（小客车）", 240, 2085, 1980, 180},
    {"Label7", "Frame1", "推荐加速度值（大货车）", 240, 2445, 1980, 180},
    {"Label8", "Frame1", "平面起点所接曲线半径", 360, 2805, 1800, 180},
    {"Label9", "Frame1", "平面终点所接曲线半径", 360, 3165, 1800, 180},
    {"Label13", "Frame1", "直线长视为公切的临界值", 60, 3525, 2100, 180},
    {"Check12", "Frame1", "弯坡段临界纵坡为3％,不勾选为2％", 3720, 240, 3255, 255},
    {"Check14", "Frame1", "大货车临界纵坡全路段采用2％", 3720, 600, 3255, 255},
    {"Check13", "Frame1", "临界纵坡i＝2％归为大纵坡", 3720, 960, 3135, 255},
    {"Check2", "Frame1", "临界纵坡i＝3％归为大纵坡", 3720, 1320, 2895, 255},
    {"Check1", "Frame1", "临界半径R＝1000米归为小半径", 3720, 1680, 2895, 255},
    {"Check5", "Frame1", "小半径曲线间直线L＝200归为长直线", 3720, 2040, 3255, 255},
    {"Check4", "Frame1", "纵坡路段临界坡长L＝300米归为长坡长", 3720, 2400, 3375, 255},
    {"Check3", "Frame1", "纵长<300米的速度按纵长>300米修正", 3720, 2760, 3255, 255},
    {"Check15", "Frame1", "R<1000与R>1000径接，出入口按曲线考虑", 3720, 3120, 3615, 255},
    {"Check16", "Frame1", "曲线、弯坡段纵坡计算时考虑竖曲线", 3720, 3480, 3495, 255},
    {"Check6", "Frame1", "给定计算的起终点桩号区间", 3720, 3840, 2535, 255},
    {"Text10", "Frame1", "", 4800, 4200, 1515, 270},
    {"Label11", "Frame1", "起点桩号", 3960, 4245, 720, 180},
    {"Text11", "Frame1", "", 4800, 4560, 1515, 270},
    {"Label10", "Frame1", "终点桩号", 3960, 4605, 720, 180},
    {"Option3", "Frame1", "小半径曲线仅成一段（推荐）", 480, 4020, 2655, 255},
    {"Option4", "Frame1", "小半径曲线、纵坡综合分段", 480, 4500, 2535, 255},
    {"Check7", "Frame2", "小客车－正向", 360, 360, 1575, 255},
    {"Check8", "Frame2", "大货车－正向", 2040, 360, 1455, 255},
    {"Check9", "Frame2", "小客车－返向", 360, 720, 1575, 255},
    {"Check10", "Frame2", "大货车－返向", 2040, 720, 1455, 255},
    {"Check11", "Frame2", "计算表格采用编制办法规定的格式", 360, 1080, 3015, 255},
    {"Text14", "Frame2", "3.75", 1020, 1485, 615, 270},
    {"Label14", "Frame2", "车道宽度", 240, 1530, 720, 180},
    {"Text15", "Frame2", "3", 2640, 1485, 855, 270},
    {"Label15", "Frame2", "路肩宽度", 1800, 1530, 720, 180},
    {"Text16", "Frame2", "0.75", 1020, 1845, 615, 270},
    {"Label16", "Frame2", "路缘宽度", 240, 1890, 720, 180},
    {"Text12", "Frame2", "速度", 2640, 1845, 855, 270},
    {"Label12", "Frame2", "文件前缀", 1800, 1890, 720, 180},
    {"Text17", "Frame3", "50000", 2100, 360, 1215, 270},
    {"Label17", "Frame3", "横向比例", 1200, 405, 720, 180},
    {"Text19", "Frame3", "1000", 2100, 720, 1215, 270},
    {"Label19", "Frame3", "运行速度图纵向比例", 270, 765, 1620, 180},
    {"Text18", "Frame3", "10000", 2100, 1080, 1215, 270},
    {"Label18", "Frame3", "纵断面图纵向比例", 450, 1125, 1440, 180},
    {"Text20", "Frame3", "17000", 2100, 1440, 1215, 270},
    {"Label20", "Frame3", "分图页长", 1170, 1485, 720, 180},
    {"Option1", "Frame3", "正向行驶", 480, 1850, 1215, 255},
    {"Option2", "Frame3", "返向行驶", 2040, 1850, 1215, 255},
    {"Command1", "Form1", "  初始化", 480, 7800, 1455, 375},
    {"xpcmdbutton1", "Form1", "  计算出表", 2280, 7800, 1455, 375},
    {"xpcmdbutton2", "Form1", "  生成速度文件", 4080, 7800, 1455, 375},
    {"xpcmdbutton6", "Form1", "  生成速度图", 5880, 7800, 1455, 375},
    {"xpcmdbutton7", "Form1", "  生成速度分图", 480, 8400, 1455, 375},
    {"xpcmdbutton4", "Form1", "  帮  助", 2280, 8400, 1455, 375},
    {"xpcmdbutton3", "Form1", "  更多软件", 4080, 8400, 1455, 375},
    {"xpcmdbutton5", "Form1", "  退  出", 5880, 8400, 1455, 375},
};

// Reads the visible text of a control whatever its class. QAbstractButton is the common base of
// check boxes, radio buttons and push buttons, so one cast serves all three; a widget of another
// class gives an empty text.
QString caption_of(QWidget* w) {
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  return {};
}

// 15 twips make a pixel, and the result is rounded: the top of 1850 twips of Option1 and Option2
// is 123.33 and becomes 123.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

class form1_layout : public ::testing::Test {
 protected:
  // Widgets can be created only once the application object exists, so each test builds its form
  // in its own body, after this has run.
  void SetUp() override { testing::ensure_application(); }
  testing::scripted_desktop screen;
};

TEST_F(form1_layout, window_caption_and_fixed_client_size) {
  Form1 form(screen);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("运行速度计算 V2.5"));
  // 596 pixels leave room below the lower button row, which ends at 8400 + 375 = 8775 twips, or
  // 585 pixels.
  EXPECT_EQ(form.size(), QSize(512, 596));
  // Equal limits are what keep the user from resizing the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(form1_layout, controls_stand_at_their_places) {
  Form1 form(screen);
  for (const control_row& row : controls) {
    auto* w = form.findChild<QWidget*>(row.name);
    ASSERT_NE(w, nullptr) << row.name;
    // Checks the direct parent, so a control moved into another frame fails here even if its place
    // on the screen stayed the same.
    EXPECT_EQ(w->parentWidget()->objectName(), row.parent) << row.name;
    EXPECT_EQ(caption_of(w), QString::fromUtf8(row.caption)) << row.name;
    const QRect expected(px(row.left), px(row.top), px(row.width), px(row.height));
    if (qobject_cast<QLabel*>(w)) {
      // Labels keep their place and centre but are as tall as their text box.
      EXPECT_EQ(w->x(), expected.x()) << row.name;
      EXPECT_EQ(w->width(), expected.width()) << row.name;
      // Only the vertical centre can be compared, as the label is taller than its row says. Label1
      // has top 19 and height 12, so its centre is 24; at a height of 18 that puts it at 16, level
      // with Text1 beside it.
      EXPECT_EQ(w->geometry().center().y(), expected.center().y()) << row.name;
      EXPECT_EQ(w->height(), px(270)) << row.name;
    } else {
      EXPECT_EQ(w->geometry(), expected) << row.name;
    }
  }
  // The totals catch a control that the window has but the table lacks, which the loop above would
  // not notice. They must be raised together with the table when a control is added.
  EXPECT_EQ(form.findChildren<QLineEdit*>().size(), 20);
  EXPECT_EQ(form.findChildren<QCheckBox*>().size(), 16);
  EXPECT_EQ(form.findChildren<QRadioButton*>().size(), 4);
  EXPECT_EQ(form.findChildren<QPushButton*>().size(), 8);
}

TEST_F(form1_layout, initial_contents_are_the_defaults_except_check11) {
  Form1 form(screen);
  // The boxes not listed are 6, 11, 12 and 14; they must be clear.
  const int ticked[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 13, 15, 16};
  for (int n = 1; n <= 16; ++n) {
    bool on = std::find(std::begin(ticked), std::end(ticked), n) != std::end(ticked);
    // Compares the full check state, so a grey box fails as well as a wrongly ticked one.
    EXPECT_EQ(form.Check(n)->checkState(), on ? Qt::Checked : Qt::Unchecked) << "Check" << n;
  }
  EXPECT_TRUE(form.Option(1)->isChecked());
  EXPECT_FALSE(form.Option(2)->isChecked());
  EXPECT_TRUE(form.Option(3)->isChecked());
  EXPECT_FALSE(form.Option(4)->isChecked());
  // Qt makes radio buttons under one parent exclusive by default, which would keep a user's click
  // from leaving a pair empty and is outside the program's control. With it off, the form itself
  // has to clear the partner, and a pair may hold no selection.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(form.Option(n)->autoExclusive()) << n;
}

TEST_F(form1_layout, enabled_states_at_creation) {
  Form1 form(screen);
  for (int n = 1; n <= 20; ++n) {
    // Text10 and Text11 depend on Check6, and Text14 to Text16 on Check11, both of which are clear
    // at creation. Text18 and Text20 get their enabled state through set_text18 and set_text20.
    bool disabled = n == 10 || n == 11 || n == 14 || n == 15 || n == 16 || n == 18 || n == 20;
    EXPECT_EQ(form.Text(n)->isEnabled(), !disabled) << "Text" << n;
  }
  EXPECT_TRUE(form.Command1->isEnabled());
  // The four output commands start disabled, as there are no results to write yet;
  // set_output_buttons_enabled switches them on.
  EXPECT_FALSE(form.xpcmdbutton1->isEnabled());
  EXPECT_FALSE(form.xpcmdbutton2->isEnabled());
  EXPECT_FALSE(form.xpcmdbutton6->isEnabled());
  EXPECT_FALSE(form.xpcmdbutton7->isEnabled());
  EXPECT_TRUE(form.xpcmdbutton4->isEnabled());
  EXPECT_TRUE(form.xpcmdbutton3->isEnabled());
  EXPECT_TRUE(form.xpcmdbutton5->isEnabled());
}

TEST_F(form1_layout, colours_fonts_and_tooltips) {
  Form1 form(screen);
  const QColor red(255, 0, 0), blue(0, 0, 255);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(form.Frame(n)->palette().color(QPalette::WindowText), red) << n;
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(form.Label(n)->palette().color(QPalette::WindowText), blue) << n;
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(form.Check(n)->palette().color(QPalette::WindowText), blue) << n;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(form.Option(n)->palette().color(QPalette::WindowText), blue) << n;
  for (int n = 1; n <= 20; ++n) {
    // Compared with the application's palette instead of fixed colours, so the test holds under
    // any system theme. No box has the focus here, so the focus highlight plays no part.
    for (auto role : {QPalette::Base, QPalette::Text}) {
      EXPECT_EQ(form.Text(n)->palette().color(QPalette::Active, role), QApplication::palette().color(QPalette::Active, role))
          << n;
    }
  }
  for (QPushButton* b : form.findChildren<QPushButton*>()) {
    EXPECT_EQ(b->font().family(), QString::fromUtf8("宋体")) << b->objectName().toStdString();
    EXPECT_EQ(b->font().pointSize(), 9) << b->objectName().toStdString();
  }
  for (int n = 1; n <= 16; ++n) {
    // Three boxes share the same tip; for the others the tip must be empty, not merely different.
    bool tip = n == 3 || n == 15 || n == 16;
    EXPECT_EQ(form.Check(n)->toolTip(), tip ? QString::fromUtf8("如不勾选，按直线段考虑") : QString()) << n;
  }
}

TEST_F(form1_layout, disabled_check_box_caption_is_grey_not_the_frame_red) {
  // A disabled Check7, Check9 or Check12 (Check14 ticked) showed its caption in its frame's red.
  Form1 form(screen);
  form.apply_default_settings();
  // Ticking Check14 is what disables Check7, Check9 and Check12, the boxes examined below.
  form.set_check(14, 1);
  const QColor system_disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  for (int n : {7, 9, 12}) {
    ASSERT_FALSE(form.Check(n)->isEnabled()) << n;
    // A child inherits the palette entries it does not set itself, so a red set on the frame for
    // all colour groups also reaches the disabled group of a check box that sets only its active
    // colour.
    EXPECT_EQ(form.Check(n)->palette().color(QPalette::Disabled, QPalette::WindowText), system_disabled) << n;
    // The active group must stay blue, so the grey may not be achieved by changing the colour in
    // every group.
    EXPECT_EQ(form.Check(n)->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255)) << n;
  }
  // Labels and options need not be disabled for this: the colour is read straight from the
  // disabled group of their palettes.
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(form.Label(n)->palette().color(QPalette::Disabled, QPalette::WindowText), system_disabled) << n;
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(form.Option(n)->palette().color(QPalette::Disabled, QPalette::WindowText), system_disabled) << n;
  }
}

TEST_F(form1_layout, frame_line_and_caption_stay_clear_of_the_controls) {
  // The frame line of "初始化选项" ran through Label1 and the top of Text1 (the style put the
  // line below a caption row that the window's layout does not leave room for).
  Form1 form(screen);
  for (int n = 1; n <= 3; ++n) {
    // The cast is needed for line_top(), which tells where the frame draws its upper line; a plain
    // group box fails here.
    auto* frame = dynamic_cast<frame_box*>(form.Frame(n));
    ASSERT_NE(frame, nullptr) << n;
    // The area taken by the title: it starts at the frame's corner, allows 8 pixels before the
    // text and 4 after it, and is one text line high. A title 60 pixels wide gives a rectangle of
    // 72.
    const QRect caption(0, 0, 8 + frame->fontMetrics().horizontalAdvance(frame->title()) + 4,
                        frame->fontMetrics().height());
    // Direct children only, since their geometry is in the frame's coordinates; that of a deeper
    // widget would be relative to something else.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // The line must lie strictly above each control. In Frame1 the highest edit box, Text1,
      // starts at 240 twips, or pixel 16, so the line may be at 15 at the lowest.
      EXPECT_LT(frame->line_top(), child->y()) << n << " " << child->objectName().toStdString();
      // A control may stand at the height of the title as long as it begins to the right of it.
      EXPECT_FALSE(caption.intersects(child->geometry())) << n << " " << child->objectName().toStdString();
    }
  }
}

TEST_F(form1_layout, open_dialogs_keep_their_titles_and_filters) {
  Form1 form(screen);
  EXPECT_EQ(form.CommonDialog1.title, "读取平面资料");
  // The filter is a list of pairs, description then patterns, all separated by bars. The bracket
  // before the last description's pattern is full-width here and in CommonDialog3 but half-width
  // in CommonDialog4; the comparison is exact, so unifying them fails the test.
  EXPECT_EQ(form.CommonDialog1.filter, "文本文件(*.txt;*.jdx)|*.txt;*.jdx|所有文件（*.*)|*.*");
  EXPECT_EQ(form.CommonDialog3.title, "读取断链资料");
  EXPECT_EQ(form.CommonDialog3.filter, "文本文件(*.txt;*.dl)|*.txt;*.dl|所有文件（*.*)|*.*");
  EXPECT_EQ(form.CommonDialog4.title, "读取纵断面设计资料");
  EXPECT_EQ(form.CommonDialog4.filter, "文本文件(*.txt;*.zdm)|*.txt;*.zdm|所有文件(*.*)|*.*");
  EXPECT_EQ(form.CommonDialog2.title, "获取速度文件的保存路径，任意选择一个文件或给定一个文件名即可！");
  EXPECT_EQ(form.CommonDialog2.filter, "");
  // This dialog serves to find a folder, so the name given need not exist yet; CommonDialog1 reads
  // a file and therefore does not allow a new name.
  EXPECT_TRUE(form.CommonDialog2.allow_new_file);
  EXPECT_FALSE(form.CommonDialog1.allow_new_file);
}

}  // namespace
}  // namespace yxsd
