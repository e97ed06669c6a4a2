#pragma once
// The about box of "  更多软件": the web site, the author and the maker, with links to the
// web site's home page and to a new mail to the author.
#include <QDialog>

#include "platform/desktop.h"

namespace yxsd {

class click_label;

class aboutfrm : public QDialog {
  Q_OBJECT

 public:
  aboutfrm(desktop& screen, QWidget* parent = nullptr);

  void Form_Load();  // centres the box
  void Command1_click();
  void open_home_page();  // Label4, lblBGHeadInfo1, picBGHead, picBGHeadIcon
  void lblHomepage_click();  // a new mail to the author

 private:
  void build_header();
  void build_rows();
  click_label* add_value(const QString& name, const QString& text, int top, int width);

  desktop& desktop_;
};

}  // namespace yxsd
