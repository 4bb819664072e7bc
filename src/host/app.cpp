#include "host/app.h"

#include "core/i18n/i18n.h"
#include "core/link/local_probe.h"
#include "core/params/preset.h"
#include "core/params/value_text.h"
#include "host/connection_dialog.h"
#include "host/main_loop.h"
#include "host/osc/osc_port.h"
#include "host/root_window.h"
#include "ui/device_list/device_list.h"
#include "ui/frame/global_bar.h"
#include "ui/frame/interface_wiring.h"
#include "ui/media/media_service.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/registry/page_registry.h"
#include "ui/res/resources.h"
#include "ui/toolkit/overlays.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const INI_PATH = HOST_INI_NAME; // in the working directory

void make_preset(void*) {
    preset_file_write("preset.bin");
}
bool wait_datacenter(void*) {
    return wait_for_datacenter();
}

App& app_of(void* user) {
    return *static_cast<App*>(user);
}

// What the protocol engine tells the interface, and the main loop's wake-up;
// the control port also hears the device's name.
void fill_engine_hooks(App& app) {
    interface_wire_engine(*app.engine);
    media_service_set_log_level(app.settings.media_log_level);
    EngineHooks& h = app.engine->hooks;
    h.user = &app;
    h.wake_main_loop = [](void* u) { app_of(u).loop->wake(); };
    app.shown_device_name = h.show_device_name;
    h.show_device_name = [](void* u, const char* name) {
        App& a = app_of(u);
        if (a.osc) a.osc->set_device_name(name);
        if (a.shown_device_name) a.shown_device_name(u, name);
    };
}

void open_backend(App& app) {
    app.link = std::make_unique<DeviceLink>();
    DeviceLink& l = *app.link;
    const HostSettings& st = app.settings;
    l.mode = static_cast<LinkMode>(st.link_mode);
    std::snprintf(l.serial_path, sizeof l.serial_path, "%s", st.serial_path);
    l.serial_rate = st.serial_rate;
    if (st.tcp_port) l.tcp_port = static_cast<std::uint16_t>(st.tcp_port);
    l.print_tx = st.sw.print_link_tx;
    l.print_rx = st.sw.print_link_rx;
    l.wake = {MainLoop::wake_from_thread, app.loop};
    app.engine = std::make_unique<Engine>();
    Engine& e = *app.engine;
    e.settings.heartbeat_enabled = config_block.heartbeat_enabled != 0;
    e.settings.disable_online_lock = st.sw.disable_online_lock;
    e.settings.disable_resync = st.sw.disable_resync;
    e.settings.print_friendly_writes = st.sw.print_friendly_writes;
    engine_init(e, *app.store, l);
    e.names = &app.names;
    app.store->local_device_present = app.local_device_present;
    fill_engine_hooks(app);
    ui_context().discover_adapter = st.discover_adapter;
    ui_context().factory_access = st.factory_access;
    engine_open_link(e);
}

// Identifier names for the friendly dump of sent values: from the working
// directory, else from the source tree's protocol folder.
void load_names(App& app) {
    const char* const candidates[] = {"id_32ch.h", "../../app/protocol/id_32ch.h"};
    for (const char* path : candidates) {
        if (!QFileInfo::exists(QString::fromUtf8(path))) continue;
        param_names_load(app.names, path);
        std::printf("parse id enum %s!!!!\n",
                    std::strcmp(name_of_param(app.names, 4989), "ID_M0_END") == 0 ? "success"
                                                                                  : "fail");
        return;
    }
}

// The control port, when the settings ask for it; a port that cannot be
// opened is said on the console and the program runs without it.
void open_control_port(App& app) {
    if (!app.settings.osc_port) return;
    app.osc = std::make_unique<OscPort>();
    if (!app.osc->open(app.settings, *app.store, *app.engine,
                       {MainLoop::wake_from_thread, app.loop}, stdout))
        app.osc.reset();
}

} // namespace

App::App() = default;
App::~App() = default;

void init_ui_and_backend(App& app) {
    app.store = std::make_unique<ParamStore>();
    param_store_init(*app.store);
    app.store->take_over_panel = app.settings.sw.take_over_panel;
    app.store->disable_spectrum = app.settings.sw.disable_spectrum;
    interface_wire_store(*app.store);
    page_registry_init_built();
    main_frame_create(app.window->root_frame());
    // Keys and the wheel go to the page on screen.
    if (app.settings.sw.show_global_bar) main_frame_add_global_bar();
    HostInputSink sink;
    sink.on_key = [](void*, int key, bool pressed) {
        if (pressed) ui_deliver_key(key);
    };
    sink.on_encoder = [](void*, int encoder, int step) { ui_deliver_encoder(encoder, step); };
    host_set_input_sink(sink);
    app.loop = new MainLoop(main_loop_pass, &app);
    open_backend(app);
    open_control_port(app);
    main_frame_show_start_pages();
    device_list_open();
    app.supervisor = new QTimer(app.loop);
    QObject::connect(app.supervisor, &QTimer::timeout,
                     [&app] { link_supervisor_tick(*app.engine); });
    app.supervisor->start(1000);
    app.loop->start();
    app.backend_ready = true;
}

int main_loop_pass(void* p) {
    App& app = *static_cast<App*>(p);
    if (!app.backend_ready) return MainLoop::PERIOD_MS;
    // Control messages first, so that their writes leave in this pass; their
    // subscribers last, so that they hear what the device just reported.
    if (app.osc) app.osc->take(engine_now(*app.engine));
    backend_tick(*app.engine);
    int next = engine_ms_until_paced(*app.engine);
    if (app.osc) {
        const int due = app.osc->tell(engine_now(*app.engine));
        if (due >= 0 && due < next) next = due;
    }
    return next;
}

void app_probe_local_device(App& app) {
    app.probe = std::thread([&app] {
        const bool found = probe_local_datacenter();
        QMetaObject::invokeMethod(
            qApp,
            [&app, found] {
                app.local_device_present = found;
                if (app.store) app.store->local_device_present = found;
                std::printf("local device: %s\r\n", found ? "true" : "false");
            },
            Qt::QueuedConnection);
    });
}

int app_start(App& app, int argc, const char* const* argv) {
    if (config_block_is_factory(config_block)) app.settings.factory_access = true;
    if (app.settings.sw.print_friendly_writes) load_names(app);

    i18n_init(LANG_PACKS);
    char lang[HOST_SETTING_SIZE];
    read_language(INI_PATH, lang, sizeof lang);
    i18n_set_locale(lang);
    config_block.language_english = std::strcmp(lang, "en") == 0 ? 1 : 0;
    value_text_set_translator(i18n_text);
    app.settings.osc_port = read_osc_port(INI_PATH); // the command line may say otherwise

    app_probe_local_device(app);

    std::printf("parsing cmdline...\n");
    const int code = parse_options(argc, argv, app.settings, stdout);
    if (code != OPTIONS_CONTINUE) return code;
    std::printf("parse cmdline finished!\n");

    fonts_init();
    init_ui_and_backend(app);
    return OPTIONS_CONTINUE;
}

namespace {

// The per-user folder, made (with its parents) when missing and entered.
bool use_user_dir(void*) {
    char path[PATH_MAX];
    if (!user_dir_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), path, sizeof path)) {
        std::fputs("no per-user folder: neither XDG_CONFIG_HOME nor HOME is set\n", stdout);
        return false;
    }
    // Each missing folder on the way; entering it says what went wrong.
    for (char* p = path + 1; *p; ++p)
        if (*p == '/') {
            *p = 0;
            mkdir(path, 0700);
            *p = '/';
        }
    mkdir(path, 0700);
    if (chdir(path) != 0) {
        std::printf("cannot work in %s: %s\n", path, std::strerror(errno));
        return false;
    }
    return true;
}

// Options that end the program before it opens a window (help, the preset
// file, a bad option) need no display: they run before the application
// object connects to one.
int run_windowless_options(int argc, const char* const* args) {
    preset_file_write("preset.bin");
    EarlyActions early;
    early.make_preset = make_preset;
    early.wait_datacenter = wait_datacenter;
    early.use_user_dir = use_user_dir;
    const int early_code = parse_options_early(argc, args, early, stdout);
    if (early_code != OPTIONS_CONTINUE) return early_code;
    // A trial of the full option pass; its messages are printed only when
    // it would end the program, so that the real pass later prints them once.
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* trial_out = open_memstream(&text, &size);
    if (!trial_out) return OPTIONS_CONTINUE;
    HostSettings trial;
    const int code = parse_options(argc, args, trial, trial_out);
    std::fclose(trial_out);
    if (code != OPTIONS_CONTINUE) std::fputs(text, stdout);
    std::free(text);
    return code;
}

} // namespace

int app_main(int argc, char** argv) {
    // Diagnostics go out line by line, as a console shows them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto args = const_cast<const char* const*>(argv);
    const int early_code = run_windowless_options(argc, args);
    if (early_code != OPTIONS_CONTINUE) return early_code;
    QApplication qapp(argc, argv);
    App app;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
        app.settings.factory_access = true;

    host_settings_from_block(app.settings, config_block);
    app.settings.debug_mode = read_debug_mode(INI_PATH);
    if (app.settings.debug_mode && !run_connection_dialog(app.settings)) return 0;

    images_init();
    std::srand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch() /
                                     std::chrono::milliseconds(1)));

    RootWindow window;
    app.window = &window;
    const int code = app_start(app, argc, args);
    if (code == OPTIONS_CONTINUE) {
        window.show_for_screen();
        QApplication::exec();
    }
    if (app.probe.joinable()) app.probe.join();
    return code == OPTIONS_CONTINUE ? 0 : code;
}
