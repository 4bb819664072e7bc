// The value label under a channel strip's fader: white centred text on a
// small grey gradient box.
#pragma once

#include <QWidget>

class StripValueLabel : public QWidget {
  public:
    explicit StripValueLabel(QWidget* parent = nullptr);
    void set_text(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString text_;
};
