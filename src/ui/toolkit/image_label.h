// A resource image, optionally tinted with one colour, centred in the widget.
#pragma once

#include <QWidget>

class ImageLabel : public QWidget {
  public:
    explicit ImageLabel(QWidget* parent = nullptr);
    // tint < 0: the image's own colours.
    void set_image(const char* path, int tint = -1);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QPixmap pixmap_;
};
