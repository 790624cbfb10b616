/*
 * Gives a chart view its mouse and keyboard control through an event filter, without a view class
 * of its own. chart_view creates the view and attaches a ZoomPan, which turns wheel, drag and key
 * events into zoomIn, scroll and setRange calls on the chart. The opening ranges are read once, on
 * attachment, so the chart needs its axes and their ranges before it is passed in.
 */
#include "chartwindow/zoom_pan.h"

#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "chartwindow/chart_style.h"

namespace chartwindow {

namespace {

// A step out uses the inverse, 1 / 1.25 = 0.8, so one step in and one out cancel: 100 days become
// 80, then 100 again.
constexpr qreal kZoomStep = 1.25;

// Zoom and pan of one chart view: the wheel and the + and - keys zoom the
// time axis around the pointer or the centre, a drag with the left button
// and the arrow keys pan, Home returns to the opening ranges.
class ZoomPan : public QObject {
public:
    explicit ZoomPan(QChartView* view) : QObject(view), view_(view) {
        // Axes of other kinds are not recorded, and Home leaves them alone. Times are kept as
        // milliseconds since the epoch, so one Range type serves both kinds.
        for (QAbstractAxis* axis : view->chart()->axes()) {
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                opening_.push_back({axis, value->min(), value->max()});
            else if (auto* time = qobject_cast<QDateTimeAxis*>(axis))
                opening_.push_back({axis, static_cast<qreal>(time->min().toMSecsSinceEpoch()),
                                    static_cast<qreal>(time->max().toMSecsSinceEpoch())});
        }
        // Both are needed: key events go to the view, which has the focus, while wheel and mouse
        // events go to its viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The view is reached only for the events handled here: the filter
        // still sees the viewport's last events while the view is destroyed.
        switch (event->type()) {
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                // Only the sign counts, so each event is one step however far the wheel turned. A
                // purely sideways turn gives 0 and is passed on.
                const int turn = wheel->angleDelta().y();
                if (turn == 0) return false;
                zoom(turn > 0 ? kZoomStep : 1 / kZoomStep, chart_point(wheel->position()).x());
                return true;
            }
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return false;
                dragging_ = true;
                last_ = mouse->position();
                view_->viewport()->setCursor(Qt::ClosedHandCursor);
                return false;
            }
            case QEvent::MouseMove: {
                if (!dragging_) return false;
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // Measured from the previous event, not from the press, so the small scrolls add
                // up to the whole drag. A move of 10 right and 4 down scrolls by (-10, 4): to
                // earlier dates and, as screen y grows downwards, to higher values.
                const QPointF moved = mouse->position() - last_;
                last_ = mouse->position();
                // The content follows the pointer.
                view_->chart()->scroll(-moved.x(), moved.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && dragging_) {
                    dragging_ = false;
                    view_->viewport()->unsetCursor();
                }
                return false;
            case QEvent::KeyPress: return key(static_cast<QKeyEvent*>(event)->key());
            default: return false;
        }
    }

private:
    struct Range {
        QAbstractAxis* axis;
        qreal min, max;
    };

    // plotArea() is in the chart's coordinates, so a pointer position has to go from viewport to
    // scene to chart before zoom can compare them.
    QPointF chart_point(QPointF viewport_point) const {
        return view_->chart()->mapFromScene(view_->mapToScene(viewport_point.toPoint()));
    }

    // Zooms the time axis only; the price range stays.
    void zoom(qreal factor, qreal centre_x) {
        const QRectF area = view_->chart()->plotArea();
        // A pointer over the axis labels, outside the plot, zooms around the nearest edge.
        const qreal x = std::clamp(centre_x, area.left(), area.right());
        // Keeps the date at x in place. With left 50, width 800, x 250 and factor 1.25, the
        // rectangle starts at 250 - 200 / 1.25 = 90 and is 640 wide, so x stays a quarter of the
        // way in. A factor below 1 gives a rectangle wider than the plot, which zooms out.
        view_->chart()->zoomIn(
            QRectF(x - (x - area.left()) / factor, area.top(), area.width() / factor, area.height()));
    }

    bool key(int key) {
        QChart& chart = *view_->chart();
        const QRectF area = chart.plotArea();
        // Arrow keys move by a tenth of the plot. Returning true keeps the view from also handling
        // the key; others are passed on. The equals key counts as plus, which shares its key on
        // many keyboards.
        switch (key) {
            case Qt::Key_Plus:
            case Qt::Key_Equal: zoom(kZoomStep, area.center().x()); return true;
            case Qt::Key_Minus: zoom(1 / kZoomStep, area.center().x()); return true;
            case Qt::Key_Left: chart.scroll(-area.width() / 10, 0); return true;
            case Qt::Key_Right: chart.scroll(area.width() / 10, 0); return true;
            case Qt::Key_Up: chart.scroll(0, area.height() / 10); return true;
            case Qt::Key_Down: chart.scroll(0, -area.height() / 10); return true;
            case Qt::Key_Home:
                // The constructor records only value and date axes, so whatever is not a value
                // axis here is a date axis.
                for (const Range& range : opening_) {
                    if (auto* value = qobject_cast<QValueAxis*>(range.axis))
                        value->setRange(range.min, range.max);
                    else
                        static_cast<QDateTimeAxis*>(range.axis)
                            ->setRange(date_time(range.min), date_time(range.max));
                }
                return true;
            default: return false;
        }
    }

    QChartView* view_;
    std::vector<Range> opening_;
    bool dragging_ = false;
    // Pointer position at the last press or drag step; it has a meaning only while dragging_ is
    // set.
    QPointF last_;
};

}  // namespace

QChartView* chart_view(QChart* chart, const char* name) {
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    // The zoom and pan keys arrive only while the view has the focus, which it takes by click or
    // Tab.
    view->setFocusPolicy(Qt::StrongFocus);
    view->setBackgroundBrush(window_back());
    view->setFrameShape(QFrame::NoFrame);
    // The view is its parent and deletes it, so no pointer is kept.
    new ZoomPan(view);
    return view;
}

}  // namespace chartwindow
