/*
 * Lets the user choose price files, shows what each holds, and imports them into a working folder.
 * Files are read and imported on the thread pool by functions that return failures as text; the
 * results come back to the window's thread, where alone the shared ImportState and the widgets are
 * touched. A choice of files fills the state, the table and the report, and enables the import
 * button if every file was readable. The import first asks before replacing data, and may run a
 * second time with the later file's prices preferred.
 */
#include "importer/window/import_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "appsupport/program_support.h"
#include "importer/folder_import.h"
#include "importer/price_csv.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"

namespace importwindow {

const char* const kCaption = "データ取り込み — 日経２２５オプションルミカ";

namespace {

namespace fs = std::filesystem;
using windowkit::qcolour;
using windowkit::qs;

// What the window asks of the importer library, all in this one place: the
// read of a file for the preview, what an import would replace, and the
// import. Every failure comes back as problem lines, one each, so that the
// window shows them and never raises.

struct FileRead {
    // Days after merging, not lines of the file: two agreeing rows of one day count once. It stays
    // 0 when there are problems.
    int rows = 0;
    std::optional<std::chrono::year_month_day> first, last;
    std::vector<std::string> problems;  // "<file>: <line> 行目: <what>", or one line naming the file
    std::vector<std::string> skipped;   // what the file skipped and why, one line for each kind
};

// Runs on a pool thread. A result without problems always has first and last, because the merge
// raises InputErrors when no day is left; the report and the table dereference both on the
// strength of that.
FileRead read_price_file(const fs::path& csv) {
    FileRead read;
    try {
        const importer::PriceFile file = importer::read_price_csv(
            csv.string(), marketdata::read_whole_file(csv.string(), importer::kMaxCsvBytes));
        // Taken before the merge, so that these notes are kept even when the merge raises.
        read.skipped = importer::skipped_notes(file);
        // With a single file, only rows within it can disagree. The days come oldest first, so
        // front and back are the ends of the period.
        const std::vector<importer::DailyBar> days = importer::merge_price_rows({file});
        read.rows = static_cast<int>(days.size());
        if (!days.empty()) {
            read.first = days.front().date;
            read.last = days.back().date;
        }
    } catch (const importer::InputErrors& errors) {
        // InputErrors is itself a std::exception, so it has to be caught first to keep its
        // separate lines.
        read.problems = errors.lines;
    } catch (const std::exception& error) {
        read.problems = {error.what()};
    }
    return read;
}

// Holds either a result or problems; the absence of a result is what marks a failed import.
struct ImportOutcome {
    std::optional<importer::ImportResult> result;
    std::vector<std::string> problems;
    bool later_may_win = false;  // every problem is a day that two files give differently
};

ImportOutcome import_folder(const importer::ImportRequest& request) {
    try {
        return {importer::import_data_folder(request), {}};
    } catch (const importer::InputErrors& errors) {
        // The listed and unlisted problems together are the total. With 25 disagreements, 20
        // listed and 5 not, 25 equals 25 and the later file may be offered; one bad row besides
        // makes the total 26 and rules it out, since preferring a file would not cure that row.
        return {std::nullopt, errors.lines,
                errors.disagreements > 0 && errors.disagreements == errors.lines.size() + errors.unlisted};
    } catch (const std::exception& error) {
        return {std::nullopt, {error.what()}};
    }
}

// Returns nullopt only on failure, and then overwrites problems with the reason. A Replaced with
// neither member set means that there is nothing to ask about.
std::optional<importer::Replaced> replaced_by(const importer::ImportRequest& request,
                                              std::vector<std::string>& problems) {
    try {
        return importer::replaced_by_import(request);
    } catch (const std::exception& error) {
        problems = {error.what()};
        return std::nullopt;
    }
}

// The window.

const panel::FontDesign kTextFont{panel::kGothic, 11, false};

// Problems are listed up to this many; a file of the wrong kind would bury
// the first ones.
constexpr std::size_t kListedProblems = 50;

struct ChosenFile {
    fs::path path;
    FileRead read;
    // Null until show_files makes the box. The table owns it, so the pointer holds only as long as
    // the table keeps that row.
    QSpinBox* code;
};

// One instance is shared by all the window's handlers. The order of files matters: the first one's
// code and day count are the reference in written_report.
struct ImportState {
    fs::path working_folder;
    std::vector<ChosenFile> files;
};

QString date_text(const std::chrono::year_month_day& date) { return qs(marketdata::slashed_date(date)); }

QString file_name(const fs::path& path) { return qs(path.filename().string()); }

// The limit counts the problems of all files together: 20 from each of three files make 60, of
// which 50 are listed and the last line counts the other 10.
void append_problems(QStringList& lines, const std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines << qs(appsupport::one_line(problems[i]));
    if (problems.size() > kListedProblems)
        lines << QString("ほか %1 件の誤りがあります。").arg(problems.size() - kListedProblems);
}

// What the chosen files hold, file by file, then every problem.
QString read_report(const ImportState& state) {
    QStringList lines;
    std::vector<std::string> problems;
    for (const ChosenFile& file : state.files) {
        // The dates are dereferenced only on this branch, where read_price_file has set them.
        if (file.read.problems.empty())
            lines << QString("%1：%2 日分、%3 〜 %4")
                         .arg(file_name(file.path))
                         .arg(file.read.rows)
                         .arg(date_text(*file.read.first), date_text(*file.read.last));
        else
            lines << QString("%1：読めません（誤り %2 件）")
                         .arg(file_name(file.path))
                         .arg(file.read.problems.size());
        for (const std::string& skipped : file.read.skipped) lines << "　" + qs(skipped);
        problems.insert(problems.end(), file.read.problems.begin(), file.read.problems.end());
    }
    if (problems.empty()) {
        lines << "" << QString("「取り込む」で %1 に取り込みます。").arg(qs(state.working_folder.string()));
    } else {
        lines << ""
              << "読めないところがあります。ファイルを確かめてから選び直してください：";
        append_problems(lines, problems);
    }
    return lines.join('\n');
}

// What the import wrote, and what of the files it left out and why.
QString written_report(const ImportState& state, const importer::ImportRequest& request,
                       const importer::ImportResult& result) {
    QStringList lines;
    lines << QString("取り込みました：%1").arg(qs(result.folder.string()));
    lines << QString("　日足 %1 日分、週足 %2 週分、月足 %3 か月分")
                 .arg(result.periods[0])
                 .arg(result.periods[1])
                 .arg(result.periods[2]);
    const ChosenFile& calendar = state.files.front();
    // The first file's days are compared with the daily bars written: 12000 read and 10000 written
    // report 2000 older days left out. A difference of 0 or less gives no line.
    if (const int older = calendar.read.rows - result.periods[0]; older > 0)
        lines
            << QString(
                   "　%1 の古い %2 日分は書いていません（データフォルダに入るのは新しい %3 日分までです）。")
                   .arg(file_name(calendar.path))
                   .arg(older)
                   .arg(result.periods[0]);
    for (const auto& [code, count] : result.dropped_days)
        lines << QString("　銘柄 %1 の %2 日分は、銘柄 %3 の取引日にないため除きました。")
                     .arg(code)
                     .arg(count)
                     .arg(request.securities.front().code);
    for (const std::string& note : result.notes) lines << "　" + qs(appsupport::one_line(note));
    lines << QString("%1 がこのデータフォルダを指しています。").arg(qs(result.driver.string()));
    return lines.join('\n');
}

QString replace_question(const importer::ImportRequest& request, const importer::Replaced& replaced) {
    // The request's folder is the data folder inside the working folder, so its parent is where
    // driver lies.
    const fs::path working_folder = request.folder.parent_path();
    QStringList lines;
    if (replaced.folder) lines << QString("%1 は既にあります。").arg(qs(request.folder.string()));
    if (replaced.driver)
        lines << QString("%1 は別のデータフォルダを指しています。")
                     .arg(qs((working_folder / "driver").string()));
    lines << "取り込んだデータで置き換えますか？（新しいデータが全部書けてから置き換えます）";
    return lines.join('\n');
}

// The caption, font and colours are set before the size, because sizeHint measures the button as
// it then is. A long caption widens the button beyond the panel's design width instead of being
// cut.
QPushButton* button(const char* name, const QString& text, const panel::Rgb& back) {
    const panel::ControlDesign& design = panel::control_design("Command1");
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFont(windowkit::font_of(design.font));
    windowkit::colour_button(*button, qcolour(back), QColor(Qt::black));
    // At least the panel's button size, with room around the caption.
    button->setMinimumSize(std::max(windowkit::to_pixels(design.width), button->sizeHint().width() + 24),
                           windowkit::to_pixels(design.height) + 6);
    return button;
}

QLabel* text_label(const QString& text) {
    auto* label = new QLabel(text);
    // QLabel otherwise guesses whether a text is markup and would interpret any tags in it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out the editable and selectable flags makes the code boxes the only cells that can
    // be changed.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void show_files(QTableWidget& table, std::vector<ChosenFile>& files) {
    // Removing the rows destroys their code boxes too. Pointers to them in an earlier list of
    // files become invalid, so the caller replaces that list before coming here.
    table.setRowCount(0);
    for (ChosenFile& file : files) {
        const int row = table.rowCount();
        table.insertRow(row);
        QTableWidgetItem* name = cell(file_name(file.path));
        name->setToolTip(qs(file.path.string()));
        table.setItem(row, 0, name);
        file.code = new QSpinBox;
        // The range comes before the value, since a spin box cuts values to its range and by
        // default ends at 99. Every file starts with the same code, so several files count as one
        // security until the user changes them.
        file.code->setRange(1000, 9999);
        file.code->setValue(static_cast<int>(marketdata::kNikkei225Code));
        table.setCellWidget(row, 1, file.code);
        const FileRead& read = file.read;
        table.setItem(row, 2, cell(read.problems.empty() ? QString::number(read.rows) : QString()));
        table.setItem(row, 3,
                      cell(read.problems.empty() ? date_text(*read.first) + " 〜 " + date_text(*read.last)
                                                 : QString()));
        table.setItem(row, 4,
                      cell(read.problems.empty() ? QString("読めました")
                                                 : QString("誤り %1 件").arg(read.problems.size())));
    }
}

// Runs `work` on the thread pool, then `done` with its result in the
// window's thread; a progress box tells `text` once the work has taken more
// than a moment. Work under way when the window goes still ends (the pool
// finishes it before the program ends), and `done` is not called.
template <typename Work, typename Done>
void in_background(QWidget* window, const QString& text, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    // The empty button text leaves out a cancel button, and the range 0 to 0 shows a busy bar
    // without a percentage.
    auto* progress = new QProgressDialog(text, QString(), 0, 0, window);
    progress->setObjectName("progress");
    progress->setWindowTitle("データ取り込み");
    // Blocks input to the window while the box is up. Until then, the callers' own disabling of
    // the controls is what prevents a second start.
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumWidth(360);
    progress->setMinimumDuration(300);
    progress->setValue(0);  // the wait for the box starts here
    auto* watcher = new QFutureWatcher<Result>(window);
    // The window is the context object, so the connection ends with it. The box is deleted before
    // done runs, because done may open a dialog of its own. The watcher is still sending its
    // signal here, hence deleteLater, which also keeps it alive for the reading of its result.
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, window, [progress, watcher, done] {
        delete progress;
        watcher->deleteLater();
        done(watcher->result());
    });
    // Set after connecting, so that work which ends at once is not missed. work runs on another
    // thread and must hold its own copies rather than touch widgets or the state.
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

}  // namespace

Dialogs program_dialogs() {
    return {
        [](QWidget* parent) {
            return QFileDialog::getOpenFileNames(parent, "価格ファイルを選ぶ", QDir::homePath(),
                                                 "CSV ファイル (*.csv *.CSV *.txt);;すべてのファイル (*)");
        },
        [](QWidget* parent, const QString& current) {
            return QFileDialog::getExistingDirectory(parent, "取り込み先のフォルダ", current);
        },
        [](QWidget* parent, const QString& question, const QString& accept) {
            QMessageBox box(QMessageBox::Question, QString::fromUtf8(kCaption), question,
                            QMessageBox::NoButton, parent);
            QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
            // Declining is the default button, so pressing Enter without reading does not accept.
            box.setDefaultButton(box.addButton("やめる", QMessageBox::RejectRole));
            box.exec();
            return box.clickedButton() == yes;
        },
    };
}

fs::path own_working_folder() { return fs::path(QDir::homePath().toStdString()) / "option225"; }

// The caller owns the returned window, and the window owns its widgets through the layouts. The
// callbacks are copied into the handlers and live as long as those connections.
std::unique_ptr<QWidget> build_import_window(const fs::path& working_folder, appsupport::Clock clock,
                                             Dialogs dialogs, windowkit::ShowMessage show_message,
                                             Imported imported) {
    windowkit::init_artwork();
    windowkit::install_japanese_fonts();
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName("importWindow");
    window->setWindowTitle(QString::fromUtf8(kCaption));
    window->setWindowIcon(QIcon(":/panel/icon.png"));
    window->setFont(windowkit::font_of(kTextFont));
    windowkit::set_colours(*window, QPalette::Window, qcolour(panel::window_design().back),
                           QPalette::WindowText, QColor(Qt::black));
    window->resize(760, 600);

    const panel::Rgb button_back = *panel::control_design("Command1").back;
    QLabel* intro = text_label(
        "日足の価格履歴の CSV ファイルを選んでください。見出しの行に Date、Open、High、Low、Close（あれば "
        "Volume）の"
        "列があるファイルです。パネルが読むのは日経平均（銘柄コード 1004）です。ファイルが複数のときは、"
        "最初のファイルの取引日が日付の基準になります。");
    QPushButton* choose = button("chooseButton", "ファイルを選ぶ…", button_back);

    auto* table = new QTableWidget(0, 5);
    table->setObjectName("files");
    table->setHorizontalHeaderLabels({"ファイル", "銘柄コード", "日数", "期間", "状態"});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);

    auto* folder = new QLabel(qs(working_folder.string()));
    folder->setObjectName("folder");
    folder->setTextFormat(Qt::PlainText);
    folder->setToolTip("このフォルダの data に価格データを書き、driver がそれを指します。");
    QPushButton* change_folder = button("folderButton", "変更…", button_back);

    auto* report = new QPlainTextEdit;
    report->setObjectName("report");
    report->setReadOnly(true);
    report->setPlaceholderText("選んだファイルの中身がここに出ます。");

    QPushButton* import = button("importButton", "取り込む", panel::kChartButtonBack);
    import->setEnabled(false);

    auto* choose_row = new QHBoxLayout;
    choose_row->addWidget(choose);
    choose_row->addStretch(1);
    auto* folder_row = new QHBoxLayout;
    folder_row->addWidget(new QLabel("取り込み先："));
    folder_row->addWidget(folder, 1);
    folder_row->addWidget(change_folder);
    auto* import_row = new QHBoxLayout;
    import_row->addStretch(1);
    import_row->addWidget(import);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(intro);
    layout->addLayout(choose_row);
    layout->addWidget(table, 1);
    layout->addLayout(folder_row);
    layout->addWidget(report, 2);
    layout->addLayout(import_row);

    // The handlers hold this plain pointer, which stays valid when the caller takes over the
    // unique_ptr. It is also their context object, so none is called after the window is
    // destroyed.
    QWidget* self = window.get();
    auto state = std::make_shared<ImportState>(ImportState{working_folder, {}});
    const auto can_import = [state] {
        if (state->files.empty()) return false;
        for (const ChosenFile& file : state->files)
            if (!file.read.problems.empty()) return false;
        return true;
    };
    // Nothing can be changed or started again while an import runs.
    const auto set_busy = [=](bool busy) {
        // Ending the busy state does not by itself enable the import: that also takes at least one
        // chosen file and no unreadable one.
        for (QWidget* control : std::initializer_list<QWidget*>{choose, change_folder, table})
            control->setEnabled(!busy);
        import->setEnabled(!busy && can_import());
    };

    QObject::connect(choose, &QPushButton::clicked, self, [=] {
        std::vector<fs::path> paths;
        for (const QString& path : dialogs.choose_files(self)) paths.push_back(path.toStdString());
        // A cancelled dialog gives no paths and leaves the earlier choice as it was.
        if (paths.empty()) return;
        set_busy(true);
        // The worker gets only a copy of the paths. It returns one read for each, in the same
        // order, which lets the second function pair them by index.
        in_background(
            self, "価格ファイルを読んでいます…",
            [paths] {
                std::vector<FileRead> reads;
                for (const fs::path& path : paths) reads.push_back(read_price_file(path));
                return reads;
            },
            [=](const std::vector<FileRead>& reads) {
                // A new choice replaces the former files rather than adding to them, and any codes
                // entered for those are lost.
                state->files.clear();
                for (std::size_t i = 0; i < paths.size(); ++i)
                    state->files.push_back({paths[i], reads[i], nullptr});
                show_files(*table, state->files);
                report->setPlainText(read_report(*state));
                // Has to follow the filling of state->files, which can_import looks at.
                set_busy(false);
            });
    });

    QObject::connect(change_folder, &QPushButton::clicked, self, [=] {
        const QString chosen = dialogs.choose_folder(self, qs(state->working_folder.string()));
        if (chosen.isEmpty()) return;
        state->working_folder = chosen.toStdString();
        folder->setText(chosen);
        // The report of readable files names the target folder, so it is written anew. The files
        // need no second reading.
        if (!state->files.empty()) report->setPlainText(read_report(*state));
    });

    const auto fail = [=](const std::vector<std::string>& problems) {
        QStringList lines{"取り込めませんでした："};
        append_problems(lines, problems);
        report->setPlainText(lines.join('\n'));
        // The box shows the heading and the first five problems; the report behind it holds the
        // longer list.
        show_message(self, {QMessageBox::Warning, QString::fromUtf8(kCaption), lines.mid(0, 6).join('\n')});
    };
    // Runs the import; where files of one code give days differently, and
    // nothing else is wrong, it offers to take the later file's days.
    using RunImport = std::function<void(importer::ImportRequest)>;
    // The function may need to call itself again, so it is kept behind a shared pointer. It holds
    // itself only weakly, since a strong reference would be a cycle that is never freed; the
    // import button's handler keeps it alive.
    const auto run_import = std::make_shared<RunImport>();
    *run_import = [=, again = std::weak_ptr<RunImport>(run_import)](importer::ImportRequest request) {
        set_busy(true);
        in_background(
            self, "価格ファイルを取り込んでいます…", [request] { return import_folder(request); },
            [=](const ImportOutcome& outcome) {
                // Comes before any message or question, so the controls are usable again whichever
                // way the import ended.
                set_busy(false);
                if (outcome.result) {
                    report->setPlainText(written_report(*state, request, *outcome.result));
                    imported(outcome.result->folder.parent_path());
                    return;
                }
                fail(outcome.problems);
                // The problems have been shown before this question is put. A request that already
                // prefers the later file is not offered again, so one click leads to two runs at
                // most.
                if (!outcome.later_may_win || request.prefer_later ||
                    !dialogs.confirm(self,
                                     "ファイルの間で値の違う日があります。一覧で後にあるファイルの値を採って"
                                     "取り込みますか？",
                                     "後のファイルの値を採る"))
                    return;
                importer::ImportRequest later_wins = request;
                later_wins.prefer_later = true;
                // The lock gives null if the window and its handlers went away in the meantime,
                // and then nothing is started.
                if (const std::shared_ptr<RunImport> run = again.lock()) (*run)(later_wins);
            });
    };

    QObject::connect(import, &QPushButton::clicked, self, [=] {
        importer::ImportRequest request;
        request.folder = state->working_folder / "data";
        request.holidays_year = appsupport::local_date(clock()).year();
        // The codes are read from the boxes at the click, so late changes count. The table's order
        // is kept, which makes the first file the reference for trading days.
        for (const ChosenFile& file : state->files)
            request.securities.push_back({file.code->value(), file.path});

        std::vector<std::string> problems;
        // Asked before the import starts, so that declining leaves everything as it is.
        const std::optional<importer::Replaced> replaced = replaced_by(request, problems);
        if (!replaced) return fail(problems);
        if (replaced->folder || replaced->driver) {
            if (!dialogs.confirm(self, replace_question(request, *replaced), "置き換える")) return;
            // Set only after a yes, or not at all when nothing would be replaced. The rerun that
            // prefers the later file copies the request and so does not ask this again.
            request.force = true;
        }
        (*run_import)(request);
    });

    choose->setFocus();
    return window;
}

}  // namespace importwindow
