// The option chart window on the sample data, without a display: what it
// shows against the panel, the read-out, zoom and pan, the export and a
// failed start.

#include <QApplication>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <iostream>
#include <sstream>

#include "chart/chart_data.h"
#include "chart/window/jqchart2.h"
#include "marketdata/numeric.h"
#include "panel/bands.h"
#include "panel/option_panel.h"

namespace {

const std::filesystem::path kSampleFolder = OPTION225_SAMPLE_FOLDER;
constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}};

QString qs(const std::string& text) { return QString::fromStdString(text); }

chart::ChartData sample_chart() {
    marketdata::PriceStore store;
    return chart::load_chart_data(store, kSampleFolder, kToday);
}

panel::PanelState sample_panel() {
    marketdata::PriceStore store;
    return panel::run_startup(store, kSampleFolder, kToday);
}

windowkit::ShowMessage no_message_expected() {
    return [](QWidget*, const windowkit::Message& message) { QFAIL(qPrintable("unexpected message: " + message.text)); };
}

// The chart window on the sample data, shown.
struct Shown {
    chart::ChartData data = sample_chart();
    std::unique_ptr<QWidget> window = chartwindow::build_chart_window(data, no_message_expected());
    Shown() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the chart window was never exposed");
    }
    QChartView* view(const char* name) const {
        auto* view = window->findChild<QChartView*>(name);
        if (view == nullptr) qFatal("no chart view %s", name);
        return view;
    }
};

QDate date_of(std::int32_t number) { return QDate(number / 10000, number / 100 % 100, number % 100); }

QDate date_at(qreal msecs) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs)).date(); }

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
        if (points.size() == 2 && (level ? points[0].y() == points[1].y() : points[0].x() == points[1].x()))
            found.push_back(line);
    }
    return found;
}

template <typename Axis>
Axis* axis_of(QChart* chart, Qt::Alignment side) {
    for (QAbstractAxis* axis : chart->axes())
        if (axis->alignment() == side)
            if (auto* found = qobject_cast<Axis*>(axis)) return found;
    qFatal("no such axis");
}

QCandlestickSeries* candles_of(QChart* chart) { return series_of<QCandlestickSeries>(chart).value(0); }

std::pair<qint64, qint64> time_range(QChart* chart) {
    const auto* axis = axis_of<QDateTimeAxis>(chart, Qt::AlignBottom);
    return {axis->min().toMSecsSinceEpoch(), axis->max().toMSecsSinceEpoch()};
}

// The viewport point of a value of the candle series.
QPoint viewport_point(QChartView* view, QPointF value) {
    QChart* chart = view->chart();
    return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, candles_of(chart))));
}

void wheel(QWidget* viewport, QPoint at, int angle) {
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

bool covers_japanese(const QFont& font) {
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese);
}

}  // namespace

class Jqchart2Test : public QObject {
    Q_OBJECT

private slots:
    void opens_showing_the_sample_candles() {
        const Shown shown;
        QCOMPARE(shown.window->windowTitle(),
                 QString("オプションチャート — 日経平均 (1004)（サンプルデータ：実際の価格ではありません）"));
        QCOMPARE(shown.window->palette().color(QPalette::Window), QColor(192, 255, 192));
        QVERIFY(!shown.window->windowIcon().isNull());

        QChart* price = shown.view("priceView")->chart();
        QCOMPARE(price->title(), qs("日経平均 日足　" + shown.data.latest_close_text + panel::kSampleDataNotice));
        QCOMPARE(price->backgroundBrush().color(), QColor(192, 255, 192));
        QCandlestickSeries* candles = candles_of(price);
        QVERIFY(candles != nullptr);
        const QList<QCandlestickSet*> sets = candles->sets();
        QCOMPARE(sets.size(), 300);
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
        QVERIFY(min < sets.front()->timestamp() && sets.back()->timestamp() < max);

        // The newest candle's read-out until the pointer finds another.
        auto* readout = shown.window->findChild<QLabel*>("readout");
        QCOMPARE(readout->text(), qs(chart::readout(shown.data.candles.back())));
        QVERIFY2(covers_japanese(readout->font()), qPrintable(QFontInfo(readout->font()).family()));
        QVERIFY(covers_japanese(axis_of<QCategoryAxis>(price, Qt::AlignRight)->labelsFont()));
        QVERIFY(covers_japanese(price->legend()->font()));
    }

    // The sample's prices without its marker are real data to the chart.
    void real_data_carries_no_sample_notice() {
        QTemporaryDir copy;
        std::filesystem::copy(kSampleFolder, copy.path().toStdString(), std::filesystem::copy_options::recursive);
        QVERIFY(QFile::remove(copy.filePath("data/SAMPLE-DATA.txt")));
        marketdata::PriceStore store;
        const chart::ChartData data = chart::load_chart_data(store, copy.path().toStdString(), kToday);
        QVERIFY(!data.sample_data);
        const auto window = chartwindow::build_chart_window(data, no_message_expected());
        QCOMPARE(window->windowTitle(), QString("オプションチャート — 日経平均 (1004)"));
        QCOMPARE(window->findChild<QChartView*>("priceView")->chart()->title(),
                 qs("日経平均 日足　" + data.latest_close_text));
    }

    void band_lines_carry_the_panels_values() {
        const Shown shown;
        const panel::PanelState state = sample_panel();
        QChart* price = shown.view("priceView")->chart();
        const QList<QLineSeries*> bands = lines_where(price, true);
        QCOMPARE(bands.size(), 6);
        auto* labels = axis_of<QCategoryAxis>(price, Qt::AlignRight);
        for (std::size_t i = 0; i < panel::kBands.size(); ++i) {
            const QString name = qs(state[panel::kBands[i].price_label].text + "  " + state[panel::kBands[i].strike_label].text);
            QLineSeries* line = bands[static_cast<qsizetype>(i)];
            QCOMPARE(line->name(), name);
            const qreal y = line->points()[0].y();
            QCOMPARE(qs(marketdata::format_pattern(y, "####0")), qs(state[panel::kBands[i].price_label].text));
            // Labelled on the right at the line's own height, within the view.
            QVERIFY(labels->categoriesLabels().contains(name));
            QCOMPARE(labels->endValue(name), y);
            QVERIFY(labels->min() < y && y < labels->max());
        }
        QCOMPARE(bands[0]->name(), QString("45448  コール    45500"));
        QCOMPARE(bands[5]->name(), QString("31616  プット    31500"));
        const auto* left = axis_of<QValueAxis>(price, Qt::AlignLeft);
        QCOMPARE(labels->min(), left->min());
        QCOMPARE(labels->max(), left->max());
    }

    void sq_markers_on_the_panels_dates() {
        const Shown shown;
        const panel::PanelState state = sample_panel();
        QChart* price = shown.view("priceView")->chart();
        const QList<QLineSeries*> markers = lines_where(price, false);
        QCOMPARE(markers.size(), 3);
        const auto [min, max] = time_range(price);
        const char* const names[] = {"当限SQ ", "翌限月SQ ", "翌々限月SQ "};
        for (int i = 0; i < 3; ++i) {
            // "SQ日は2027/01/08です。"
            const QString tooltip = qs(state["Label8(" + std::to_string(i) + ")"].tooltip);
            const QString date = tooltip.mid(4, 10);
            QCOMPARE(markers[i]->name(), names[i] + date);
            const qreal x = markers[i]->points()[0].x();
            QCOMPARE(date_at(x), QDate::fromString(date, "yyyy/MM/dd"));
            QVERIFY(min < x && x < max);
        }
        QCOMPARE(markers[0]->name(), QString("当限SQ 2027/01/08"));
        QCOMPARE(axis_of<QCategoryAxis>(price, Qt::AlignTop)->categoriesLabels(),
                 QStringList({"01/08", "02/12", "03/12"}));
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
        QCOMPARE(bands->categoriesLabels().size(), 6);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(sq->categoriesLabels().size(), 3);

        // Panned up, the lowest bands leave the view and their labels go.
        for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(bands->min(), left->min());
        QCOMPARE(bands->max(), left->max());
        int shown_labels = 0;
        for (QLineSeries* line : lines) {
            const qreal y = line->points()[0].y();
            const bool inside = left->min() < y && y < left->max();
            QCOMPARE(bands->categoriesLabels().contains(line->name()), inside);
            shown_labels += inside;
        }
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
        QCOMPARE("　　　　" + trend->name(), qs(state["Label7(1)"].text));
        // The lines start where their values do: the first blended week
        // (31) and the first smoothed week (5).
        QCOMPARE(composite->count(), 270);
        QCOMPARE(trend->count(), 296);
        QCOMPARE(date_at(trend->points().front().x()), QDate(2021, 4, 16));
        QCOMPARE(date_at(composite->points().back().x()), QDate(2026, 12, 11));
        const qreal last = composite->points().back().y();
        QCOMPARE(qs("＜参考＞総合指数（週足）" + marketdata::format_pattern(std::floor(last), "##0") + "ポイント"),
                 qs(state["Label7(0)"].text));

        // The composite index on 0 to 100, the trend on an axis of its own.
        auto* points = qobject_cast<QValueAxis*>(composite->attachedAxes().value(1));
        QVERIFY(points != nullptr && points->orientation() == Qt::Vertical);
        QCOMPARE(points->min(), 0.0);
        QCOMPARE(points->max(), 100.0);
        auto* trend_axis = qobject_cast<QValueAxis*>(trend->attachedAxes().value(1));
        QVERIFY(trend_axis != nullptr && trend_axis != points);
        for (const QPointF& p : trend->points()) QVERIFY(trend_axis->min() <= p.y() && p.y() <= trend_axis->max());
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
        for (qsizetype i = 0; i < sets.size(); ++i)
            if (sets[i]->timestamp() > min && sets[i]->timestamp() < max &&
                (chosen < 0 || std::fabs(sets[i]->open() - sets[i]->close()) >
                                   std::fabs(sets[chosen]->open() - sets[chosen]->close())))
                chosen = i;
        QVERIFY(chosen >= 0 && chosen != sets.size() - 1);
        QCandlestickSet* set = sets[chosen];
        const QPoint at = viewport_point(view, {set->timestamp(), (set->open() + set->close()) / 2});
        QTest::mouseMove(view->viewport(), at);
        const QString expected = qs(chart::readout(shown.data.candles[static_cast<std::size_t>(chosen)]));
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
            const auto* left = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
            const std::pair<qreal, qreal> prices{left->min(), left->max()};

            // The wheel zooms the time axis around the pointer.
            const QRectF area = chart->plotArea();
            const QPoint at = view->mapFromScene(chart->mapToScene(QPointF(area.left() + area.width() / 4, area.center().y())));
            const qint64 under = opening.first + width / 4;
            wheel(view->viewport(), at, 120);
            auto zoomed = time_range(chart);
            QVERIFY(zoomed.second - zoomed.first < width * 0.85);
            QVERIFY(zoomed.first < under && under < zoomed.second);
            QCOMPARE(std::pair(left->min(), left->max()), prices);
            wheel(view->viewport(), at, -120);
            QVERIFY(std::abs((time_range(chart).second - time_range(chart).first) - width) < width / 100);

            view->setFocus();
            QTest::keyClick(view, Qt::Key_Plus);
            zoomed = time_range(chart);
            QVERIFY(zoomed.second - zoomed.first < width * 0.85);
            QTest::keyClick(view, Qt::Key_Minus);
            QTest::keyClick(view, Qt::Key_Minus);
            QVERIFY(time_range(chart).second - time_range(chart).first > width * 1.15);

            QTest::keyClick(view, Qt::Key_Home);
            QCOMPARE(time_range(chart), opening);
            QTest::keyClick(view, Qt::Key_Left);
            QVERIFY(time_range(chart).first < opening.first);
            QTest::keyClick(view, Qt::Key_Right);
            QTest::keyClick(view, Qt::Key_Right);
            QVERIFY(time_range(chart).first > opening.first);
            QTest::keyClick(view, Qt::Key_Up);
            QVERIFY(left->min() > prices.first);

            // Dragging to the right brings earlier days into view.
            QTest::keyClick(view, Qt::Key_Home);
            const QPoint from = view->mapFromScene(chart->mapToScene(area.center()));
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
            QTest::mouseMove(view->viewport(), from + QPoint(100, 0));
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(100, 0));
            const auto dragged = time_range(chart);
            QVERIFY(dragged.first < opening.first);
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
        QCOMPARE(image.size(), area->size() * area->devicePixelRatio());
        QVERIFY(area->isAncestorOf(shown.view("priceView")) && area->isAncestorOf(shown.view("weeklyView")));
        // The panes' back colour, not a blank image.
        QCOMPARE(image.pixelColor(1, 1), QColor(192, 255, 192));
        QVERIFY(!chartwindow::export_png(*shown.window, folder.filePath("missing/chart.png")));
        QVERIFY(shown.window->findChild<QPushButton*>("exportButton") != nullptr);
    }

    // The program's own start, less the two lines of main() that create the
    // application and pass the current folder.
    void startup_failure_reported_and_window_never_shown() {
        QTemporaryDir empty;
        std::vector<windowkit::Message> shown;
        std::vector<QWidget*> parents;
        std::ostringstream captured;
        std::streambuf* const stderr_buffer = std::cerr.rdbuf(captured.rdbuf());
        const int status = chartwindow::run_chart(empty.path().toStdString(), kToday,
                                                  [&](QWidget* parent, const windowkit::Message& message) {
                                                      parents.push_back(parent);
                                                      shown.push_back(message);
                                                  });
        std::cerr.rdbuf(stderr_buffer);

        QCOMPARE(status, 1);
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(parents[0], nullptr);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].title, QString("オプションチャート — 日経平均 (1004)"));
        QCOMPARE(shown[0].text, empty.filePath("driver") + ": ファイルが見つかりません");
        QCOMPARE(qs(captured.str()), shown[0].text + "\n");
        for (QWidget* top : QApplication::topLevelWidgets()) QVERIFY(top->objectName() != panel::kChartProgram);
    }
};

QTEST_MAIN(Jqchart2Test)
#include "jqchart2_test.moc"
