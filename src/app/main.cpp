#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("运行速度计算 V2.5");
  label.show();
  return app.exec();
}
