// The two-line value button: a title over a value box, orange and green
// while pressed or checked.
#pragma once

#include <QAbstractButton>

// Titled and filled through value_button_set_title and value_button_set_value.
class ValueButton : public QAbstractButton {
  public:
    explicit ValueButton(QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString value() const { return value_; }
    QSize sizeHint() const override { return {100, 60}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    friend void value_button_set_title(ValueButton*, const QString&);
    friend void value_button_set_value(ValueButton*, const QString&);

    QString title_, value_;
};

ValueButton* value_button_create(QWidget* parent);
void value_button_set_title(ValueButton* b, const QString& title);
// An empty value hides the value text.
void value_button_set_value(ValueButton* b, const QString& value);
