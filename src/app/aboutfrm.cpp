/*
 * Builds a fixed-size modal box in code, with a clickable header, four labelled rows and a button
 * that closes it. The constructor sizes the window first, then adds the header, rows and button,
 * and finally centres the box. Clicks on the header, its icon and caption, and the web site row
 * lead to open_home_page, while the mail row leads to lblHomepage_click; both go through the
 * desktop reference, which must outlive the box. Widgets are created with a parent, so Qt deletes
 * them with the box.
 */
#include "app/aboutfrm.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/center_form.h"
#include "app/click_label.h"
#include "app/command_button.h"
#include "app/program_look.h"
#include "app/twips.h"
#include "build_info.h"

namespace yxsd {
namespace {

constexpr int client_width = 5100;   // twips
constexpr int client_height = 2160;  // twips
constexpr int header_height = 615;   // twips: the grey line runs under the header
constexpr int row_height = 255;      // twips
constexpr int field_right = 1200;    // twips: right edge of the field names
constexpr int value_left = 1320;     // twips
constexpr int button_left = 3480;    // twips

// QLabel draws plain text in the WindowText role. The palette is copied, changed and set back
// because a widget hands out its palette as read-only.
void set_text_colour(QWidget& w, const QColor& colour) {
  QPalette p = w.palette();
  p.setColor(QPalette::WindowText, colour);
  w.setPalette(p);
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so those wanted are named one by one.
// The font is set before the children are created, and those that set none of their own inherit
// it.
aboutfrm::aboutfrm(desktop& screen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      desktop_(screen) {
  setObjectName("aboutfrm");
  setWindowTitle("Tessivale");
  setFont(tahoma_font(8.25));
  setFixedSize(twips_to_pixels(client_width), twips_to_pixels(client_height));
  setModal(true);
  build_header();
  build_rows();

  auto* ok = new command_button(QString::fromUtf8("  确  定"), this);
  ok->setObjectName("Command1");
  ok->setGeometry(to_pixels({button_left, 1440, 1335, 375}));
  connect(ok, &QPushButton::clicked, this, &aboutfrm::Command1_click);
  // Comes last, after the size is fixed, since centring works from the window's size.
  Form_Load();
}

// The icon and caption are children of the header, and the three are connected to the same slot. A
// click_label accepts the mouse release, so a click on the icon does not reach the header as well
// and the page opens once.
void aboutfrm::build_header() {
  auto* head = new click_label(this);
  head->setObjectName("picBGHead");
  head->setGeometry(to_pixels({0, 0, client_width, header_height}));
  // Without this a label leaves its background unpainted and the white would not show.
  head->setAutoFillBackground(true);
  QPalette p = head->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 255));
  head->setPalette(p);
  connect(head, &click_label::clicked, this, &aboutfrm::open_home_page);

  auto* icon = new click_label(head);
  icon->setObjectName("picBGHeadIcon");
  icon->setPixmap(program_icon().pixmap(32, 32));
  icon->setGeometry(to_pixels({120, 75, 480, 480}));
  connect(icon, &click_label::clicked, this, &aboutfrm::open_home_page);

  auto* info = new click_label(QString::fromUtf8(main_window_caption), head);
  info->setObjectName("lblBGHeadInfo1");
  QFont bold = tahoma_font(9);
  bold.setBold(true);
  info->setFont(bold);
  info->setGeometry(to_pixels({720, 120, client_width - 840, 375}));
  connect(info, &click_label::clicked, this, &aboutfrm::open_home_page);

  auto* line = new QFrame(this);
  line->setObjectName("linBorder");
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette grey = line->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  line->setPalette(grey);
  // The line is 5760 twips long in a client area of 5100, so it is cut off at the window's right
  // edge. Its height is one pixel, whatever the scale of twips.
  line->setGeometry(0, twips_to_pixels(header_height), twips_to_pixels(5760), 1);
}

// Creates a blue value at the common left edge and returns it, so that the caller can add a font,
// cursor or click handler. The box owns the label.
click_label* aboutfrm::add_value(const QString& name, const QString& text, int top, int width) {
  auto* value = new click_label(text, this);
  value->setObjectName(name);
  value->setGeometry(to_pixels({value_left, top, width, row_height}));
  set_text_colour(*value, QColor(0, 0, 255));
  return value;
}

void aboutfrm::build_rows() {
  struct field {
    const char* name;
    const char* text;
    int left, top;  // twips: where the text starts in the font the box was drawn for
  };
  // The tops here are repeated in the add_value calls below; a field name and its value line up
  // only while the two agree.
  const field fields[] = {{"Label2", "作 者：", 600, 720},
                          {"Label3", "单 位：", 600, 1080},
                          {"Label5", "E-mail：", 555, 1440},
                          {"Label6", "软件下载：", 300, 1800}};
  for (const field& f : fields) {
    auto* label = new QLabel(QString::fromUtf8(f.text), this);
    label->setObjectName(f.name);
    label->setFont(tahoma_font(9));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned from the left edge of the box: the text ends at the same place, and a
    // font wider than the one the box was drawn for does not cut off its first letters.
    label->setGeometry(to_pixels({0, f.top, field_right, row_height}));
    set_text_colour(*label, QColor(255, 0, 0));
  }
  // With the constants above, wide is 5100 - 1320 - 60 = 3720 and narrow is 3480 - 1320 - 60 =
  // 2100. The button covers 1440 to 1815 from the top, so it reaches into the rows at 1440 and
  // 1800, and those two must use narrow.
  const int wide = client_width - value_left - 60;   // rows above the OK button
  const int narrow = button_left - value_left - 60;  // rows beside it

  add_value("Label7", QString::fromUtf8(build_info::author_name), 720, wide);

  click_label* maker = add_value("Label9", "Quorvane", 1080, wide);
  QFont underlined = tahoma_font(8.25);
  underlined.setUnderline(true);
  maker->setFont(underlined);
  maker->setCursor(Qt::PointingHandCursor);
  maker->setToolTip(QString::fromUtf8(build_info::maker_site));

  click_label* mail = add_value("lblHomepage", QString::fromUtf8(build_info::author_mail), 1440, narrow);
  mail->setFont(verdana_font(6.75));
  mail->setCursor(Qt::PointingHandCursor);
  connect(mail, &click_label::clicked, this, &aboutfrm::lblHomepage_click);

  click_label* site = add_value("Label4", QString::fromUtf8(build_info::web_site), 1800, narrow);
  QFont link = verdana_font(6.75);
  link.setUnderline(true);
  site->setFont(link);
  site->setCursor(Qt::PointingHandCursor);
  site->setToolTip("Tessivale");
  connect(site, &click_label::clicked, this, &aboutfrm::open_home_page);
}

void aboutfrm::Form_Load() { CenterForm(*this); }

void aboutfrm::Command1_click() { accept(); }

// The shell's outcome is not checked; nothing is reported and nothing escapes.
void aboutfrm::open_home_page() {
  try {
    desktop_.open_with_default_program(build_info::web_site);
  } catch (...) {
  }
}

// The mailto: prefix makes the system treat the address as a new message and not as a file to
// open.
void aboutfrm::lblHomepage_click() {
  try {
    desktop_.open_with_default_program(std::string("mailto:") + build_info::author_mail);
  } catch (...) {
  }
}

}  // namespace yxsd
