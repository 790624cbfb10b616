// The option panel window built and first shown, against its peer (a plain
// Qt window with the same controls fixed in code) shown the same way, on the
// offscreen platform.
//
// What is timed, for both: creating the top-level widget (for the panel,
// build_panel with a panel state computed beforehand, which creates every
// control and applies the state), show(), and processing events until the
// window is exposed and has received its first paint. Destroying the window
// afterwards is not timed. Run in a working folder whose `driver` names the
// data folder (the bundled sample/).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench/counted.h"
#include "bench/panel_peer.h"
#include "marketdata/price_store.h"
#include "panel/option_panel.h"
#include "panelwindow/frm225option.h"

namespace {

using namespace std::chrono_literals;

// The Sunday after the sample's newest close.
constexpr std::chrono::year_month_day kToday = 2026y / std::chrono::December / 13d;

// Notes the first paint event of one widget.
struct PaintWatch : QObject {
    QWidget* watched = nullptr;
    bool painted = false;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched && event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Shows `window` and processes events until it is exposed and painted.
// False when that does not happen within five seconds.
bool show_until_painted(QWidget& window) {
    PaintWatch watch;
    watch.watched = &window;
    window.installEventFilter(&watch);
    window.show();
    const QDeadlineTimer deadline(5000);
    while (!(watch.painted && window.windowHandle() != nullptr && window.windowHandle()->isExposed()) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.removeEventFilter(&watch);
    return watch.painted;
}

// Runs one timed creation and first show per iteration; the destruction is
// left out of the time. The first window of a kind loads its fonts, styles
// and pictures once for the whole process: it is shown before the timing.
void time_first_show(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& create) {
    if (!show_until_painted(*create())) {
        state.SkipWithError("the window was not painted within five seconds");
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QWidget> window;
        bool painted = false;
        {
            const bench::Counted counted;
            window = create();
            painted = show_until_painted(*window);
        }
        const auto end = std::chrono::steady_clock::now();
        if (!painted) {
            state.SkipWithError("the window was not painted within five seconds");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        window.reset();
        QCoreApplication::processEvents();
    }
}

panel::PanelState sample_state() {
    marketdata::PriceStore store;
    return panel::run_startup(store, std::filesystem::current_path(), kToday);
}

void no_message(QWidget*, const windowkit::Message&) {}

void BM_PanelWindowShown(benchmark::State& state) {
    panel::PanelState computed;
    try {
        computed = sample_state();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    time_first_show(state, [&] { return panelwindow::build_panel(computed, no_message); });
}
BENCHMARK(BM_PanelWindowShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PanelPeerShown(benchmark::State& state) { time_first_show(state, panelpeer::build_window); }
BENCHMARK(BM_PanelPeerShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // No display is needed; an explicit platform given by the caller wins.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
