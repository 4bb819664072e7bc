// The player page's widgets: the player, recorder and Bluetooth views and
// the pictures of the sources without controls. Their parts go into the
// page's state; player_page.cpp gives them their actions.
#include "core/i18n/i18n.h"
#include "ui/media/player_state.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/media_disc.h"
#include "ui/widgets/scroll_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lists are browsed with a finger: a row as tall as a button, not a line
// of text.
constexpr int LIST_ROW_PX = 44;

// Flat square button whose icon is 8 px smaller than the button, e.g. 56 gives a 48×48 icon; with
// NoFocus a tap never takes keyboard focus away from other widgets.
QPushButton* icon_button(QWidget* parent, const char* image, int size = 56) {
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    b->setFixedSize(size, size);
    b->setIcon(QIcon(res_image(image)));
    b->setIconSize(QSize(size - 8, size - 8));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Starts as a 48 px icon button, so the icon is 40 px, and is then widened to 140×56 so text fits
// beside the icon. retranslate sets that text later, drawn white and left-aligned after the icon.
QPushButton* text_button(QWidget* parent, const char* image) {
    auto* b = icon_button(parent, image, 48);
    b->setFixedSize(140, 56);
    b->setStyleSheet("QPushButton { color: white; text-align: left; padding-left: 8px; }");
    return b;
}

} // namespace

// White label whose font size is given in pixels rather than points, so each label keeps the exact
// height the layout was planned for.
QLabel* player_label(QWidget* parent, const QString& text, int px) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    l->setStyleSheet("color: white;");
    return l;
}

QWidget* player_layout_player(QWidget* parent) {
    PlayerParts& p = player().parts;
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    auto* left = new QVBoxLayout;
    p.back = text_button(w, "res/media/png_icon_leave_folder.png");
    p.page_up = text_button(w, "res/media/png_icon_pageup.png");
    p.page_down = text_button(w, "res/media/png_icon_pagedown.png");
    p.repeat = icon_button(w, "res/media/png_icon_repeat_all.png");
    for (QWidget* b : {static_cast<QWidget*>(p.back), static_cast<QWidget*>(p.page_up),
                       static_cast<QWidget*>(p.page_down), static_cast<QWidget*>(p.repeat)})
        left->addWidget(b);
    left->addStretch();
    row->addLayout(left);

    auto* middle = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    p.path = player_label(w, "/");
    p.scanned = player_label(w, "0 / 0", 16);
    // Shown only while a scan runs; turn_refresh toggles it.
    p.scanned->hide();
    p.refresh = icon_button(w, "res/media/png_icon_refresh.png", 44);
    header->addWidget(p.path, 1);
    header->addWidget(p.scanned);
    header->addWidget(p.refresh);
    middle->addLayout(header);
    p.folders = list_create(w);
    p.files = list_create(w);
    for (ScrollList* l : {p.folders, p.files})
        list_set_row_height(l, LIST_ROW_PX);
    // Starts on the folder list; open_folder and show_folder_list swap which of the two lists is
    // visible.
    p.files->hide();
    middle->addWidget(p.folders, 1);
    middle->addWidget(p.files, 1);
    row->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    p.disc = disc_create(w);
    // The two spacings together take the disc drawing's height minus 96 px; e.g. a 400 px drawing
    // gets 152 px above the disc and 152 px below it.
    right->addSpacing(MediaDisc::drawing_extent().height() / 2 - 48); // room for the record
    right->addWidget(p.disc, 0, Qt::AlignHCenter);
    right->addSpacing(MediaDisc::drawing_extent().height() / 2 - 48);
    auto* counts = new QHBoxLayout;
    p.number = player_label(w, "0");
    p.count = player_label(w, "0");
    p.format = player_label(w, "MP3", 16);
    counts->addWidget(p.number);
    counts->addWidget(player_label(w, "/"));
    counts->addWidget(p.count);
    counts->addStretch();
    counts->addWidget(p.format);
    right->addLayout(counts);
    auto* times = new QHBoxLayout;
    p.elapsed = player_label(w, "00:00");
    p.total = player_label(w, "00:00");
    times->addWidget(p.elapsed);
    times->addStretch();
    times->addWidget(p.total);
    right->addLayout(times);
    p.progress = new QProgressBar(w);
    p.progress->setRange(0, 100);
    p.progress->setValue(0);
    p.progress->setTextVisible(false);
    p.progress->setFixedHeight(12);
    // The track and the filled chunk take palette colours converted by rgb565 into names a Qt
    // style sheet accepts.
    p.progress->setStyleSheet(
        QString("QProgressBar { background: %1; border: none; }"
                "QProgressBar::chunk { background: %2; }")
            .arg(rgb565(ui_color::PROGRESS_TRACK).name(), rgb565(ui_color::ONLINE).name()));
    right->addWidget(p.progress);
    auto* transport = new QHBoxLayout;
    p.previous = icon_button(w, "res/media/png_icon_prev_song.png", 72);
    p.play = icon_button(w, "res/media/png_icon_play.png", 72);
    p.next = icon_button(w, "res/media/png_icon_next_song.png", 72);
    transport->addWidget(p.previous);
    transport->addWidget(p.play);
    transport->addWidget(p.next);
    right->addLayout(transport);
    right->addStretch();
    auto* right_box = new QWidget(w);
    right_box->setFixedWidth(340);
    right_box->setLayout(right);
    row->addWidget(right_box);
    return w;
}

// Recorder view: state label, time and record button, centred between two stretches. The button's
// text and the state's colour come later from show_recording.
QWidget* player_layout_recorder(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    player().parts.rec_state = player_label(w, "", 28);
    player().parts.rec_time = player_label(w, "00:00", 40);
    auto* b = new QPushButton(w);
    b->setFixedSize(200, 64);
    player().parts.record = b;
    col->addStretch();
    for (QWidget* x : {static_cast<QWidget*>(player().parts.rec_state),
                       static_cast<QWidget*>(player().parts.rec_time), static_cast<QWidget*>(b)})
        col->addWidget(x, 0, Qt::AlignHCenter);
    col->addStretch();
    return w;
}

// Bluetooth view: connection state, picture and three transport buttons. on_bt fills in the state
// text and the play icon.
QWidget* player_layout_bluetooth(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    player().parts.bt_state = player_label(w, "", 28);
    auto* picture = new QLabel(w);
    picture->setPixmap(res_image("res/media/img_bluetooth.png"));
    auto* row = new QHBoxLayout;
    player().parts.bt_previous = icon_button(w, "res/media/png_icon_prev_song.png", 72);
    player().parts.bt_play = icon_button(w, "res/media/png_icon_play.png", 72);
    player().parts.bt_next = icon_button(w, "res/media/png_icon_next_song.png", 72);
    row->addStretch();
    // All three are QPushButton pointers, so, unlike in the lists above, no casts are needed here.
    for (QWidget* b : {player().parts.bt_previous, player().parts.bt_play, player().parts.bt_next})
        row->addWidget(b);
    row->addStretch();
    col->addStretch();
    col->addWidget(player().parts.bt_state, 0, Qt::AlignHCenter);
    col->addWidget(picture, 0, Qt::AlignHCenter);
    col->addLayout(row);
    col->addStretch();
    return w;
}

// A centred picture used for sources that have nothing to control, such as the coaxial input's
// stack entry.
QWidget* player_layout_picture(QWidget* parent, const char* image) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(res_image(image));
    return l;
}
