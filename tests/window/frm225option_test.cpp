// The option panel window against its control table, and its two buttons,
// without a display.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "marketdata/price_store.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "panelwindow/frm225option.h"
#include "startup/startup_paths.h"
#include "tests/support/imported_folder.h"
#include "tests/support/live_window.h"
#include "tests/support/test_clock.h"
#include "windowkit/follow.h"

namespace {

using panel::ControlDesign;
using panel::ControlKind;

// The build supplies this folder as a macro. Tests read it in place; the one that has to remove a
// file from it works on a temporary copy, so the order of the tests does not matter.
const std::filesystem::path kSampleFolder = OPTION225_SAMPLE_FOLDER;
// A fixed day instead of the real one keeps the expected texts stable. It lies two days after
// 2026/12/11, the date the sample's data ends on, so a start on this day puts no old-data notice
// in the title.
constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::month{12},
                                             std::chrono::day{13}};

// QString::fromStdString reads the bytes as UTF-8, which the Japanese captions and tooltips depend
// on.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The three-value QColor constructor gives full opacity, and QColor's equality includes alpha, so
// a translucent palette colour would not compare equal.
QColor qcolour(const design::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Messages the panel would have shown, in order.
struct Recorder {
    // The parent is kept as a bare pointer for comparison only. It is null when a message is shown
    // before there is a window.
    struct Shown {
        QWidget* parent;
        windowkit::Message message;
    };
    std::vector<Shown> shown;
    // The returned function holds a pointer to this recorder, so the recorder must stay where it
    // is for as long as the panel can call it. Tests declare it before the window, which is
    // therefore destroyed first.
    windowkit::ShowMessage sink() {
        return [this](QWidget* parent, const windowkit::Message& message) {
            shown.push_back({parent, message});
        };
    }
};

using testsupport::kLiveDayAfter;
using testsupport::kLiveToday;
using testsupport::kLiveUpdateMs;
using testsupport::no_message_expected;

// The store lives for this one call, so nothing read from one folder carries over into the next
// start-up, and the returned state is used after the store is gone.
panel::PanelState startup_in(const std::filesystem::path& folder) {
    marketdata::PriceStore store;
    return panel::run_startup(store, folder, kToday);
}

panel::PanelState sample_startup() { return startup_in(kSampleFolder); }

// A wrong name ends the whole test run through qFatal instead of failing one test: QVERIFY cannot
// be used in a function that returns a value, and callers use the result without checking it.
QWidget* control(QWidget& window, const std::string& name) {
    QWidget* widget = window.findChild<QWidget*>(qs(name));
    if (widget == nullptr) qFatal("no control named %s", name.c_str());
    return widget;
}

// The roles each kind of control draws its text and background with, and
// the toolkit's defaults for them.
struct Roles {
    // roles_of fills these by position, so a change of order here has to be made there too.
    QPalette::ColorRole back, fore, default_back, default_fore;
};

// An uncoloured label is expected in the button colours although it draws with the window roles.
// Reading Window and WindowText as its defaults would make expected_from compare against the wrong
// palette entries.
Roles roles_of(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText};
        case ControlKind::TextBox: return {QPalette::Base, QPalette::Text, QPalette::Base, QPalette::Text};
        case ControlKind::Button:
            return {QPalette::Button, QPalette::ButtonText, QPalette::Button, QPalette::ButtonText};
        // Pictures leave the switch and reach the qFatal below, so callers must skip them before
        // asking for roles.
        case ControlKind::Picture: break;
    }
    qFatal("a picture has no colours");
}

// Tries a label, then a line edit, and takes whatever is left as a push button, so a widget of
// another type must not be passed in.
QString text_of(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
    return qobject_cast<QPushButton*>(widget)->text();
}

// Text, tooltip, back and fore colour as the window shows them.
using Shown = std::tuple<QString, QString, QColor, QColor>;

// Reads the live widget, not the table: the design gives only the name to look up and the kind
// that decides which palette roles count as back and fore.
Shown shown_by(QWidget& window, const ControlDesign& design) {
    QWidget* widget = control(window, design.name);
    const Roles roles = roles_of(design.kind);
    return {text_of(widget), widget->toolTip(), widget->palette().color(roles.back),
            widget->palette().color(roles.fore)};
}

// The counterpart of shown_by, built from a state instead of a widget, so the two tuples compare
// directly. A colour the state leaves empty becomes the application's palette default, which can
// change with the style, so call this while the style under test is installed.
Shown expected_from(const panel::ControlState& state, ControlKind kind) {
    const Roles roles = roles_of(kind);
    const QPalette defaults = QApplication::palette();
    return {qs(state.text), qs(state.tooltip),
            state.back ? qcolour(*state.back) : defaults.color(roles.default_back),
            state.fore ? qcolour(*state.fore) : defaults.color(roles.default_fore)};
}

// Takes a snapshot by value, so it can be compared after the window has changed or gone. The title
// and window colour share one entry named caption, which tests erase when the title is meant to
// differ.
std::map<std::string, Shown> everything_shown(QWidget& window) {
    std::map<std::string, Shown> all;
    for (const ControlDesign& design : panel::control_table())
        if (design.kind != ControlKind::Picture) all[design.name] = shown_by(window, design);
    all["caption"] = {window.windowTitle(), {}, window.palette().color(QPalette::Window), {}};
    return all;
}

// A failed QCOMPARE returns from this helper only. The test is marked as failed, but its caller
// carries on with the next line.
void expect_state_shown(QWidget& window, const panel::PanelState& state) {
    for (const auto& [name, control_state] : state.controls) {
        // The state lists the window itself among the controls. It has no child widget to look up,
        // and its text passes through window_title, which adds the sample and old-data marks. Its
        // back colour is dereferenced, so it must be set.
        if (name == panel::window_design().name) {
            QCOMPARE(window.windowTitle(),
                     qs(design::window_title(control_state.text, state.sample_data, state.old_data_notice)));
            QCOMPARE(window.palette().color(QPalette::Window), qcolour(*control_state.back));
            continue;
        }
        const ControlDesign& design = panel::control_design(name);
        QCOMPARE(shown_by(window, design), expected_from(control_state, design.kind));
    }
}

// The mask drops the vertical part, so a label aligned left and top compares equal to a plain
// AlignLeft.
Qt::Alignment horizontal_alignment(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->alignment() & Qt::AlignHorizontal_Mask;
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->alignment() & Qt::AlignHorizontal_Mask;
    return Qt::AlignHCenter;  // a push button centres its caption
}

Qt::Alignment expected_alignment(design::Alignment alignment) {
    switch (alignment) {
        case design::Alignment::Left: return Qt::AlignLeft;
        case design::Alignment::Centre: return Qt::AlignHCenter;
        case design::Alignment::Right: return Qt::AlignRight;
    }
    // Reached only by a value outside the enumeration. The empty flags match none of the
    // horizontal alignments, so the comparison fails.
    return {};
}

// There are 1440 twips to an inch, so at 96 dpi 15 twips make a pixel and 1500 twips give 100.
// qRound goes to the nearest pixel, where a plain cast would cut off the fraction.
int pixels(int twips, double dpi) { return qRound(twips * dpi / 1440.0); }

// Position and size are rounded separately, not the right and bottom edges. At 96 dpi a left of 22
// and a width of 22 twips are 1.47 pixels each and give 1 and 1, ending at 2, while rounding the
// edge at 44 twips would give 3.
QRect expected_geometry(const ControlDesign& design, double dpi) {
    return QRect(pixels(design.left, dpi), pixels(design.top, dpi), pixels(design.width, dpi),
                 pixels(design.height, dpi));
}

// A pixel of the control's own background away from its caption: on the
// side the caption is not aligned to, inside a button's border, and on the
// bottom row of a label, whose caption starts at the top.
QColor background_pixel(QWidget* widget, design::Alignment alignment) {
    // grab() renders the widget into a pixmap by itself, so the window need not be shown for its
    // colours to be sampled.
    const QImage image = widget->grab().toImage();
    // A right-aligned caption leaves the left side free, so the fifth pixel from the left is
    // taken; otherwise the fifth from the right, which is x = 95 in an image 100 wide.
    const int x = alignment == design::Alignment::Right ? 4 : image.width() - 5;
    const int y = qobject_cast<QLabel*>(widget) ? image.height() - 1 : image.height() / 2;
    return image.pixelColor(x, y);
}

using namespace std::chrono_literals;

// A panel left open on a folder that option225-import writes, its clock
// started at `time_of_day` on kLiveToday or at what `start` gives.
testsupport::LiveWindow live_panel(int days, const testsupport::LiveWindow::Start& start) {
    // LiveWindow is handed the way to open the panel, not a finished one: the function receives
    // the folder and the clock and builds the window on them.
    return {std::filesystem::path(OPTION225_IMPORT), days, start,
            [](const std::filesystem::path& folder, const appsupport::Clock& clock) {
                return panelwindow::open_panel(folder, clock, no_message_expected());
            }};
}

testsupport::LiveWindow live_panel(int days, std::chrono::milliseconds time_of_day) {
    // The time of day is captured by value because the parameter is gone once this function
    // returns, while the start function is handed on.
    return live_panel(days, [time_of_day] { return testsupport::local_time(kLiveToday, time_of_day); });
}

// Types a price into the panel and recalculates, as a trader tries a level.
void recalculate_from(QWidget& panel, const char* price) {
    auto* text1 = qobject_cast<QLineEdit*>(control(panel, "Text1"));
    // With the old text selected, the first key replaces it. Without this the digits would be
    // added to the price already in the box.
    text1->selectAll();
    QTest::keyClicks(text1, price);
    QTest::mouseClick(control(panel, "Command1"), Qt::LeftButton);
}

// The date is a parameter because tests need the state of one folder on several days, such as the
// countdowns before and after midnight.
panel::PanelState startup_on(const std::filesystem::path& folder, std::chrono::year_month_day today) {
    marketdata::PriceStore store;
    return panel::run_startup(store, folder, today);
}

// What a panel started afresh on `folder` shows.
std::map<std::string, Shown> shown_after_a_fresh_start(const std::filesystem::path& folder) {
    // The window is destroyed on return and the snapshot remains. It is built for kLiveToday, so
    // it matches a live panel only while that panel's clock is still on that day.
    const auto fresh = panelwindow::build_panel(startup_on(folder, kLiveToday), no_message_expected());
    return everything_shown(*fresh);
}

// Runs the start-up for its error alone and returns the exception's text, from which a test builds
// the title it expects. A start-up that succeeds ends the run, since there would be no text to
// compare with.
std::string startup_failure_on(const std::filesystem::path& folder) {
    try {
        startup_on(folder, kLiveToday);
    } catch (const std::exception& error) {
        return error.what();
    }
    qFatal("the start-up did not fail");
}

// The labels that follow the date. Tests of a day change compare these with the new day's state
// and require everything else to stay the same.
const std::string kCountdowns[] = {"Label8(0)", "Label8(1)", "Label8(2)"};

}  // namespace

// Qt Test runs the private slots one after another as separate tests. They build their own
// windows, and those that change the style, PATH or current folder put them back through scope
// guards, which also run when a check returns early.
class Frm225optionTest : public QObject {
    Q_OBJECT

private slots:
    void design_matches_control_table() {
        // design_state takes no folder, so this test compares the window with the table alone.
        const auto window = panelwindow::build_panel(panel::design_state(), no_message_expected());
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        const panel::WindowDesign& design = panel::window_design();
        QCOMPARE(window->objectName(), qs(design.name));
        QCOMPARE(window->windowTitle(), qs(design.caption));
        QCOMPARE(window->palette().color(QPalette::Window), qcolour(design.back));
        QCOMPARE(window->size(), QSize(pixels(design.client_width, dpi), pixels(design.client_height, dpi)));
        QVERIFY(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
        QVERIFY(!window->windowIcon().isNull());

        // Starting at -1 lets the first control sit at index 0. indexOf also gives -1 for a widget
        // that is not a direct child of the window, so the check below fails for a control nested
        // deeper.
        int previous_z = -1;
        for (const ControlDesign& d : panel::control_table()) {
            QWidget* widget = control(*window, d.name);
            QCOMPARE(widget->geometry(), expected_geometry(d, dpi));
            // Each control lies over the ones before it in the table.
            const int z = window->children().indexOf(widget);
            QVERIFY2(z > previous_z, d.name.c_str());
            previous_z = z;
            if (d.kind == ControlKind::Picture) {
                auto* picture = qobject_cast<QLabel*>(widget);
                QVERIFY(!picture->pixmap().isNull());
                // With scaled contents the picture is stretched to the label's size, so it follows
                // the converted geometry at any dpi.
                QVERIFY(picture->hasScaledContents());
                QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
                // The checks below need a text and colour roles, and roles_of aborts on a picture.
                continue;
            }
            QCOMPARE(widget->font().family(), qs(d.font.family));
            QCOMPARE(widget->font().pointSizeF(), d.font.points);
            QCOMPARE(widget->font().bold(), d.font.bold);
            QCOMPARE(horizontal_alignment(widget), expected_alignment(d.alignment));
            // The braces build a ControlState from the table entry in the order text, tooltip,
            // back, fore, so the design goes through the same comparison as a start-up state.
            QCOMPARE(shown_by(*window, d), expected_from({d.text, d.tooltip, d.back, d.fore}, d.kind));
            if (d.kind == ControlKind::Label) QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
    }

    void startup_state_shown() {
        const panel::PanelState state = sample_startup();
        const auto window = panelwindow::build_panel(state, no_message_expected());
        expect_state_shown(*window, state);
        // expect_state_shown proves only that window and state agree, and both could be wrong
        // together. This fixed colour ties one button to a known value.
        QCOMPARE(control(*window, "Command2")->palette().color(QPalette::Button), QColor(255, 157, 233));
    }

    // A month after the sample's last close, the title says up to when the
    // data goes, after the sample's notice; the controls are as they were.
    void old_data_said_in_the_title() {
        const panel::PanelState current = sample_startup();
        // Same folder as the line above, but with 13 January 2027 as today, so any difference
        // between the two states comes from the date alone.
        const panel::PanelState old = startup_on(kSampleFolder, std::chrono::year{2027} / 1 / 13);
        const auto window = panelwindow::build_panel(old, no_message_expected());
        QCOMPARE(window->windowTitle(),
                 qs(design::window_title("日経２２５オプションルミカ", true,
                                         "（2026/12/11 までのデータです：最新ではありません）")));
        // Compares the two states for controls that come from the prices. The countdown labels are
        // left out because they do change with the date.
        for (const char* name : {"Text1", "Label2(0)", "Label2(3)", "Label6(0)", "Label7(0)"})
            QCOMPARE(old[name].text, current[name].text);
    }

    // The same prices without the sample's marker are real data to the
    // panel: the caption alone, and everything else as on the sample.
    void sample_marked_in_the_title_real_data_not() {
        const panel::PanelState sample = sample_startup();
        const auto sample_window = panelwindow::build_panel(sample, no_message_expected());
        QCOMPARE(sample_window->windowTitle(),
                 qs(design::window_title("日経２２５オプションルミカ", true, "")));

        QTemporaryDir copy;
        // The target folder already exists, so the contents are copied into it. The recursive
        // option is needed because the marker lies in the data subfolder.
        std::filesystem::copy(kSampleFolder, copy.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        QVERIFY(QFile::remove(copy.filePath("data/SAMPLE-DATA.txt")));
        const panel::PanelState real = startup_in(copy.path().toStdString());
        QVERIFY(!real.sample_data);
        // Compares the full control states, including controls the window snapshot leaves out,
        // before the two windows are compared as shown.
        QVERIFY(real.controls == sample.controls);
        const auto real_window = panelwindow::build_panel(real, no_message_expected());
        QCOMPARE(real_window->windowTitle(),
                 qs(design::window_title("日経２２５オプションルミカ", false, "")));
        auto shown = everything_shown(*real_window);
        auto sample_shown = everything_shown(*sample_window);
        // The caption is the one entry meant to differ, so it has to go from both snapshots before
        // they are compared.
        shown.erase("caption");
        sample_shown.erase("caption");
        QVERIFY(shown == sample_shown);
    }

    void texts_drawn_in_a_japanese_font() {
        const auto window = panelwindow::build_panel(sample_startup(), no_message_expected());
        for (const ControlDesign& d : panel::control_table()) {
            if (d.kind == ControlKind::Picture) continue;
            QWidget* widget = control(*window, d.name);
            // QFontInfo reports the font the system really matched, while font() gives back the
            // name that was asked for even if it is not installed.
            const QString family = QFontInfo(widget->font()).family();
            QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
                     qPrintable(qs(d.name) + " resolves to " + family));
            // The resolved font itself has every glyph, with no fallback:
            // labels and buttons draw in it alone; the price box falls back
            // to other fonts for what a trader types.
            QCOMPARE(bool(widget->font().styleStrategy() & QFont::NoFontMerging),
                     d.kind != ControlKind::TextBox);
            // Measures with the resolved family, so a glyph borrowed from another font does not
            // hide a gap. toUcs4 yields whole code points, so a character stored as a surrogate
            // pair is looked up once and not as two halves.
            const QFontMetrics metrics(QFont(family, widget->font().pointSize()));
            for (const uint code_point : (text_of(widget) + widget->toolTip()).toUcs4())
                QVERIFY2(metrics.inFontUcs4(code_point),
                         qPrintable(qs(d.name) + " lacks U+" + QString::number(code_point, 16)));
        }
    }

    void controls_drawn_in_their_colours_on_every_style() {
        const QString original = QApplication::style()->name();
        // The style belongs to the whole process. The guard puts it back even when a comparison
        // below returns early, so later tests do not run on the last style tried.
        const auto restore = qScopeGuard([&] { QApplication::setStyle(original); });
        const panel::PanelState state = sample_startup();
        for (const QString& key : QStyleFactory::keys()) {
            QApplication::setStyle(key);
            // The window is built after the style is set, and the expected colour is worked out
            // under that same style, because the default palette may change with it.
            const auto window = panelwindow::build_panel(state, no_message_expected());
            for (const ControlDesign& d : panel::control_table()) {
                if (d.kind == ControlKind::Picture || d.kind == ControlKind::TextBox) continue;
                // Element 2 of the tuple is the back colour. A style that paints its own button
                // face and ignores the palette would differ here, though the palette checks
                // elsewhere would pass.
                const QColor expected = std::get<2>(expected_from(state[d.name], d.kind));
                QCOMPARE(background_pixel(control(*window, d.name), d.alignment), expected);
            }
        }
    }

    void window_centred_on_screen() {
        const auto window = panelwindow::build_panel(sample_startup(), no_message_expected());
        windowkit::centre_on_screen(*window);
        window->show();
        // The frame's size and place are reliable only once the window is on screen, so the
        // geometry is read after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect screen = window->screen()->geometry();
        const QRect outer = window->frameGeometry();
        // A window as large as the screen would have equal margins wherever it was meant to go, so
        // the checks below would prove nothing.
        QVERIFY(outer.size() != screen.size());
        // One pixel of difference is allowed for an odd remainder: a window 501 wide on a screen
        // of 1000 leaves 499, which splits into 249 and 250.
        QVERIFY(qAbs((outer.left() - screen.left()) - (screen.right() - outer.right())) <= 1);
        QVERIFY(qAbs((outer.top() - screen.top()) - (screen.bottom() - outer.bottom())) <= 1);
    }

    void focus_moves_command1_text1_command2() {
        const auto window = panelwindow::build_panel(sample_startup(), no_message_expected());
        window->show();
        // focusWidget() is null while no window of the application is active, so the checks must
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), control(*window, "Command1"));
        // The third Tab comes back to Command1, which shows that no other widget takes part in the
        // tab order.
        for (const char* next : {"Text1", "Command2", "Command1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control(*window, next));
        }
    }

    void recalculation_from_typed_price() {
        const auto window = panelwindow::build_panel(sample_startup(), no_message_expected());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* text1 = qobject_cast<QLineEdit*>(control(*window, "Text1"));
        text1->selectAll();
        QTest::keyClicks(text1, "28698.26");
        QTest::mouseClick(control(*window, "Command1"), Qt::LeftButton);

        const auto label = [&](const char* name) { return qobject_cast<QLabel*>(control(*window, name)); };
        QCOMPARE(label("Label2(0)")->text(), QString("33003"));
        QCOMPARE(label("Label3(0)")->text(), QString("コール    33000"));
        QCOMPARE(label("Label2(6)")->text(), QString("22959"));
        // The box is rewritten without its decimals, while the bands above were worked out from
        // 28698.26 as typed. The second click below depends on this difference.
        QCOMPARE(text1->text(), QString("28698"));
        QCOMPARE(label("Label2(3)")->text(), QString("手動算出値"));
        QCOMPARE(label("Label2(3)")->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(label("Label4(0)")->text(), QString("手動算出値から起算して"));

        // The next click works from the rounded price the box now holds.
        QTest::mouseClick(control(*window, "Command1"), Qt::LeftButton);
        // Losing the 0.26 is enough to take this band from 22959 to 22958. A panel that remembered
        // the unrounded price would still show 22959.
        QCOMPARE(label("Label2(6)")->text(), QString("22958"));
        QCOMPARE(label("Label3(6)")->text(), QString("プット    23000"));
    }

    // Enter in the price box, either key, does what a click on Command1 does
    // and leaves the focus in the box.
    void enter_in_price_box_recalculates_data() {
        // Qt Test calls this slot first, because its name is the test's with _data added, and then
        // runs the test once for each row. Key and modifiers travel as int and are cast back
        // there.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // A real keypad sends the keypad modifier along with the key, so a handler that accepts
        // Enter only without modifiers would fail on this row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enter_in_price_box_recalculates() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // A second panel, recalculated by a click, serves as the reference for what Enter has to
        // produce.
        const auto clicked = panelwindow::build_panel(sample_startup(), no_message_expected());
        qobject_cast<QLineEdit*>(control(*clicked, "Text1"))->setText("28698.26");
        QTest::mouseClick(control(*clicked, "Command1"), Qt::LeftButton);

        Recorder recorder;
        const auto window = panelwindow::build_panel(sample_startup(), recorder.sink());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* text1 = qobject_cast<QLineEdit*>(control(*window, "Text1"));
        const auto before = everything_shown(*window);
        // The focus starts on Command1, so it is moved here for the later check that Enter leaves
        // it in the box.
        text1->setFocus();
        text1->selectAll();
        QTest::keyClicks(text1, "28698.26");
        QTest::keyClick(text1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // If Enter and the click both did nothing, the next comparison could still pass. This one
        // proves that something was recalculated.
        QVERIFY(everything_shown(*window) != before);
        QVERIFY(everything_shown(*window) == everything_shown(*clicked));
        QCOMPARE(text1->text(), QString("28698"));
        QCOMPARE(QApplication::focusWidget(), text1);
        QCOMPARE(recorder.shown.size(), std::size_t{0});

        text1->setText("1e39");
        // Taken after setText, so the snapshot already holds 1e39 and the comparison below also
        // shows that the refused text is left in the box.
        const auto recalculated = everything_shown(*window);
        QTest::keyClick(text1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(recorder.shown.size(), std::size_t{1});
        QCOMPARE(recorder.shown[0].parent, window.get());
        QCOMPARE(recorder.shown[0].message.icon, QMessageBox::Warning);
        QCOMPARE(recorder.shown[0].message.text, QString::fromUtf8(panel::kTooLargeMessage));
        QVERIFY(everything_shown(*window) == recalculated);
        QCOMPARE(text1->text(), QString("1e39"));
    }

    void too_large_price_changes_nothing() {
        Recorder recorder;
        const auto window = panelwindow::build_panel(sample_startup(), recorder.sink());
        auto* text1 = qobject_cast<QLineEdit*>(control(*window, "Text1"));
        text1->setText("1e39");
        // Taken with the refused price already in the box, so an equal snapshot means that neither
        // the bands nor the box were touched.
        const auto before = everything_shown(*window);
        QTest::mouseClick(control(*window, "Command1"), Qt::LeftButton);

        QCOMPARE(recorder.shown.size(), std::size_t{1});
        QCOMPARE(recorder.shown[0].parent, window.get());
        QCOMPARE(recorder.shown[0].message.icon, QMessageBox::Warning);
        QCOMPARE(recorder.shown[0].message.title, qs(panel::window_design().caption));
        QCOMPARE(recorder.shown[0].message.text, QString::fromUtf8(panel::kTooLargeMessage));
        QVERIFY(everything_shown(*window) == before);
        QCOMPARE(text1->text(), QString("1e39"));
    }

    void chart_program_started_by_name_per_click() {
        QTemporaryDir bin, work;
        const QString log = bin.filePath("started.log");
        // Records its argument count and working folder, one line a start.
        QFile script(bin.filePath(design::kChartProgram));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $# is the argument count and pwd -P the folder with links resolved. The double arrow
        // appends, so the second start adds a line instead of replacing the first.
        script.write(QString("#!/bin/sh\necho \"$# $(pwd -P)\" >> '%1'\n").arg(log).toUtf8());
        // Closing flushes the text to disk, and Linux refuses to execute a file that is still open
        // for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);

        const QByteArray path = qgetenv("PATH");
        const QString folder = QDir::currentPath();
        // The guard is declared after both temporary folders, so it runs before they are deleted
        // and the process has already left the work folder by then.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            QDir::setCurrent(folder);
        });
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        QVERIFY(QDir::setCurrent(work.path()));

        const auto window = panelwindow::build_panel(sample_startup(), no_message_expected());
        QTest::mouseClick(control(*window, "Command2"), Qt::LeftButton);
        QTest::mouseClick(control(*window, "Command2"), Qt::LeftButton);

        // Opens the log anew on each call. Until the first start has written it the file does not
        // exist, which counts as no lines.
        const auto lines = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                       : QStringList{};
        };
        // The script runs in a process of its own and may write after the click has returned, so
        // the log is polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 2, 10000);
        // The zero means that no arguments were passed. The path is made canonical because pwd -P
        // resolves links, and the temporary folder may itself lie behind one.
        const QString expected = "0 " + QFileInfo(work.path()).canonicalFilePath();
        QCOMPARE(lines(), QStringList({expected, expected}));
    }

    void chart_program_missing_shows_message() {
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        // Replaces PATH instead of adding to it, so a chart program installed on the machine
        // cannot be found.
        qputenv("PATH", empty.path().toUtf8());

        Recorder recorder;
        const auto window = panelwindow::build_panel(sample_startup(), recorder.sink());
        window->show();
        const auto before = everything_shown(*window);
        QTest::mouseClick(control(*window, "Command2"), Qt::LeftButton);

        QCOMPARE(recorder.shown.size(), std::size_t{1});
        QCOMPARE(recorder.shown[0].parent, window.get());
        QCOMPARE(recorder.shown[0].message.title, qs(panel::window_design().caption));
        QCOMPARE(recorder.shown[0].message.text, QString::fromUtf8(panel::kChartLaunchFailedMessage));
        // The panel goes on as it was.
        QVERIFY(window->isVisible());
        QVERIFY(everything_shown(*window) == before);
    }

    // The countdowns move at midnight and not a moment before. Midnight
    // falls some ten seconds after the panel armed its timer, 0.555 s past a
    // whole second of the steady clock: a coarse timer of that length would
    // end on the next whole second, 0.445 s late.
    void midnight_moves_only_the_countdowns() {
        const auto midnight = testsupport::local_time(kLiveDayAfter, 0ms);
        const auto live = live_panel(testsupport::kLiveDays,
                                     [&] { return testsupport::start_reaching(midnight, 9500ms, 555ms); });
        // Nothing that keeps the events waiting before midnight: the states
        // expected are read after it.
        recalculate_from(*live.window, "28698.26");
        const auto before = everything_shown(*live.window);
        const appsupport::Clock clock = live.clock->clock();
        // The label is looked up once, so that the loop below reads one text per pass and not a
        // snapshot of all controls.
        QLabel* const label8 = qobject_cast<QLabel*>(control(*live.window, "Label8(0)"));
        const QString today = label8->text();
        // Sleeps until an event arrives, with no polling timer that could wake the loop and blur
        // the measurement. It ends when the text changes or when kLiveUpdateMs have passed since
        // midnight.
        while (label8->text() == today && clock() < midnight + std::chrono::milliseconds(kLiveUpdateMs))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(clock() - midnight);
        qInfo("the countdowns moved %lld ms after midnight", static_cast<long long>(late.count()));
        // A negative value means that the label changed before midnight.
        QVERIFY(late >= 0ms);
        // The limit lies below the 445 ms a coarse timer would be late, so the two kinds of timer
        // are told apart with some room for a slow machine.
        QVERIFY2(late < 300ms, "a timer this late is no precise one");

        const panel::PanelState next_day = startup_on(live.data.folder.path, kLiveDayAfter);
        // Confirms that the panel showed the countdown of kLiveToday at the start. Otherwise the
        // change seen could have been from some other wrong value.
        QCOMPARE(
            before.at("Label8(0)"),
            expected_from(startup_on(live.data.folder.path, kLiveToday)["Label8(0)"], ControlKind::Label));
        QCOMPARE(label8->text(), qs(next_day["Label8(0)"].text));
        auto after = everything_shown(*live.window);
        for (const std::string& name : kCountdowns) {
            QCOMPARE(after.at(name), expected_from(next_day[name], ControlKind::Label));
            after.erase(name);
        }
        auto rest = before;
        // With the countdowns, already compared one by one, taken out of both snapshots, a single
        // comparison covers all the other controls and the caption.
        for (const std::string& name : kCountdowns) rest.erase(name);
        // The typed price and its bands stay, and stay after the next click.
        QVERIFY(after == rest);
        // A recalculation must use the new day as well. A panel that kept the date of its start
        // would bring the old countdown back here.
        QTest::mouseClick(control(*live.window, "Command1"), Qt::LeftButton);
        QCOMPARE(everything_shown(*live.window).at("Label8(0)"),
                 expected_from(next_day["Label8(0)"], ControlKind::Label));
    }

    // A resume from suspend or a time change: one of some hours to a few
    // seconds before midnight, where the countdowns move at midnight, then
    // of days forward and back.
    void clock_jump_moves_the_countdowns() {
        auto live = live_panel(testsupport::kLiveDays, 12h);
        const appsupport::Clock clock = live.clock->clock();
        // The date shown this long after a jump.
        constexpr std::chrono::seconds kSettled{10};
        // The first jump lands at 23:59:52. Ten seconds of settling later it is 00:00:02 on the
        // next day, so the state expected is the next day's.
        const std::chrono::system_clock::duration to_before_midnight =
            testsupport::local_time(kLiveToday, 24h - 8s) - clock();
        // The jumps add up, since the clock is not reset between them: after 40 days forward, 45
        // back end five days before the day the first jump led to.
        for (const std::chrono::system_clock::duration jump :
             {to_before_midnight, std::chrono::system_clock::duration(std::chrono::days{40}),
              std::chrono::system_clock::duration(std::chrono::days{-45})}) {
            // Worked out before the jump, for the date the clock will show ten seconds after it.
            // This start-up takes time itself, which would otherwise eat into the wait.
            const panel::PanelState moved =
                startup_on(live.data.folder.path, appsupport::local_date(clock() + jump + kSettled));
            live.clock->jump(jump);
            QTRY_COMPARE_WITH_TIMEOUT(text_of(control(*live.window, "Label8(0)")),
                                      qs(moved["Label8(0)"].text),
                                      std::chrono::milliseconds(kSettled).count() + kLiveUpdateMs);
            for (const std::string& name : kCountdowns)
                QCOMPARE(everything_shown(*live.window).at(name),
                         expected_from(moved[name], ControlKind::Label));
        }
    }

    // A change between the read and the watch: following starts from a state
    // older than the files and reads them again once, after the quiet time.
    void change_before_the_watch_is_read_again() {
        testsupport::ImportedFolder data(OPTION225_IMPORT);
        data.import(testsupport::kLiveDays);
        const std::vector<std::string> paths =
            startup::startup_paths(data.folder.path, data.data.string() + "/");
        // The state is recorded between the two imports, so it describes files that have been
        // replaced by the time the watch is created.
        const marketdata::FolderState read = marketdata::folder_state(paths);
        data.import(testsupport::kLiveMoreDays);
        QObject owner;
        int rereads = 0;
        const testsupport::RunningClock clock(testsupport::local_time(kLiveToday, 12h));
        new windowkit::DayAndDataWatch(owner, clock.clock(), kLiveToday, read,
                                       {[&] {
                                            ++rereads;
                                            // Handing back the state just read gives the watch its
                                            // new basis. With the old one returned, the files
                                            // would still look changed and be read again.
                                            return marketdata::folder_state(paths);
                                        },
                                        [](std::chrono::year_month_day) {}});
        QTRY_COMPARE_WITH_TIMEOUT(rereads, 1, kLiveUpdateMs);
        // Waits two more quiet times with the event loop running, so a second reading would have
        // had time to happen before the count is checked again.
        QTest::qWait(2 * windowkit::DayAndDataWatch::kQuietTime.count());
        QCOMPARE(rereads, 1);
    }

    void replaced_data_shown_as_after_a_restart() {
        const auto live = live_panel(testsupport::kLiveDays, 12h);
        const auto old_data = everything_shown(*live.window);
        // Puts a typed price on the panel first. The full comparison below then also shows that
        // new data replaces it, as a restart would.
        recalculate_from(*live.window, "28698.26");
        live.data.import(testsupport::kLiveMoreDays);
        QElapsedTimer since_import;
        since_import.start();
        // Has to follow the import, because it reads the folder as it is at this moment.
        const auto expected = shown_after_a_fresh_start(live.data.folder.path);
        // The close with its date, its bands and the composite line all move.
        for (const char* name : {"Label2(3)", "Label2(0)", "Label3(6)", "Label7(0)"})
            QVERIFY2(old_data.at(name) != expected.at(name), name);
        // Keeps processing events while it waits, which the watch needs to notice the files. A
        // blocking sleep would stop it.
        QTRY_VERIFY_WITH_TIMEOUT(everything_shown(*live.window) == expected, kLiveUpdateMs);
        qInfo("the new data shown %lld ms after the import ended", since_import.elapsed());
    }

    void failed_read_keeps_what_is_shown_and_says_why() {
        const auto live = live_panel(testsupport::kLiveDays, 12h);
        // A folder swapped in first: its files are watched, not the old ones.
        live.data.import(testsupport::kLiveMoreDays);
        QTRY_VERIFY_WITH_TIMEOUT(
            everything_shown(*live.window) == shown_after_a_fresh_start(live.data.folder.path),
            kLiveUpdateMs);
        auto before = everything_shown(*live.window);
        // Another writer leaves the daily date index half written.
        const std::filesystem::path index = live.data.data / "date.day";
        const std::string bytes = marketdata::read_whole_file(index.string());
        // Keeps the first half of the bytes and writes them back under the same name, so the file
        // is still there but breaks off part way.
        marketdata::write_file(index, bytes.substr(0, bytes.size() / 2));
        // The reason in the title is taken from a fresh start-up on the same damaged folder, so
        // this has to come after the write. The panel must report the very text a restart would
        // fail with.
        const QString failure =
            "更新できません（前の表示のまま）: " + qs(startup_failure_on(live.data.folder.path)) + " — " +
            qs(panel::window_design().caption);
        // Proves that the failure is about the damaged index and not some other fault in the
        // folder, which would make the title match for the wrong reason.
        QVERIFY2(failure.contains("date.day: 日付が "), qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(live.window->windowTitle(), failure, kLiveUpdateMs);
        auto after = everything_shown(*live.window);
        // The title now carries the failure, so it is left out while the controls must be just as
        // before.
        after.erase("caption");
        before.erase("caption");
        QVERIFY(after == before);

        // A whole folder again: its state, and the caption without the line.
        live.data.import(testsupport::kLiveDays);
        const auto restored = shown_after_a_fresh_start(live.data.folder.path);
        // The restored data must differ from what the panel kept through the failure, or the wait
        // below would not show that it was read.
        QVERIFY(restored.at("Label2(3)") != before.at("Label2(3)"));
        QTRY_VERIFY_WITH_TIMEOUT(everything_shown(*live.window) == restored, kLiveUpdateMs);
        // The failure line is gone and the ordinary old-data notice is back, naming the last date
        // of the shorter import.
        QCOMPARE(live.window->windowTitle(),
                 qs(panel::window_design().caption) + "（2025/10/03 までのデータです：最新ではありません）");
    }

    // A file written beside the data, say a chart saved as PNG, is no new
    // data: a typed price stays.
    void other_files_leave_the_panel_as_it_is() {
        const auto live = live_panel(testsupport::kLiveDays, 12h);
        recalculate_from(*live.window, "28698.26");
        const auto before = everything_shown(*live.window);
        // One file goes into the top folder and one into the data folder, so both places are tried
        // with names that are not part of the data.
        marketdata::write_file(live.data.folder.path / "chart.png", "png");
        marketdata::write_file(live.data.data / "notes.txt", "notes");
        // Nothing is expected to happen, so there is no condition to wait for. Two quiet times
        // leave room for a mistaken reading to show itself.
        QTest::qWait(2 * windowkit::DayAndDataWatch::kQuietTime.count());
        QVERIFY(everything_shown(*live.window) == before);
    }

    // The program's own start-up, less the two lines of main() that create
    // the application and pass the current folder: in an empty folder the
    // `driver` file is missing.
    void startup_failure_reported_and_window_never_shown() {
        QTemporaryDir empty;
        Recorder recorder;
        std::ostringstream captured;
        // The error stream is sent into a string so its text can be compared. The old buffer is
        // kept for putting back.
        std::streambuf* const stderr_buffer = std::cerr.rdbuf(captured.rdbuf());
        const int status = panelwindow::run_panel(
            empty.path().toStdString(),
            testsupport::clock_at(testsupport::local_time(kToday, std::chrono::hours(12))), recorder.sink());
        // Put back before the first check, because a failing check returns at once and std::cerr
        // would be left writing to a string stream that no longer exists.
        std::cerr.rdbuf(stderr_buffer);

        QCOMPARE(status, 1);
        QCOMPARE(recorder.shown.size(), std::size_t{1});
        const windowkit::Message& message = recorder.shown[0].message;
        // No panel exists at this point, so the message has no window to belong to.
        QCOMPARE(recorder.shown[0].parent, nullptr);
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.title, QString("日経２２５オプションルミカ"));
        QVERIFY2(message.text.startsWith(empty.filePath("driver") + ": "), qPrintable(message.text));
        // The same text goes to the error stream with one line end added, so a start from a
        // terminal shows the reason too.
        QCOMPARE(qs(captured.str()), message.text + "\n");
        // Looks through all top-level widgets, hidden ones included, so a panel that was built but
        // not shown would also be found.
        for (QWidget* top : QApplication::topLevelWidgets()) QVERIFY(top->objectName() != "frm225option");
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include comes after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(Frm225optionTest)
#include "frm225option_test.moc"
