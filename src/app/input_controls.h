#pragma once
// The main window's input buttons with the rules of the program's own controls.
#include <QCheckBox>
#include <QRadioButton>

namespace yxsd {

// A check box that can hold the grey state (a loaded file sets it) but that a click never
// makes grey: a click unticks a ticked box and ticks any other.
class check_box : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// An option button of a pair that is not an exclusive group: a click selects it (its partner
// is cleared by the window); clicking a selected button changes nothing.
class option_button : public QRadioButton {
 public:
  explicit option_button(const QString& text, QWidget* parent = nullptr) : QRadioButton(text, parent) {
    setAutoExclusive(false);
  }

 protected:
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
};

}  // namespace yxsd
