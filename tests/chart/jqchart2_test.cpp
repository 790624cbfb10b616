// The option chart window on the sample data, without a display: what it
// shows against the panel and the text tool, the read-out, zoom and pan, the
// export and a failed start.

#include <QApplication>
#include <QAreaSeries>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "chart/chart_data.h"
#include "chartwindow/jqchart2.h"
#include "numbers/numeric.h"
#include "odds/risk.h"
#include "odds/risk_captions.h"
#include "panel/option_panel.h"
#include "strikes/bands.h"
#include "tests/support/imported_folder.h"
#include "tests/support/live_window.h"
#include "tests/support/program_run.h"
#include "tests/support/test_clock.h"

namespace {

// The sample folder's path is compiled in as a macro, so the tests find it whatever the current
// directory is. Tests that need to change a file work on a copy.
const std::filesystem::path kSampleFolder = OPTION225_SAMPLE_FOLDER;
// The chart window's caption, which its title starts with (design::window_title).
const std::string kChartCaption = "オプションチャート — 日経平均 (1004)";
// A Sunday, two days after the sample's newest candle of 2026/12/11. It must stay in step with the
// "2026-12-13" handed to the text tool below, or the window and the tool would count trading days
// from different dates.
constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::month{12},
                                             std::chrono::day{13}};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The store lives only for this call, while the returned data goes on to be used after it.
chart::ChartData sample_chart() {
    marketdata::PriceStore store;
    return chart::load_chart_data(store, kSampleFolder, kToday);
}

// The state is looked up by the panel's control names, such as state["Label8(0)"], and gives the
// tests a second reading of the same prices to hold the chart against.
panel::PanelState sample_panel() {
    marketdata::PriceStore store;
    return panel::run_startup(store, kSampleFolder, kToday);
}

using testsupport::kLiveDayAfter;
using testsupport::kLiveToday;
using testsupport::kLiveUpdateMs;
using testsupport::no_message_expected;

// The chart window on the sample data, shown.
struct Shown {
    // Declared before the window because members are initialised in this order and the window is
    // built from this data. The tests also read it back as the expected values.
    chart::ChartData data = sample_chart();
    std::unique_ptr<QWidget> window = chartwindow::build_chart_window(data, no_message_expected());
    Shown() {
        window->show();
        // qFatal ends the whole run. QVERIFY would merely return from this constructor and let the
        // test go on with a window whose geometry and mouse positions mean nothing yet.
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the chart window was never exposed");
    }
    // A missing view stops the run here, so callers may use the pointer without a check of their
    // own.
    QChartView* view(const char* name) const {
        auto* view = window->findChild<QChartView*>(name);
        if (view == nullptr) qFatal("no chart view %s", name);
        return view;
    }
};

// Splits a yyyymmdd number: 20261211 / 10000 is 2026, 20261211 / 100 % 100 is 12 and 20261211 %
// 100 is 11.
QDate date_of(std::int32_t number) { return QDate(number / 10000, number / 100 % 100, number % 100); }

// The date is taken in the machine's local time zone, so a timestamp near midnight could fall on a
// neighbouring day if it were written in another zone.
QDate date_at(qreal msecs) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs)).date(); }

// Keeps the order in which the chart lists its series, and the tests rely on that order when they
// index the result. The edges of a QAreaSeries are not series of the chart, so the cone's outlines
// do not turn up among the lines.
template <typename Series>
QList<Series*> series_of(QChart* chart) {
    QList<Series*> found;
    for (QAbstractSeries* series : chart->series())
        if (auto* s = qobject_cast<Series*>(series)) found.push_back(s);
    return found;
}

// The band lines run level, the SQ markers upright.
QList<QLineSeries*> lines_where(QChart* chart, bool level) {
    QList<QLineSeries*> found;
    for (QLineSeries* line : series_of<QLineSeries>(chart)) {
        const QList<QPointF> points = line->points();
        // The two ends are compared without tolerance, since a level or upright line repeats the
        // same coordinate. Lines with more or fewer than two points are passed over.
        if (points.size() == 2 && (level ? points[0].y() == points[1].y() : points[0].x() == points[1].x()))
            found.push_back(line);
    }
    return found;
}

// Both the side and the type must match, because a chart may carry several axes. qFatal does not
// return, so there is no null result for callers to handle.
template <typename Axis>
Axis* axis_of(QChart* chart, Qt::Alignment side) {
    for (QAbstractAxis* axis : chart->axes())
        if (axis->alignment() == side)
            if (auto* found = qobject_cast<Axis*>(axis)) return found;
    qFatal("no such axis");
}

// value(0) yields a null pointer when the chart has no candle series, where indexing would be out
// of range.
QCandlestickSeries* candles_of(QChart* chart) { return series_of<QCandlestickSeries>(chart).value(0); }

// The ends are whole milliseconds, so two ranges can be compared for equality, as the tests of the
// Home key do.
std::pair<qint64, qint64> time_range(QChart* chart) {
    const auto* axis = axis_of<QDateTimeAxis>(chart, Qt::AlignBottom);
    return {axis->min().toMSecsSinceEpoch(), axis->max().toMSecsSinceEpoch()};
}

// The viewport point of a value of the candle series.
QPoint viewport_point(QChartView* view, QPointF value) {
    QChart* chart = view->chart();
    // Goes from a value to the chart's coordinates, then the scene's, then the viewport's. The
    // candle series is named so that its own time and price axes do the mapping.
    return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, candles_of(chart))));
}

// An angle of 120 is one notch of an ordinary wheel, positive away from the user. sendEvent
// delivers before it returns, so the event may live on the stack and the new range can be read
// straight afterwards.
void wheel(QWidget* viewport, QPoint at, int angle) {
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// What option225-text --risk --json prints in the sample folder today.
nlohmann::json text_tool_odds() {
    // The odds come from a separate process with its date set to kToday, so the comparison covers
    // the tool's real output and not just a shared function. A non-zero exit stops the run before
    // anything is parsed.
    const testsupport::ProgramRun run = testsupport::run_program({.program = OPTION225_TEXT,
                                                                  .arguments = {"--risk", "--json"},
                                                                  .folder = kSampleFolder,
                                                                  .today = "2026-12-13"});
    if (run.status != 0) qFatal("option225-text --risk failed: %s", run.err.c_str());
    return nlohmann::json::parse(run.out);
}

QString percent(const nlohmann::json& probability) {
    // JSON null stands for a probability that could not be given. It has to be turned into nullopt
    // first, as get<double>() throws on null; percent_text then chooses the wording for both
    // cases.
    return qs(odds::percent_text(probability.is_null() ? std::nullopt
                                                       : std::optional<double>(probability.get<double>())));
}

bool covers_japanese(const QFont& font) {
    // QFontInfo tells which family was really picked for the font. The requested family could name
    // a Japanese font that is not installed.
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese);
}

using namespace std::chrono_literals;

// A chart left open on a folder that option225-import writes.
testsupport::LiveWindow live_chart(int days, std::chrono::milliseconds time_of_day) {
    // The time of day is where the test's clock starts: noon keeps midnight out of a test, while a
    // moment just before it lets the date change during one. The callback opens the chart with the
    // folder and clock the helper made.
    return {std::filesystem::path(OPTION225_IMPORT), days, time_of_day,
            [](const std::filesystem::path& folder, const appsupport::Clock& clock) {
                return chartwindow::open_chart(folder, clock, no_message_expected());
            }};
}

chart::ChartData chart_on(const std::filesystem::path& folder, std::chrono::year_month_day today) {
    marketdata::PriceStore store;
    return chart::load_chart_data(store, folder, today);
}

// Everything the window draws, item by item: title, read-out, and for each
// pane its title, every series with its values and every axis with its range
// and labels.
QStringList drawn(QWidget& window) {
    // The title must stay the first item: the broken folder test drops it with mid(1) to compare
    // all the rest.
    QStringList items{window.windowTitle(), window.findChild<QLabel*>("readout")->text()};
    for (const char* name : {"priceView", "weeklyView"}) {
        QChart* chart = window.findChild<QChartView*>(name)->chart();
        items << chart->title();
        for (QAbstractSeries* series : chart->series()) {
            items << series->name();
            // The type checks stand side by side, not as else branches. A series that matches none
            // of them still leaves its name in the list.
            if (auto* candles = qobject_cast<QCandlestickSeries*>(series))
                for (const QCandlestickSet* set : candles->sets())
                    items << QString("%1 %2 %3 %4 %5")
                                 .arg(set->timestamp())
                                 .arg(set->open())
                                 .arg(set->high())
                                 .arg(set->low())
                                 .arg(set->close());
            if (auto* line = qobject_cast<QLineSeries*>(series))
                for (const QPointF& point : line->points())
                    items << QString("%1 %2").arg(point.x()).arg(point.y());
            // An area series is not a line series, so its values are reached through its upper and
            // lower edges.
            if (auto* cone = qobject_cast<QAreaSeries*>(series))
                for (const QLineSeries* edge : {cone->upperSeries(), cone->lowerSeries()})
                    for (const QPointF& point : edge->points())
                        items << QString("%1 %2").arg(point.x()).arg(point.y());
        }
        for (QAbstractAxis* axis : chart->axes()) {
            // QCategoryAxis derives from QValueAxis, so a label axis passes here as well and gives
            // its range in addition to the labels listed below.
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                items << QString("%1 %2").arg(value->min()).arg(value->max());
            if (auto* time = qobject_cast<QDateTimeAxis*>(axis))
                items << time->min().toString() + " " + time->max().toString();
            if (auto* labels = qobject_cast<QCategoryAxis*>(axis)) items << labels->categoriesLabels();
        }
    }
    // The odds table, cell by cell with the tooltips.
    const QTableWidget* odds = window.findChild<QTableWidget*>("riskTable");
    // Cells without an item, such as those covered by a span, add nothing. A cell that gains or
    // loses its item therefore changes the length of the list and shows up in a comparison.
    for (int row = 0; row < odds->rowCount(); ++row)
        for (int column = 0; column < odds->columnCount(); ++column)
            if (const QTableWidgetItem* item = odds->item(row, column))
                items << item->text() << item->toolTip();
    return items;
}

// What a chart started afresh on `folder` on `today` draws.
QStringList drawn_after_a_fresh_start(const std::filesystem::path& folder,
                                      std::chrono::year_month_day today) {
    // The fresh window is never shown. drawn() reads titles, values and ranges and no pixels, so
    // it can still be compared with a window on the screen, provided none of those depend on the
    // window's size.
    const auto fresh = chartwindow::build_chart_window(chart_on(folder, today), no_message_expected());
    return drawn(*fresh);
}

}  // namespace

// Each private slot is one test, run by Qt Test in the order of declaration. Every test builds its
// own window or data, so none depends on what an earlier one left behind.
class Jqchart2Test : public QObject {
    Q_OBJECT

private slots:
    void opens_showing_the_sample_candles() {
        const Shown shown;
        // The second argument says that the data is the sample, the third is the notice about its
        // age. With the newest close two days old that notice is empty.
        QCOMPARE(shown.window->windowTitle(), qs(design::window_title(kChartCaption, true, "")));
        QCOMPARE(shown.window->palette().color(QPalette::Window), QColor(192, 255, 192));
        QVERIFY(!shown.window->windowIcon().isNull());

        QChart* price = shown.view("priceView")->chart();
        QCOMPARE(price->title(),
                 qs("日経平均 日足　" + shown.data.latest_close_text + design::kSampleDataNotice + "　" +
                    odds::volatility_text(shown.data.risk)));
        QCOMPARE(price->backgroundBrush().color(), QColor(192, 255, 192));
        QCandlestickSeries* candles = candles_of(price);
        QVERIFY(candles != nullptr);
        const QList<QCandlestickSet*> sets = candles->sets();
        QCOMPARE(sets.size(), 300);
        // Candles are matched by position, so the chart must keep the order of the data and leave
        // no day out.
        for (qsizetype i = 0; i < sets.size(); ++i) {
            const chart::Candle& c = shown.data.candles[static_cast<std::size_t>(i)];
            QCOMPARE(date_at(sets[i]->timestamp()), date_of(c.date));
            QCOMPARE(sets[i]->open(), qreal{c.open});
            QCOMPARE(sets[i]->high(), qreal{c.high});
            QCOMPARE(sets[i]->low(), qreal{c.low});
            QCOMPARE(sets[i]->close(), qreal{c.close});
        }
        QCOMPARE(date_at(sets.front()->timestamp()), QDate(2025, 9, 17));
        QCOMPARE(date_at(sets.back()->timestamp()), QDate(2026, 12, 11));
        // Every candle lies inside the opening view.
        const auto [min, max] = time_range(price);
        // Strict on both sides: a candle on the very edge of the view would be cut in half.
        QVERIFY(min < sets.front()->timestamp() && sets.back()->timestamp() < max);

        // The newest candle's read-out until the pointer finds another.
        auto* readout = shown.window->findChild<QLabel*>("readout");
        QCOMPARE(readout->text(), qs(chart::readout(shown.data.candles.back())));
        QVERIFY2(covers_japanese(readout->font()), qPrintable(QFontInfo(readout->font()).family()));
        QVERIFY(covers_japanese(axis_of<QCategoryAxis>(price, Qt::AlignRight)->labelsFont()));
        QVERIFY(covers_japanese(price->legend()->font()));
    }

    // A month after the sample's last close, both titles say up to when the
    // data goes.
    void old_data_said_in_the_titles() {
        // The same files with a later date. Nothing but the clock makes the data old.
        const chart::ChartData data = chart_on(kSampleFolder, std::chrono::year{2027} / 1 / 13);
        const auto window = chartwindow::build_chart_window(data, no_message_expected());
        // The date in the notice is that of the newest candle, not of today.
        const QString notice = "（2026/12/11 までのデータです：最新ではありません）";
        QCOMPARE(window->windowTitle(), qs(design::window_title(kChartCaption, true, notice.toStdString())));
        // The sample notice is spelled out here, where the opening test uses the constant, so a
        // change to its wording is noticed. The order is close, sample notice, age notice,
        // volatility.
        QCOMPARE(window->findChild<QChartView*>("priceView")->chart()->title(),
                 qs("日経平均 日足　" + data.latest_close_text) +
                     "（サンプルデータ：実際の価格ではありません）" + notice + "　" +
                     qs(odds::volatility_text(data.risk)));
    }

    // The sample's prices without its marker are real data to the chart.
    void real_data_carries_no_sample_notice() {
        QTemporaryDir copy;
        // Copied so that removing the marker leaves the shared sample folder alone. The temporary
        // folder already exists and the sample's contents are copied into it; it is deleted when
        // the test ends.
        std::filesystem::copy(kSampleFolder, copy.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        // remove() returns false if the marker is not there, so a renamed marker file fails here
        // and not in a puzzling way further down.
        QVERIFY(QFile::remove(copy.filePath("data/SAMPLE-DATA.txt")));
        marketdata::PriceStore store;
        const chart::ChartData data = chart::load_chart_data(store, copy.path().toStdString(), kToday);
        QVERIFY(!data.sample_data);
        const auto window = chartwindow::build_chart_window(data, no_message_expected());
        QCOMPARE(window->windowTitle(), qs(design::window_title(kChartCaption, false, "")));
        QCOMPARE(window->findChild<QChartView*>("priceView")->chart()->title(),
                 qs("日経平均 日足　" + data.latest_close_text + "　" + odds::volatility_text(data.risk)));
    }

    void band_lines_carry_the_panels_values() {
        const Shown shown;
        const panel::PanelState state = sample_panel();
        QChart* price = shown.view("priceView")->chart();
        // The two-point level lines come in the order of strikes::kBands, which lets one index
        // serve the bands, the price labels and the strike labels of the panel.
        const QList<QLineSeries*> bands = lines_where(price, true);
        QCOMPARE(bands.size(), 6);
        auto* labels = axis_of<QCategoryAxis>(price, Qt::AlignRight);
        for (std::size_t i = 0; i < strikes::kBands.size(); ++i) {
            const QString name =
                qs(state[panel::kBandPriceLabels[i]].text + "  " + state[panel::kStrikeLabels[i]].text);
            QLineSeries* line = bands[static_cast<qsizetype>(i)];
            QCOMPARE(line->name(), name);
            const qreal y = line->points()[0].y();
            // The panel shows whole numbers while the line's height is a floating-point value, so
            // the height goes through a whole-number format before the comparison.
            QCOMPARE(qs(numbers::format_pattern(y, "####0")), qs(state[panel::kBandPriceLabels[i]].text));
            // Labelled on the right at the line's own height, within the view.
            QVERIFY(labels->categoriesLabels().contains(name));
            // A category's label belongs to its end value, so this is the height at which the
            // label is placed.
            QCOMPARE(labels->endValue(name), y);
            QVERIFY(labels->min() < y && y < labels->max());
        }
        // The first and last band as literal text. The loop compares two computed results and
        // would not notice if both went wrong in the same way.
        QCOMPARE(bands[0]->name(), QString("45448  コール    45500"));
        QCOMPARE(bands[5]->name(), QString("31616  プット    31500"));
        const auto* left = axis_of<QValueAxis>(price, Qt::AlignLeft);
        // The labels are on an axis of their own. They stand beside their lines only while that
        // axis has the same range as the price axis.
        QCOMPARE(labels->min(), left->min());
        QCOMPARE(labels->max(), left->max());
    }

    void sq_markers_on_the_panels_dates() {
        const Shown shown;
        const panel::PanelState state = sample_panel();
        QChart* price = shown.view("priceView")->chart();
        const QList<QLineSeries*> markers = lines_where(price, false);
        // Three contract months and one weekly day.
        QCOMPARE(markers.size(), 4);
        const auto [min, max] = time_range(price);
        const char* const names[] = {"当限SQ ", "翌限月SQ ", "翌々限月SQ "};
        for (int i = 0; i < 3; ++i) {
            // "SQ日は2027/01/08です。"
            const QString tooltip = qs(state["Label8(" + std::to_string(i) + ")"].tooltip);
            // "SQ日は" is four characters and yyyy/MM/dd is ten, so mid(4, 10) cuts 2027/01/08 out
            // of the example above.
            const QString date = tooltip.mid(4, 10);
            QCOMPARE(markers[i]->name(), names[i] + date);
            const qreal x = markers[i]->points()[0].x();
            QCOMPARE(date_at(x), QDate::fromString(date, "yyyy/MM/dd"));
            QVERIFY(min < x && x < max);
        }
        QCOMPARE(markers[0]->name(), QString("当限SQ 2027/01/08"));
        // Then the next weekly SQ day's, as the chart model names it.
        const chart::SqMarker weekly = chart::sq_markers(shown.data).back();
        QCOMPARE(markers[3]->name(), QString("週次SQ 2026/12/18"));
        QCOMPARE(date_at(markers[3]->points()[0].x()), date_of(weekly.date));
        // The labels run by date, not in the order of the markers: 12/18 is the fourth marker but
        // the first label. QCategoryAxis needs rising end values and does not take a category that
        // ends below the one before it.
        QCOMPARE(axis_of<QCategoryAxis>(price, Qt::AlignTop)->categoriesLabels(),
                 QStringList({"12/18", "01/08", "02/12", "03/12"}));
    }

    void cone_and_header_carry_the_text_tools_odds() {
        const Shown shown;
        const nlohmann::json odds = text_tool_odds();
        QChart* price = shown.view("priceView")->chart();
        // The title must end with both volatilities, each with one decimal place, so nothing may
        // be appended after them.
        QVERIFY(price->title().endsWith(
            qs("　HV20 " + numbers::format_pattern(odds["hv20"].get<double>(), "##0.0") + "%  HV60 " +
               numbers::format_pattern(odds["hv60"].get<double>(), "##0.0") + "%")));
        const QList<QAreaSeries*> cone = series_of<QAreaSeries>(price);
        QCOMPARE(cone.size(), 2);
        // The wider one behind; both from the latest close to each SQ marker.
        const std::pair<const char*, const char*> sigmas[] = {{"2σ 予想変動幅", "twoSigma"},
                                                              {"1σ 予想変動幅", "oneSigma"}};
        // Series are drawn in the order they were added, so index 0, the two sigma area, lies
        // behind the narrower one.
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(cone[c]->name(), QString(sigmas[c].first));
            const QList<QPointF> upper = cone[c]->upperSeries()->points(),
                                 lower = cone[c]->lowerSeries()->points();
            // Four points: the latest close and one for each of the three contract months' SQ
            // days.
            QCOMPARE(upper.size(), 4);
            QCOMPARE(lower.size(), 4);
            QCOMPARE(date_at(upper[0].x()), QDate(2026, 12, 11));
            QVERIFY(upper[0].y() == odds["close"].get<double>());
            // Both edges start in the same point, as the latest close is known and has no spread.
            QCOMPARE(lower[0], upper[0]);
            for (int q = 0; q < 3; ++q) {
                // Point 0 is the latest close, so SQ day q is point q + 1. In the tool's output
                // each sigma is a pair with the lower price first.
                const nlohmann::json& sq = odds["sq"][q];
                const QDate date = QDate::fromString(qs(sq["date"].get<std::string>()), "yyyy/MM/dd");
                QCOMPARE(date_at(upper[q + 1].x()), date);
                QCOMPARE(date_at(lower[q + 1].x()), date);
                // Every digit: QCOMPARE would compare doubles loosely.
                QVERIFY(lower[q + 1].y() == sq[sigmas[c].second][0].get<double>());
                QVERIFY(upper[q + 1].y() == sq[sigmas[c].second][1].get<double>());
            }
            // Within the opening view.
            const auto* left = axis_of<QValueAxis>(price, Qt::AlignLeft);
            QVERIFY(left->min() < lower.back().y() && upper.back().y() < left->max());
        }
    }

    void odds_table_carries_the_text_tools_odds() {
        const Shown shown;
        const nlohmann::json odds = text_tool_odds();
        const panel::PanelState state = sample_panel();
        auto* table = shown.window->findChild<QTableWidget*>("riskTable");
        QVERIFY(table != nullptr);
        // Two sections of two heading rows and six band rows give 16 rows, with the weekly section
        // starting at row 8. Two leading columns and three contract months of four columns each
        // give 14.
        QCOMPARE(table->rowCount(), 16);
        QCOMPARE(table->columnCount(), 14);
        QCOMPARE(table->item(0, 0)->text(), QString("バンド"));
        QCOMPARE(table->rowSpan(0, 0), 2);
        QCOMPARE(table->item(0, 1)->text(), QString("権利行使価格"));
        // The contract months' SQ days, then the weekly ones' section under
        // its own heading rows: each SQ day's estimate (over `width` - 2
        // columns), model and history.
        struct Section {
            const char* key;
            int top, width;
        };
        QCOMPARE(table->item(8, 0)->text(), QString("週次SQ"));
        QCOMPARE(table->item(8, 0)->toolTip(), QString::fromUtf8(odds::kWeeklySqHeading));
        QCOMPARE(table->rowSpan(8, 0), 2);
        QCOMPARE(table->columnSpan(8, 0), 2);
        for (const auto& [key, top, width] : {Section{"sq", 0, 4}, Section{"weekly", 8, 3}})
            for (int q = 0; q < static_cast<int>(odds[key].size()); ++q) {
                const nlohmann::json& sq = odds[key][q];
                // The second contract month (q = 1, width 4) starts at column 6, with its estimate
                // over columns 6 and 7, the model in 8 and the history in 9. The second weekly day
                // (width 3) starts at column 5, with the model in 6 and the history in 7.
                const int column = 2 + width * q;
                const int model = column + width - 2;
                // Contract months carry a caption before the date, weekly days the date alone. The
                // conditional reads kSqCaptions only in the first section, so the number of weekly
                // days is not tied to the number of captions.
                QCOMPARE(table->item(top, column)->text(),
                         qs((top == 0 ? std::string(sqcalendar::kSqCaptions[q]) + " " : std::string()) +
                            sq["date"].get<std::string>() + "（残り" +
                            std::to_string(sq["tradingDays"].get<int>()) + "営業日）"));
                QCOMPARE(table->columnSpan(top, column), width);
                QCOMPARE(table->item(top + 1, column)->text(), QString("到達(推定)"));
                QCOMPARE(table->item(top + 1, model)->text(), QString("理論"));
                QCOMPARE(table->item(top + 1, model + 1)->text(), QString("過去"));
                for (int b = 0; b < 6; ++b) {
                    const nlohmann::json& strike = sq["strikes"][b];
                    const int row = top + 2 + b;
                    QCOMPARE(table->item(row, 0)->text(), qs(strike["band"].get<std::string>()));
                    QCOMPARE(table->item(row, 1)->text(),
                             qs(state[panel::kStrikeLabels[static_cast<std::size_t>(b)]].text));
                    // The estimate first in the table's own type, its ingredients smaller.
                    QCOMPARE(table->item(row, column)->text(), percent(strike["estimate"]));
                    QCOMPARE(table->columnSpan(row, column), width - 2);
                    QCOMPARE(table->item(row, model)->text(), percent(strike["touch"]));
                    QCOMPARE(table->item(row, model + 1)->text(), percent(strike["historyTouch"]));
                    QCOMPARE(table->item(row, column)->font().pointSizeF(), table->font().pointSizeF());
                    QVERIFY(table->item(row, model)->font().pointSizeF() < table->font().pointSizeF());
                    QVERIFY(table->item(row, model + 1)->font().pointSizeF() < table->font().pointSizeF());
                    // The same settlement figures are expected in the tooltips of all three cells,
                    // so it does not matter which of them the pointer rests on.
                    for (const int cell : {column, model, model + 1}) {
                        const QString tooltip = table->item(row, cell)->toolTip();
                        QVERIFY2(tooltip.contains("理論 " + percent(strike["settleBeyond"]) + "、過去 " +
                                                  percent(strike["historySettleBeyond"])),
                                 qPrintable(tooltip));
                        QVERIFY2(tooltip.contains("過去の期間の数: " +
                                                  QString::number(strike["historyWindows"].get<int>())),
                                 qPrintable(tooltip));
                    }
                }
            }
        // One tooltip in full, for the highest band on the first SQ day, to fix the line breaks
        // and wording that the contains() checks leave open.
        QCOMPARE(table->item(2, 2)->toolTip(),
                 QString("到達: 推定 0.0%（理論 0.0%、過去 0.0%）\nSQ時に権利行使価格以上: 理論 0.0%、過去 "
                         "0.0%\n過去の期間の数: 296（4週ずつ）"));
        // The last cell of the contract months' section: row 7 is the sixth band, and the third
        // month starts at column 10, which puts its history in column 13.
        QCOMPARE(table->item(7, 13)->text(), QString("0.0%"));

        // Every row in sight, with the note under it.
        QCOMPARE(table->viewport()->height(), table->verticalHeader()->length());
        auto* note = shown.window->findChild<QLabel*>("riskNote");
        QVERIFY(note != nullptr);
        QCOMPARE(note->text(), QString::fromUtf8(odds::kRiskNote));
        // isVisible() stays true for a widget that its parent clips away entirely. The visible
        // region tells whether some part of it can be seen.
        QVERIFY(note->isVisible() && !note->visibleRegion().isEmpty());
        // Under the panes, the note under it, in the window's coordinates.
        const QRect in_window(table->mapTo(shown.window.get(), QPoint(0, 0)), table->size());
        QVERIFY(note->geometry().top() >= in_window.bottom());
        QVERIFY(in_window.top() >= shown.window->findChild<QWidget*>("chartArea")->geometry().bottom());
    }

    void reliability_plot_beside_the_odds() {
        const Shown shown;
        const chart::ChartData data = sample_chart();
        auto* view = shown.window->findChild<QChartView*>("reliabilityView");
        QVERIFY(view != nullptr && view->isVisible());
        const std::vector<chart::ReliabilityPoint> points = chart::reliability_points(data);
        const QList<QScatterSeries*> dots = series_of<QScatterSeries>(view->chart());
        // Every point has a series to itself, because the label format belongs to a series and
        // each dot shows its own count.
        QCOMPARE(dots.size(), static_cast<qsizetype>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            QCOMPARE(dots[static_cast<qsizetype>(i)]->at(0), QPointF(points[i].said, points[i].happened));
            QCOMPARE(dots[static_cast<qsizetype>(i)]->pointLabelsFormat(),
                     QString::number(points[i].count) + "件");
        }
        auto* note = shown.window->findChild<QLabel*>("reliabilityNote");
        QVERIFY(note != nullptr && note->isVisible());
        QCOMPARE(note->text(), qs(chart::reliability_note(data)));
        // The weekly SQ days' scores chosen above the plot, then the contract
        // months' again.
        auto* choice = shown.window->findChild<QComboBox*>("reliabilityChoice");
        QVERIFY(choice != nullptr && choice->isVisible());
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->currentText(), QString("月次SQ"));
        QCOMPARE(choice->itemText(1), QString("週次SQ"));
        // Weekly comes first because the box opens on the contract months. Choosing those first
        // would change nothing and prove nothing.
        for (const oddstrack::Horizons horizons : {oddstrack::kWeekly, oddstrack::kMonthly}) {
            // The enumerator doubles as the position in the box, so the order of the entries and
            // the values of oddstrack::Horizons have to agree.
            choice->setCurrentIndex(horizons);
            const std::vector<chart::ReliabilityPoint> chosen = chart::reliability_points(data, horizons);
            // The series are fetched anew after every choice, since the plot may have replaced
            // them and the earlier pointers need not be valid any more.
            const QList<QScatterSeries*> shown_dots = series_of<QScatterSeries>(view->chart());
            QCOMPARE(shown_dots.size(), static_cast<qsizetype>(chosen.size()));
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                QCOMPARE(shown_dots[static_cast<qsizetype>(i)]->at(0),
                         QPointF(chosen[i].said, chosen[i].happened));
                QCOMPARE(shown_dots[static_cast<qsizetype>(i)]->pointLabelsFormat(),
                         QString::number(chosen[i].count) + "件");
            }
            QCOMPARE(note->text(), qs(chart::reliability_note(data, horizons)));
        }
        // Beside the odds table, not over it.
        auto* table = shown.window->findChild<QTableWidget*>("riskTable");
        QVERIFY(view->mapTo(shown.window.get(), QPoint(0, 0)).x() >=
                table->mapTo(shown.window.get(), QPoint(table->width(), 0)).x());
    }

    void without_a_volatility_no_cone() {
        chart::ChartData data = sample_chart();
        // Clears the 20-day volatility together with the contract months' sigmas and touch odds
        // that a chart without it would lack. The 60-day figure stays, so the title must show a
        // dash for one and still name the other.
        data.risk.hv20.reset();
        for (odds::SqOdds& sq : data.risk.sq) {
            sq.one_sigma.reset();
            sq.two_sigma.reset();
            for (odds::StrikeOdds& strike : sq.strikes) strike.touch.reset();
        }
        const std::unique_ptr<QWidget> window = chartwindow::build_chart_window(data, no_message_expected());
        QChart* price = window->findChild<QChartView*>("priceView")->chart();
        QVERIFY(series_of<QAreaSeries>(price).isEmpty());
        QVERIFY(price->title().contains("HV20 －  HV60 "));
        // Row 2 is the first band. Column 4 is the first SQ day's model: it starts at column 2 and
        // its estimate takes two columns.
        QCOMPARE(window->findChild<QTableWidget*>("riskTable")->item(2, 4)->text(), QString("－"));
    }

    void labels_follow_the_view() {
        const Shown shown;
        QChartView* view = shown.view("priceView");
        QChart* price = view->chart();
        auto* bands = axis_of<QCategoryAxis>(price, Qt::AlignRight);
        auto* sq = axis_of<QCategoryAxis>(price, Qt::AlignTop);
        const auto* left = axis_of<QValueAxis>(price, Qt::AlignLeft);
        const QList<QLineSeries*> lines = lines_where(price, true);
        view->setFocus();
        // Zoomed in on the middle of the candles, no SQ day is in view.
        for (int i = 0; i < 6; ++i) QTest::keyClick(view, Qt::Key_Plus);
        QCOMPARE(sq->categoriesLabels(), QStringList());
        // Zooming changes the time axis alone, so all six price labels stay.
        QCOMPARE(bands->categoriesLabels().size(), 6);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(sq->categoriesLabels().size(), 4);

        // Panned up, the lowest bands leave the view and their labels go.
        for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(bands->min(), left->min());
        QCOMPARE(bands->max(), left->max());
        int shown_labels = 0;
        for (QLineSeries* line : lines) {
            const qreal y = line->points()[0].y();
            const bool inside = left->min() < y && y < left->max();
            // A label must be present when its line is in view and absent when it is not. Checking
            // one direction would let stale labels pass.
            QCOMPARE(bands->categoriesLabels().contains(line->name()), inside);
            shown_labels += inside;
        }
        // Some labels must have gone and some must remain. If the pan moved nothing, or moved
        // every band away, the loop above would say little.
        QVERIFY(shown_labels > 0 && shown_labels < 6);
    }

    void weekly_pane_holds_the_panels_composite_index_and_trend() {
        const Shown shown;
        const panel::PanelState state = sample_panel();
        QChart* weekly = shown.view("weeklyView")->chart();
        const QList<QLineSeries*> lines = series_of<QLineSeries>(weekly);
        QCOMPARE(lines.size(), 2);
        QLineSeries* composite = lines[0];
        QLineSeries* trend = lines[1];
        QCOMPARE(composite->name(), QString("総合指数（週足）"));
        // The panel indents this text with four full-width spaces, which the name of the line
        // leaves out.
        QCOMPARE("　　　　" + trend->name(), qs(state["Label7(1)"].text));
        // The lines start where their values do: the first blended week
        // (31) and the first smoothed week (5).
        QCOMPARE(composite->count(), 270);
        QCOMPARE(trend->count(), 296);
        QCOMPARE(date_at(trend->points().front().x()), QDate(2021, 4, 16));
        QCOMPARE(date_at(composite->points().back().x()), QDate(2026, 12, 11));
        const qreal last = composite->points().back().y();
        // The panel shows the index rounded down, so 63.9 would read 63. The line keeps the
        // fraction and has to be floored before the texts can match.
        QCOMPARE(
            qs("＜参考＞総合指数（週足）" + numbers::format_pattern(std::floor(last), "##0") + "ポイント"),
            qs(state["Label7(0)"].text));

        // The composite index on 0 to 100, the trend on an axis of its own.
        auto* points = qobject_cast<QValueAxis*>(composite->attachedAxes().value(1));
        QVERIFY(points != nullptr && points->orientation() == Qt::Vertical);
        QCOMPARE(points->min(), 0.0);
        QCOMPARE(points->max(), 100.0);
        auto* trend_axis = qobject_cast<QValueAxis*>(trend->attachedAxes().value(1));
        // A shared axis would hold the trend to the range of 0 to 100.
        QVERIFY(trend_axis != nullptr && trend_axis != points);
        for (const QPointF& p : trend->points())
            QVERIFY(trend_axis->min() <= p.y() && p.y() <= trend_axis->max());
    }

    void hovering_a_candle_reads_it_out() {
        const Shown shown;
        QChartView* view = shown.view("priceView");
        auto* readout = shown.window->findChild<QLabel*>("readout");
        // Wider candles under the pointer: zoom in on the middle of the view.
        view->setFocus();
        for (int i = 0; i < 6; ++i) QTest::keyClick(view, Qt::Key_Plus);
        const auto [min, max] = time_range(view->chart());
        const QList<QCandlestickSet*> sets = candles_of(view->chart())->sets();
        qsizetype chosen = -1;
        // Picks the candle in view with the tallest body, the easiest one to hit. The chosen < 0
        // test comes first in the condition, so sets[chosen] is not read before there is a choice.
        for (qsizetype i = 0; i < sets.size(); ++i)
            if (sets[i]->timestamp() > min && sets[i]->timestamp() < max &&
                (chosen < 0 || std::fabs(sets[i]->open() - sets[i]->close()) >
                                   std::fabs(sets[chosen]->open() - sets[chosen]->close())))
                chosen = i;
        // The newest candle is ruled out because its read-out is already on show at the start, and
        // the test would pass without any hovering.
        QVERIFY(chosen >= 0 && chosen != sets.size() - 1);
        QCandlestickSet* set = sets[chosen];
        // Halfway between open and close lies inside the body, whichever of the two is higher.
        const QPoint at = viewport_point(view, {set->timestamp(), (set->open() + set->close()) / 2});
        QTest::mouseMove(view->viewport(), at);
        const QString expected = qs(chart::readout(shown.data.candles[static_cast<std::size_t>(chosen)]));
        // The hover may reach the label only after events have been processed, so the comparison
        // is repeated until it holds or times out.
        QTRY_COMPARE(readout->text(), expected);
        QVERIFY(readout->text().contains("始値") && readout->text().contains("出来高"));
    }

    void zoom_and_pan_with_mouse_and_keys() {
        const Shown shown;
        for (const char* name : {"priceView", "weeklyView"}) {
            QChartView* view = shown.view(name);
            QChart* chart = view->chart();
            const auto opening = time_range(chart);
            const qint64 width = opening.second - opening.first;
            // The first vertical axis serves for both panes: the limits are compared with their
            // own earlier values, so its meaning does not matter here.
            const auto* left = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
            const std::pair<qreal, qreal> prices{left->min(), left->max()};

            // The wheel zooms the time axis around the pointer.
            const QRectF area = chart->plotArea();
            const QPoint at = view->mapFromScene(
                chart->mapToScene(QPointF(area.left() + area.width() / 4, area.center().y())));
            // The pointer is a quarter of the way across the plot, and time runs evenly along the
            // axis, so the time under it is a quarter of the range after its start.
            const qint64 under = opening.first + width / 4;
            wheel(view->viewport(), at, 120);
            auto zoomed = time_range(chart);
            QVERIFY(zoomed.second - zoomed.first < width * 0.85);
            QVERIFY(zoomed.first < under && under < zoomed.second);
            // The wheel must leave the vertical range alone.
            QCOMPARE(std::pair(left->min(), left->max()), prices);
            wheel(view->viewport(), at, -120);
            // One notch in and one out may differ by rounding, so the width has to come back to
            // within one per cent and not to the millisecond.
            QVERIFY(std::abs((time_range(chart).second - time_range(chart).first) - width) < width / 100);

            view->setFocus();
            QTest::keyClick(view, Qt::Key_Plus);
            zoomed = time_range(chart);
            QVERIFY(zoomed.second - zoomed.first < width * 0.85);
            // The first press undoes the Plus above, the second goes beyond the opening width.
            QTest::keyClick(view, Qt::Key_Minus);
            QTest::keyClick(view, Qt::Key_Minus);
            QVERIFY(time_range(chart).second - time_range(chart).first > width * 1.15);

            QTest::keyClick(view, Qt::Key_Home);
            // Home restores the stored opening range and does not undo steps, so here equality is
            // expected without tolerance.
            QCOMPARE(time_range(chart), opening);
            QTest::keyClick(view, Qt::Key_Left);
            QVERIFY(time_range(chart).first < opening.first);
            // Again one press to undo the Left and one to pass the opening position.
            QTest::keyClick(view, Qt::Key_Right);
            QTest::keyClick(view, Qt::Key_Right);
            QVERIFY(time_range(chart).first > opening.first);
            QTest::keyClick(view, Qt::Key_Up);
            QVERIFY(left->min() > prices.first);

            // Dragging to the right brings earlier days into view.
            QTest::keyClick(view, Qt::Key_Home);
            const QPoint from = view->mapFromScene(chart->mapToScene(area.center()));
            // All three events go to the viewport, which is the widget that receives the mouse in
            // a QChartView.
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
            QTest::mouseMove(view->viewport(), from + QPoint(100, 0));
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(100, 0));
            const auto dragged = time_range(chart);
            QVERIFY(dragged.first < opening.first);
            // A drag moves the range without stretching it.
            QVERIFY(std::abs((dragged.second - dragged.first) - width) < width / 100);
            QTest::keyClick(view, Qt::Key_Home);
            QCOMPARE(time_range(chart), opening);
            QCOMPARE(std::pair(left->min(), left->max()), prices);
        }
    }

    void export_writes_a_png_of_both_panes() {
        const Shown shown;
        QTemporaryDir folder;
        const QString path = folder.filePath("chart.png");
        QVERIFY(chartwindow::export_png(*shown.window, path));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        auto* area = shown.window->findChild<QWidget*>("chartArea");
        // The image is in device pixels, so on a display scaled by 2 it is twice the widget's size
        // in each direction.
        QCOMPARE(image.size(), area->size() * area->devicePixelRatio());
        QVERIFY(area->isAncestorOf(shown.view("priceView")) && area->isAncestorOf(shown.view("weeklyView")));
        // The panes' back colour, not a blank image.
        QCOMPARE(image.pixelColor(1, 1), QColor(192, 255, 192));
        // A folder that does not exist makes the export return false; it is not created on the
        // way.
        QVERIFY(!chartwindow::export_png(*shown.window, folder.filePath("missing/chart.png")));
        QVERIFY(shown.window->findChild<QPushButton*>("exportButton") != nullptr);
    }

    void replaced_data_redraws_the_chart() {
        // Noon, so that the day cannot change while the test waits and the new data is the one
        // cause of a redraw.
        const auto live = live_chart(testsupport::kLiveDays, 12h);
        const QStringList old_data = drawn(*live.window);
        // Zoomed in, as a trader looks at the last weeks.
        QChartView* view = live.window->findChild<QChartView*>("priceView");
        view->setFocus();
        // The comparison below is with a freshly opened window, so the redraw must also drop this
        // zoom and return to the opening range.
        QTest::keyClick(view, Qt::Key_Plus);
        live.data.import(testsupport::kLiveMoreDays);
        const QStringList expected = drawn_after_a_fresh_start(live.data.folder.path, kLiveToday);
        // Makes sure the import changed something to draw. Otherwise the wait below would succeed
        // at once on the old chart.
        QVERIFY(old_data != expected);
        // drawn() is evaluated again on each attempt and finds the views by name each time, so it
        // does not matter when the window replaces them.
        QTRY_COMPARE_WITH_TIMEOUT(drawn(*live.window), expected, kLiveUpdateMs);
        // The new panes keep the focus.
        QVERIFY(live.window->findChild<QChartView*>("priceView")->hasFocus());
    }

    void broken_folder_keeps_the_chart_and_says_why() {
        const auto live = live_chart(testsupport::kLiveDays, 12h);
        const QStringList before = drawn(*live.window);
        // Swapped in whole, a folder that lacks the weekly price file.
        const std::filesystem::path& data = live.data.data;
        const std::filesystem::path broken = data.string() + ".new", old = data.string() + ".old";
        // The copy is prepared under another name and then put in place by renaming, so the chart
        // never sees a half-copied folder under the real name.
        std::filesystem::copy(data, broken, std::filesystem::copy_options::recursive);
        std::filesystem::remove(broken / "w" / "1" / "w1004");
        std::filesystem::rename(data, old);
        std::filesystem::rename(broken, data);
        QString failure;
        try {
            // Loading the folder directly yields the very error text the window should show, so
            // the expected title follows the loader's wording.
            chart_on(live.data.folder.path, kLiveToday);
            QFAIL("the broken folder loads");
        } catch (const std::exception& error) {
            failure = "更新できません（前の表示のまま）: " + qs(error.what()) + " — " +
                      QString::fromUtf8(chartwindow::kCaption);
        }
        // Confirms that the loader stumbled over the file removed above and not over something
        // else.
        QVERIFY2(failure.contains("w1004: "), qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(live.window->windowTitle(), failure, kLiveUpdateMs);
        // With the title left out, everything else must be as it was before the swap: a failed
        // update keeps the old chart.
        QCOMPARE(drawn(*live.window).mid(1), before.mid(1));

        // The whole folder back: its chart under the caption without the
        // line, which tells how old the data is.
        std::filesystem::rename(data, broken);
        std::filesystem::rename(old, data);
        QTRY_COMPARE_WITH_TIMEOUT(
            live.window->windowTitle(),
            QString::fromUtf8(chartwindow::kCaption) + "（2025/10/03 までのデータです：最新ではありません）",
            kLiveUpdateMs);
        QCOMPARE(drawn(*live.window), drawn_after_a_fresh_start(live.data.folder.path, kLiveToday));
    }

    void midnight_moves_the_sq_markers() {
        // The clock starts at 23:59:58.5, a second and a half before midnight, so the date changes
        // while the window is open and no file is touched.
        const auto live = live_chart(testsupport::kLiveDays, 23h + 59min + 58s + 500ms);
        // Finds the view at every call, because the redraw at midnight may put another one in its
        // place.
        const auto markers = [&] {
            QStringList names;
            for (const QLineSeries* line :
                 lines_where(live.window->findChild<QChartView*>("priceView")->chart(), false))
                names << line->name();
            return names;
        };
        // The weekly SQ day of 2026/12/11 is the contract month's: one marker.
        QCOMPARE(markers(),
                 QStringList({"当限SQ 2026/12/11", "翌限月SQ 2027/01/08", "翌々限月SQ 2027/02/12"}));
        // The expected chart is drawn for the next day from the same files, so the date is the
        // only difference between the two windows.
        const QStringList next_day = drawn_after_a_fresh_start(live.data.folder.path, kLiveDayAfter);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(*live.window), next_day, kLiveUpdateMs);
        // The SQ day of 2026/12/11 has passed, so each contract month moves up one place. The next
        // weekly day is now 12/18, which no contract month shares, and it gets a marker of its
        // own.
        QCOMPARE(markers(), QStringList({"当限SQ 2027/01/08", "翌限月SQ 2027/02/12", "翌々限月SQ 2027/03/12",
                                         "週次SQ 2026/12/18"}));
    }

    // The program's own start, less the two lines of main() that create the
    // application and pass the current folder.
    void startup_failure_reported_and_window_never_shown() {
        QTemporaryDir empty;
        std::vector<windowkit::Message> shown;
        std::vector<QWidget*> parents;
        std::ostringstream captured;
        // std::cerr is pointed at a local buffer for the length of the call, to catch what the
        // program prints.
        std::streambuf* const stderr_buffer = std::cerr.rdbuf(captured.rdbuf());
        // Messages are collected by the callback and no box is opened, which would otherwise wait
        // for a click.
        const int status = chartwindow::run_chart(
            empty.path().toStdString(),
            testsupport::clock_at(testsupport::local_time(kToday, std::chrono::hours(12))),
            [&](QWidget* parent, const windowkit::Message& message) {
                parents.push_back(parent);
                shown.push_back(message);
            });
        // Restored before the first check: a failing QCOMPARE returns from the test, and std::cerr
        // would then be left with a destroyed buffer.
        std::cerr.rdbuf(stderr_buffer);

        QCOMPARE(status, 1);
        // Comes before the elements are read, as index 0 is valid only once a message has arrived.
        // The two lists grow together, so one size covers both.
        QCOMPARE(shown.size(), std::size_t{1});
        // There is no window yet that the message could belong to.
        QCOMPARE(parents[0], nullptr);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].title, QString("オプションチャート — 日経平均 (1004)"));
        QCOMPARE(shown[0].text, empty.filePath("driver") + ": ファイルが見つかりません");
        // The same text goes to the message and to standard error, there with a line end.
        QCOMPARE(qs(captured.str()), shown[0].text + "\n");
        // topLevelWidgets() also lists hidden windows, so this shows that none with the program's
        // name was left behind, not just that none is visible.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(top->objectName() != design::kChartProgram);
    }
};

// Supplies main() with the QApplication that the widgets need, which is why run_chart can be
// called without creating one. The .moc file is included below because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(Jqchart2Test)
#include "jqchart2_test.moc"
