// A bank panel of the editor header: the bank's title over one thin level
// bar per channel of the bank. It is a checkable button, so the panels of a
// header form a radio group.
#pragma once

#include <QAbstractButton>

#include <vector>

// Titled and filled through the bank_panel_ functions below.
class BankPanel : public QAbstractButton {
  public:
    explicit BankPanel(QWidget* parent = nullptr);
    QString title() const { return text(); }
    int bar_count() const { return static_cast<int>(bars_.size()); }
    int bar(int i) const;
    bool bar_hidden(int i) const;
    // Where bar i is drawn (empty for a hidden or missing bar). Visible bars
    // share the free width of the bar area evenly.
    QRect bar_rect(int i) const;
    QSize sizeHint() const override { return {120, 60}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    friend void bank_panel_set_title(BankPanel*, const QString&);
    friend void bank_panel_set_bars(BankPanel*, int);
    friend void bank_panel_set_bar(BankPanel*, int, int);
    friend void bank_panel_hide_bar(BankPanel*, int, bool);

    void set_title(const QString& text);
    void set_bars(int n);
    void set_bar(int i, int value);
    void hide_bar(int i, bool hidden);
    void lay_out();

    struct Bar {
        int value = 50;
        bool hidden = false;
        int x = 0; // left edge, from the last layout
    };
    std::vector<Bar> bars_;
    int title_h_ = 0;
    QRect bars_box_; // the bar area inside its padding
};

inline constexpr int BANK_BAR_WIDTH = 4;
inline constexpr int BANK_BAR_MAX = 100;

BankPanel* bank_panel_create(QWidget* parent);
inline void bank_panel_set_title(BankPanel* b, const QString& t) {
    b->set_title(t);
}
// Replaces the bars with n new ones, each at 50.
inline void bank_panel_set_bars(BankPanel* b, int n) {
    b->set_bars(n);
}
// 0 .. 100, clamped; out-of-range indices are ignored.
inline void bank_panel_set_bar(BankPanel* b, int i, int v) {
    b->set_bar(i, v);
}
inline void bank_panel_hide_bar(BankPanel* b, int i, bool hidden) {
    b->hide_bar(i, hidden);
}
