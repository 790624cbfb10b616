// The way from the desktop menu to the panel, without a display: the
// first-run window and its two choices, and the import window over the
// importer library, its report, its errors and its confirmation.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "importwindow/desktop_start.h"
#include "importwindow/first_run.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "tests/support/test_clock.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

const fs::path kSampleFolder = OPTION225_SAMPLE_FOLDER;
// A Monday, the first weekday after 2024-10-04, where the 200 rows of price_csv() end. The windows
// get their clock from this date, so a changed row count has to be weighed against it.
constexpr year_month_day kToday = 2024y / October / 7d;

const QString kPanelCaption = "日経２２５オプションルミカ";

// The temporary stream closes at the end of the statement, so a window that reads the path next
// finds the whole text. Binary mode keeps "\n" as one byte on any platform. The parent folder must
// already exist, since a stream does not create it.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, so a comparison with the expected text fails
// there without a check of its own. The stream-buffer iterator keeps spaces and line ends.
std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// `count` weekdays from 2024-01-01 (200 end on 2024-10-04), the close rising
// by 10 yen a day from 33000 (to 34990 on the 200th).
std::string price_csv(int count = 200) {
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    int i = 0;
    // The loop ends on the number of rows written, not on a date: a weekend moves `day` on but
    // leaves `i` alone. With 20 rows the last is Friday 2024-01-26, with 200 it is Friday
    // 2024-10-04.
    for (sys_days day = 2024y / January / 1d; i < count; day += days{1}) {
        const weekday w{day};
        if (w == Saturday || w == Sunday) continue;
        const year_month_day date{day};
        // `i` is used before it grows, so the first close is 33000 and the 200th is 33000 + 10 *
        // 199 = 34990. The other prices hang on the close: the first row reads
        // 2024-01-01,32995,33050,32950,33000,1000000.
        const int close = 33000 + 10 * i++;
        char row[96];
        std::snprintf(row, sizeof row, "%04d-%02u-%02u,%d,%d,%d,%d,1000000\n", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), close - 5,
                      close + 50, close - 50, close);
        text += row;
    }
    return text;
}

// What the window asked and was told, and the messages it would have shown.
struct Answers {
    // Read when the window asks for files, not when start() is called, so a test may set or change
    // it on an open window before the click on chooseButton.
    QStringList files;
    bool replace = false;  // the answer to every question
    // Both lists grow by one entry for each question, so the same index in each belongs to the
    // same question.
    QStringList questions, accepts;
    std::vector<windowkit::Message> messages;

    // The callbacks hold `this` and write into the members, so the object must stay where it is,
    // neither moved nor destroyed, while a window may still call them. The clock is made from noon
    // on kToday instead of being read from the machine.
    importwindow::Start start() {
        importwindow::Dialogs dialogs{[this](QWidget*) { return files; },
                                      [](QWidget*, const QString&) { return QString(); },
                                      [this](QWidget*, const QString& question, const QString& accept) {
                                          questions << question;
                                          accepts << accept;
                                          // The question is recorded before this answer goes back,
                                          // so a refused one counts in `questions` too.
                                          return replace;
                                      }};
        return {testsupport::clock_at(testsupport::local_time(kToday, std::chrono::hours(12))),
                [this](QWidget*, const windowkit::Message& message) { messages.push_back(message); },
                dialogs};
    }
};

// Finds a top-level window by its object name and passes over hidden ones. Null is an ordinary
// result: the tests use it to show that a window has closed or has not opened.
QWidget* shown_window(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible()) return top;
    return nullptr;
}

// Searches the whole tree below `window`, not just its direct children. QVERIFY cannot be used
// here because it returns without a value, so a missing widget ends the program with its name
// instead of handing a null pointer to the caller.
template <typename Widget>
Widget* child(QWidget* window, const char* name) {
    auto* found = window->findChild<Widget*>(name);
    if (found == nullptr) qFatal("no %s", name);
    return found;
}

QString label_text(QWidget* window, const char* name) { return child<QLabel>(window, name)->text(); }

QString report_of(QWidget* import_window) {
    return child<QPlainTextEdit>(import_window, "report")->toPlainText();
}

// The press and release are delivered before this returns, so what a button does at once can be
// checked on the next line. Results that arrive later, such as a file read or an import, need one
// of the QTRY macros.
void click(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, on one object, with init() before
// and cleanup() after each test. Windows, the current folder and installed translations belong to
// the process, so they outlive a test unless cleanup() undoes them.
class DesktopStartTest : public QObject {
    Q_OBJECT

    QString working_folder_;
    // Replaced by init(), which gives each test a new empty folder; dropping the old object
    // deletes the old folder with what the test wrote there.
    std::unique_ptr<QTemporaryDir> home_;

    fs::path home() const { return home_->path().toStdString(); }
    // Only a path: the fixture never creates it. Tests rely on this when they take its absence as
    // proof that an import wrote nothing.
    fs::path own_folder() const { return home() / "option225"; }

    // The import window over the own folder with `csv` chosen and read in it.
    QWidget* import_window_with(Answers& answers, const std::string& csv) {
        write_text(home() / "n225.csv", csv);
        answers.files = {QString::fromStdString((home() / "n225.csv").string())};
        QWidget* window = importwindow::open_import(own_folder(), answers.start());
        click(window, "chooseButton");
        // Reading finishes after the click has returned, and a report that is no longer empty
        // marks its end, for a bad file as well as a good one. This works because the window is
        // new and its report starts empty.
        if (!QTest::qWaitFor([&] { return !report_of(window).isEmpty(); }, 20000))
            qFatal("the file was never read");
        return window;
    }

private slots:
    void init() {
        // Opening the panel moves the process into the folder of its data, so the starting place
        // has to be kept for cleanup().
        working_folder_ = QDir::currentPath();
        home_ = std::make_unique<QTemporaryDir>();
    }

    // Every window the test opened goes, and the program's working folder
    // is back where it was.
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        // A closed window that is to delete itself only has a deferred deletion posted. Sending
        // those events here destroys it now, so that the next test does not meet it among the
        // top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Done before the next init() deletes the old home_, which can be the current folder after
        // an import.
        QDir::setCurrent(working_folder_);
    }

    void first_run_opens_the_sample_marked_as_sample() {
        Answers answers;
        QWidget* first_run = importwindow::open_first_run(own_folder(), kSampleFolder, answers.start());
        QCOMPARE(first_run->objectName(), QString("firstRun"));
        QVERIFY(first_run->isVisible());
        QCOMPARE(first_run->windowTitle(), QString::fromUtf8(importwindow::kFirstRunCaption));
        QVERIFY(label_text(first_run, "explanation").contains(QString::fromStdString(own_folder().string())));
        QCOMPARE(first_run->palette().color(QPalette::Window), QColor(192, 255, 192));

        click(first_run, "sampleButton");
        QWidget* panel = shown_window("frm225option");
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->windowTitle(),
                 QString::fromStdString(design::window_title(kPanelCaption.toStdString(), true, "")));
        // The sample's last day is later than kToday, so this date can only come from the data,
        // not from the clock.
        QCOMPARE(label_text(panel, "Label2(3)"), QString("2026年12月11日付終値"));
        // The first-run window may close after the click has returned, hence the wait.
        QTRY_VERIFY(shown_window("firstRun") == nullptr);
        // The chart program starts beside the sample's driver.
        QCOMPARE(QDir::currentPath(),
                 QFileInfo(QString::fromStdString(kSampleFolder.string())).canonicalFilePath());
        QVERIFY(answers.messages.empty());
    }

    // A sample that cannot be read leaves the first-run window as it was.
    void first_run_stays_when_the_sample_fails() {
        Answers answers;
        QWidget* first_run =
            importwindow::open_first_run(own_folder(), home() / "no-sample", answers.start());
        click(first_run, "sampleButton");
        QCOMPARE(answers.messages.size(), std::size_t{1});
        QCOMPARE(answers.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(answers.messages[0].title, kPanelCaption);
        QVERIFY(answers.messages[0].text.startsWith(
            QString::fromStdString((home() / "no-sample" / "driver").string())));
        QVERIFY(shown_window("frm225option") == nullptr);
        // Compares pointers: the same window must still be there, not a new one of the same name.
        QCOMPARE(shown_window("firstRun"), first_run);
    }

    void first_run_import_opens_the_import_window() {
        Answers answers;
        QWidget* first_run = importwindow::open_first_run(own_folder(), kSampleFolder, answers.start());
        click(first_run, "importButton");
        QWidget* import_window = shown_window("importWindow");
        QVERIFY(import_window != nullptr);
        QCOMPARE(label_text(import_window, "folder"), QString::fromStdString(own_folder().string()));
        QTRY_VERIFY(shown_window("firstRun") == nullptr);
        QVERIFY(shown_window("frm225option") == nullptr);
    }

    void import_window_imports_and_the_panel_opens_on_it() {
        Answers answers;
        QWidget* import_window = import_window_with(answers, price_csv());
        auto* table = child<QTableWidget>(import_window, "files");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QString("n225.csv"));
        // The code sits in a spin box placed in the cell, not in a table item, so it is reached
        // through cellWidget(). 1004 is what the window proposes before the user touches it.
        QCOMPARE(qobject_cast<QSpinBox*>(table->cellWidget(0, 1))->value(), 1004);
        QCOMPARE(table->item(0, 2)->text(), QString("200"));
        QCOMPARE(table->item(0, 3)->text(), QString("2024/01/01 〜 2024/10/04"));
        QVERIFY(report_of(import_window).startsWith("n225.csv：200 日分、2024/01/01 〜 2024/10/04\n"));
        QVERIFY(shown_window("frm225option") == nullptr);

        click(import_window, "importButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown_window("frm225option") != nullptr, 20000);
        QWidget* panel = shown_window("frm225option");
        QCOMPARE(panel->windowTitle(), kPanelCaption);
        QCOMPARE(label_text(panel, "Label2(3)"), QString("2024年10月04日付終値"));
        QCOMPARE(child<QLineEdit>(panel, "Text1")->text(), QString("34990"));
        QCOMPARE(read_text(own_folder() / "driver"), std::string("data/\n"));
        QCOMPARE(QDir::currentPath(),
                 QFileInfo(QString::fromStdString(own_folder().string())).canonicalFilePath());

        // The import window stays, telling what it wrote.
        QCOMPARE(shown_window("importWindow"), import_window);
        const QString report = report_of(import_window);
        QVERIFY2(report.startsWith("取り込みました：" +
                                   QString::fromStdString((own_folder() / "data").string()) + "\n"),
                 qPrintable(report));
        // 200 weekdays from Monday 2024-01-01 make 40 full weeks. They touch ten months, January
        // to October, and October counts although it has only four days.
        QVERIFY2(report.contains("日足 200 日分、週足 40 週分、月足 10 か月分"), qPrintable(report));
        QVERIFY(answers.questions.isEmpty());
        QVERIFY(answers.messages.empty());
    }

    // The report tells what of the files the data folder leaves out, and why.
    void import_report_tells_what_was_left_out() {
        Answers answers;
        // 320 rows are 20 more than the 300 days the data folder takes, which gives the 20 old
        // days named in the report below.
        write_text(home() / "n225.csv", price_csv(320));
        // A Saturday the first file's calendar lacks.
        write_text(home() / "other.csv", price_csv(20) + "2024-01-06,100,110,90,105,1000\n");
        answers.files = {QString::fromStdString((home() / "n225.csv").string()),
                         QString::fromStdString((home() / "other.csv").string())};
        QWidget* import_window = importwindow::open_import(own_folder(), answers.start());
        click(import_window, "chooseButton");
        auto* table = child<QTableWidget>(import_window, "files");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 20000);
        // Gives the second file a code of its own, so that its days are held against the trading
        // days of 1004 instead of being joined to them. It must be set before the import is
        // clicked.
        qobject_cast<QSpinBox*>(table->cellWidget(1, 1))->setValue(1321);
        click(import_window, "importButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown_window("frm225option") != nullptr, 20000);
        const QString report = report_of(import_window);
        QVERIFY2(
            report.contains("\n　n225.csv の古い 20 日分は書いていません（データフォルダに入るのは新しい 300 "
                            "日分までです）。\n"),
            qPrintable(report));
        // The 20 weekdays of 1321 are the same 20 days cut from 1004 as too old, yet the count
        // expected here is 1, the Saturday alone. Days are thus held against the full calendar of
        // 1004, not against the 300 kept.
        QVERIFY2(report.contains("\n　銘柄 1321 の 1 日分は、銘柄 1004 の取引日にないため除きました。\n"),
                 qPrintable(report));
    }

    // Problems come with their file and line, from the preview and from the
    // import itself; nothing is written.
    void import_error_shows_its_line() {
        Answers answers;
        QWidget* import_window =
            import_window_with(answers, "Date,Open,High,Low,Close\n2024-03-04,1,1,1,1\n2024-03-05,1,x,1,1\n");
        const QString bad_line = answers.files[0] + ": 3 行目: 列 High の値 \"x\" が数値ではありません";
        QVERIFY2(report_of(import_window).contains(bad_line), qPrintable(report_of(import_window)));
        QCOMPARE(child<QTableWidget>(import_window, "files")->item(0, 4)->text(), QString("誤り 1 件"));
        QVERIFY(!child<QPushButton>(import_window, "importButton")->isEnabled());

        // The file read well, then changed before the import.
        write_text(home() / "n225.csv", price_csv());
        click(import_window, "chooseButton");
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(import_window, "importButton")->isEnabled(), 20000);
        // Changed after the preview found it good, so the error can appear only if the import
        // reads the file again.
        write_text(home() / "n225.csv", "Date,Open,High,Low,Close\n2024-03-04,1,1,1,1\n2024-03-05,1,x,1,1\n");
        click(import_window, "importButton");
        QTRY_COMPARE_WITH_TIMEOUT(answers.messages.size(), std::size_t{1}, 20000);
        QCOMPARE(answers.messages[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.messages[0].text, "取り込めませんでした：\n" + bad_line);
        QCOMPARE(report_of(import_window), "取り込めませんでした：\n" + bad_line);
        // Not even the folder itself may be left behind by a failed import.
        QVERIFY(!fs::exists(own_folder()));
        QVERIFY(shown_window("frm225option") == nullptr);
    }

    // Files that give a day differently: the import shows the day, then
    // offers to take the later file's; agreed, the later value stands and the
    // report says so, and that the daily volume was left out.
    void disagreeing_files_offer_the_later_ones_days() {
        Answers answers;
        write_text(home() / "history.csv", price_csv());
        // Open, high and low repeat the history's row for that day, so the close alone differs,
        // 35100 against 34990. The missing Volume column is why the report later says that the
        // daily volume was not written.
        write_text(home() / "latest.csv", "Date,Open,High,Low,Close\n2024-10-04,34985,35040,34940,35100\n");
        answers.files = {QString::fromStdString((home() / "history.csv").string()),
                         QString::fromStdString((home() / "latest.csv").string())};
        QWidget* import_window = importwindow::open_import(own_folder(), answers.start());
        click(import_window, "chooseButton");
        // The button becomes enabled although the files disagree: the preview lets them through,
        // and the conflict comes up in the import.
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(import_window, "importButton")->isEnabled(), 20000);

        click(import_window, "importButton");
        QTRY_COMPARE_WITH_TIMEOUT(answers.questions.size(), 1, 20000);
        const QString disagreement =
            answers.files[1] + ": 2 行目: 日付 2024-10-04 の値が " + answers.files[0] +
            " の 201 行目と違います (後のファイルの値を採るときは --prefer-later を付けます)";
        QCOMPARE(answers.messages.size(), std::size_t{1});
        QCOMPARE(answers.messages[0].text, "取り込めませんでした：\n" + disagreement);
        QCOMPARE(
            answers.questions[0],
            QString(
                "ファイルの間で値の違う日があります。一覧で後にあるファイルの値を採って取り込みますか？"));
        QCOMPARE(answers.accepts[0], QString("後のファイルの値を採る"));
        QVERIFY(!fs::exists(own_folder()));

        answers.replace = true;
        click(import_window, "importButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown_window("frm225option") != nullptr, 20000);
        QCOMPARE(child<QLineEdit>(shown_window("frm225option"), "Text1")->text(), QString("35100"));
        const QString report = report_of(import_window);
        QVERIFY2(report.contains(
                     "\n　銘柄 1004: ファイルの間で値の違う 1 日は、後に指定したファイルの値を採りました\n"
                     "　" +
                     answers.files[1] + ": 2 行目: 日付 2024-10-04 の終値 35100.00 を、" + answers.files[0] +
                     " の 201 行目の 34990.00 に代えて採りました\n"
                     "　出来高のない日があるため、1004 の日足の出来高は書きませんでした\n"),
                 qPrintable(report));
        // One question for each click: the refusal is not remembered, and no question about
        // replacing joins in, since nothing had been written before.
        QCOMPARE(answers.questions.size(), 2);
    }

    // What is there is replaced only once the user agrees.
    void replacing_asks_first() {
        Answers answers;
        QWidget* import_window = import_window_with(answers, price_csv());
        click(import_window, "importButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown_window("frm225option") != nullptr, 20000);
        // With the old panel gone, a visible frm225option further down can only be one that a
        // later import opened.
        shown_window("frm225option")->close();
        // A marker no import writes: while it is there the old folder stands, and once it is gone
        // the folder was replaced as a whole, not written over file by file.
        write_text(own_folder() / "data" / "notes.txt", "mine");

        click(import_window, "importButton");
        QCOMPARE(answers.questions.size(), 1);
        QCOMPARE(answers.questions[0], QString::fromStdString((own_folder() / "data").string()) +
                                           " は既にあります。\n取り込んだデータで置き換えますか？"
                                           "（新しいデータが全部書けてから置き換えます）");
        // That nothing happens cannot be waited for as a condition, so a fixed pause gives an
        // import started in spite of the refusal some time to show itself.
        QTest::qWait(200);
        QVERIFY(shown_window("frm225option") == nullptr);
        QCOMPARE(read_text(own_folder() / "data" / "notes.txt"), std::string("mine"));

        answers.replace = true;
        click(import_window, "importButton");
        QCOMPARE(answers.questions.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(shown_window("frm225option") != nullptr, 20000);
        QVERIFY(!fs::exists(own_folder() / "data" / "notes.txt"));
        QVERIFY(fs::exists(own_folder() / "data" / "d" / "1" / "d1004"));
        QVERIFY(answers.messages.empty());
    }

    // Qt's own dialogs and standard buttons speak Japanese once the program
    // has loaded Qt's translations, as every window program does at start.
    void qt_dialogs_speak_japanese() {
        QDialogButtonBox before(QDialogButtonBox::Cancel);
        // Checked first because the Japanese text below would otherwise not show that loading the
        // translations changed anything. They stay installed for the rest of the process, so a
        // test added after this one would run with them.
        QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
        QVERIFY(windowkit::install_qt_japanese());
        QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("キャンセル"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QString("開く"));
        QFileDialog chooser(nullptr, "価格ファイルを選ぶ");
        // A native dialog takes its labels from the platform; Qt's own widgets take them from the
        // translations under test.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(chooser.labelText(QFileDialog::LookIn), QString("アドレス:"));
    }
};

// Supplies main() with the application object that widgets need. Since the Q_OBJECT class is
// defined in a .cpp file, the .moc file has to be included after it, or its meta-object code would
// be missing at link time.
QTEST_MAIN(DesktopStartTest)
#include "desktop_start_test.moc"
