/*
 * The top-level window of the interface. It holds one frame box at the display's size, sends
 * mapped keys and wheel steps to the host input sink, handles the undo and redo shortcuts itself,
 * and imports a single dropped scene file. When VORNE32_BENCH is set it prints a marker after the
 * first paint. PointerClamp, installed on the whole application, resends mouse moves and releases
 * that leave the display, with their point clamped to it, so widgets near the edge keep receiving
 * them.
 */
#include "host/root_window.h"

#include "ui/history/history_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdio>

namespace {

// The path of a dropped scene file, or an empty text for anything else.
QString dropped_scene_file(const QMimeData* data) {
    // Only a drop of exactly one URL that is a local file counts.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    // The extension test ignores case, so ".SCN" is accepted.
    return path.endsWith(QStringLiteral(".scn"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

RootWindow::RootWindow() {
    setWindowTitle(QStringLiteral("VORNE32"));
    setWindowIcon(QIcon(QStringLiteral(":/res/vorne32.png")));
    resize(DISPLAY_WIDTH, DISPLAY_HEIGHT);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new Box(this);
    frame->set_style_record({255, 0x0000, 0, 0, 0xFFFF, 255});
    layout->addWidget(frame);
    frame_ = frame;
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Pointer positions outside the display reach the widgets at its edge.
    QCoreApplication::instance()->installEventFilter(new PointerClamp(this));
}

void RootWindow::show_for_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail =
        screen ? screen->availableGeometry().size() : QSize(DISPLAY_WIDTH, DISPLAY_HEIGHT);
    // A screen smaller than the display maximises the window; without a screen the display size is
    // assumed, so it is shown normally.
    if (avail.width() < DISPLAY_WIDTH || avail.height() < DISPLAY_HEIGHT)
        showMaximized();
    else
        show();
}

bool RootWindow::event(QEvent* e) {
    // Start-up measurements watch for this line.
    if (e->type() == QEvent::UpdateRequest && !first_frame_reported_ &&
        qEnvironmentVariableIsSet("VORNE32_BENCH")) {
        // The base class paints first, so the line is printed after the first frame, once.
        const bool handled = QWidget::event(e);
        first_frame_reported_ = true;
        std::printf("first frame painted\n");
        std::fflush(stdout);
        return handled;
    }
    return QWidget::event(e);
}

void RootWindow::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Exact matches: Ctrl+Alt+Z does neither undo nor redo, and the shortcuts never reach the
    // sink.
    if (e->key() == Qt::Key_Z && (mods == Qt::ControlModifier)) {
        surface_undo();
        return;
    }
    if ((e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (e->key() == Qt::Key_Y && mods == Qt::ControlModifier)) {
        surface_redo();
        return;
    }
    const HostInputSink& sink = host_input_sink();
    const int code = host_key_code(e->key());
    // Keys host_key_code maps to 0 are dropped; repeated presses do reach the sink.
    if (code && sink.on_key) sink.on_key(sink.user, code, true);
}

void RootWindow::keyReleaseEvent(QKeyEvent* e) {
    const HostInputSink& sink = host_input_sink();
    const int code = host_key_code(e->key());
    // Repeated releases are skipped, so a held key ends with one release.
    if (code && sink.on_key && !e->isAutoRepeat()) sink.on_key(sink.user, code, false);
}

void RootWindow::wheelEvent(QWheelEvent* e) {
    // wheel_ accumulates angle deltas into whole steps, which go to encoder 0; the event is
    // accepted even when no step results.
    const int steps = wheel_.add(e->angleDelta().y());
    const HostInputSink& sink = host_input_sink();
    if (steps && sink.on_encoder) sink.on_encoder(sink.user, 0, steps);
    e->accept();
}

bool PointerClamp::eventFilter(QObject* o, QEvent* e) {
    // The copy sent below passes through this filter again; the flag lets it through untouched.
    if (resending_) return false;
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // Only widgets in the display's window are clamped.
    if (!w || w->window() != display_->window()) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const QPointF in_display = display_->mapFromGlobal(me->globalPosition());
    const QPointF clamped = host_clamp_point(in_display, display_->size());
    // Points already inside the display pass unchanged.
    if (clamped == in_display) return false;
    const QPointF global = display_->mapToGlobal(clamped);
    // The copy keeps button, buttons and modifiers, with the clamped point given in w's
    // coordinates.
    QMouseEvent copy(me->type(), w->mapFromGlobal(global), global, me->button(), me->buttons(),
                     me->modifiers());
    resending_ = true;
    QCoreApplication::sendEvent(w, &copy);
    resending_ = false;
    // Returning true swallows the original event.
    return true;
}

void RootWindow::dragEnterEvent(QDragEnterEvent* e) {
    // The drag is accepted only for a single local scene file, so other drops are refused up
    // front.
    if (!dropped_scene_file(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void RootWindow::dropEvent(QDropEvent* e) {
    const QString path = dropped_scene_file(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    scene_import_dropped(path);
}
