/*
 * Builds the import window and runs its work in two rounds: reading the chosen files, then
 * importing them. Both go through in_background, so the files are handled on the thread pool while
 * the widgets are touched in the window's thread. The handlers share one ImportState with the
 * folder, the files read and the code boxes of the table. A click on the import button starts a
 * chain: advance shows a step, asks if it must, runs the import and passes the outcome to
 * next_import_step, until a step is done or declined.
 */
#include "importwindow/import_window.h"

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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "design/design.h"
#include "importer/import_dialogue.h"
#include "importer/import_report.h"
#include "marketdata/data_format.h"
#include "marketdata/price_store.h"

namespace importwindow {

const char* const kCaption = "データ取り込み — 日経２２５オプションルミカ";

namespace {

namespace fs = std::filesystem;
using windowkit::qcolour;
using windowkit::qs;

const design::FontDesign kTextFont{design::kGothic, 11, false};

// Entry i of files and entry i of codes belong to table row i; show_files keeps them in step. The
// spin boxes belong to the table, and codes only points to them.
struct ImportState {
    fs::path working_folder;
    std::vector<importer::FileRead> files;
    std::vector<QSpinBox*> codes;  // of each file
};

QString date_text(const std::chrono::year_month_day& date) { return qs(marketdata::slashed_date(date)); }

// Puts a line break between lines but none after the last, so no lines give an empty text.
QString lines_text(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << qs(line);
    return texts.join('\n');
}

QPushButton* button(const char* name, const QString& text, const design::Rgb& back) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFont(windowkit::font_of(design::kButtonFont));
    windowkit::colour_button(*button, qcolour(back), QColor(Qt::black));
    // At least the panel's button size, with room around the caption.
    button->setMinimumSize(
        std::max(windowkit::to_pixels(design::kButtonWidth), button->sizeHint().width() + 24),
        windowkit::to_pixels(design::kButtonHeight) + 6);
    return button;
}

QLabel* text_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone leaves out the editable and selectable flags, so the cells can be read but not
    // changed.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void show_files(QTableWidget& table, ImportState& state) {
    // Removing the rows also disposes of their spin boxes, so the old pointers in codes must go
    // with them. Codes typed for an earlier choice of files are lost.
    table.setRowCount(0);
    state.codes.clear();
    for (const importer::FileRead& read : state.files) {
        const int row = table.rowCount();
        table.insertRow(row);
        QTableWidgetItem* name = cell(qs(read.path.filename().string()));
        name->setToolTip(qs(read.path.string()));
        table.setItem(row, 0, name);
        auto* code = new QSpinBox;
        // The range comes before the value, because a spin box cuts a value to its range: with the
        // default of 0 to 99, a code of 1004 would become 99.
        code->setRange(1000, 9999);
        code->setValue(static_cast<int>(marketdata::kNikkei225Code));
        table.setCellWidget(row, 1, code);
        state.codes.push_back(code);
        table.setItem(row, 2, cell(read.problems.empty() ? QString::number(read.rows) : QString()));
        // first and last are dereferenced only for a file without problems; otherwise the cell
        // stays empty.
        table.setItem(row, 3,
                      cell(read.problems.empty() ? date_text(*read.first) + " 〜 " + date_text(*read.last)
                                                 : QString()));
        table.setItem(row, 4,
                      cell(read.problems.empty() ? QString("読めました")
                                                 : QString("誤り %1 件").arg(read.problem_count)));
    }
}

// Runs `work` on the thread pool, then `done` with its result in the
// window's thread; a progress box tells `text` once the work has taken more
// than a moment. Work under way when the window goes still ends (the pool
// finishes it before the program ends), and `done` is not called.
template <typename Work, typename Done>
void in_background(QWidget* window, const QString& text, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    // The null caption leaves out the cancel button, and the range 0 to 0 shows a busy bar without
    // a percentage.
    auto* progress = new QProgressDialog(text, QString(), 0, 0, window);
    progress->setObjectName("progress");
    progress->setWindowTitle("データ取り込み");
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumWidth(360);
    // The box blocks the window only once it is shown, so for the first 300 ms it is the caller's
    // set_busy(true) that keeps the controls from being used.
    progress->setMinimumDuration(300);
    progress->setValue(0);  // the wait for the box starts here
    auto* watcher = new QFutureWatcher<Result>(window);
    // Connected before setFuture, so that work which ends at once is not missed.
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, window, [progress, watcher, done] {
        // The box goes first, because done may open a dialog of its own. The watcher is sending
        // this very signal, so it is deleted later and its result can still be read below.
        delete progress;
        watcher->deleteLater();
        done(watcher->result());
    });
    // work runs outside the window's thread, so it must not touch widgets or the shared state; the
    // callers give it copies of what it needs.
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
            // Declining is the default, so pressing Enter does not agree to a replacement.
            // Anything but a click on the accept button returns false.
            box.setDefaultButton(box.addButton(importer::kDeclineCaption, QMessageBox::RejectRole));
            box.exec();
            return box.clickedButton() == yes;
        },
    };
}

// Only forms the path; it neither checks for the folder nor creates it.
fs::path own_working_folder() { return fs::path(QDir::homePath().toStdString()) / "option225"; }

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
    windowkit::set_colours(*window, QPalette::Window, qcolour(design::kWindowBack), QPalette::WindowText,
                           QColor(Qt::black));
    window->resize(760, 600);

    QLabel* intro = text_label(
        "日足の価格履歴の CSV ファイルを選んでください。見出しの行に Date、Open、High、Low、Close（あれば "
        "Volume）の"
        "列があるファイルです。パネルが読むのは日経平均（銘柄コード 1004）です。ファイルが複数のときは、"
        "最初のファイルの取引日が日付の基準になります。");
    QPushButton* choose = button("chooseButton", "ファイルを選ぶ…", design::kButtonBack);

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
    QPushButton* change_folder = button("folderButton", "変更…", design::kButtonBack);

    auto* report = new QPlainTextEdit;
    report->setObjectName("report");
    report->setReadOnly(true);
    report->setPlaceholderText("選んだファイルの中身がここに出ます。");

    QPushButton* import = button("importButton", importer::kImportCaption, design::kAccentBack);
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

    QWidget* self = window.get();
    // Shared by the handlers below, which live on after this function returns. The folder in it is
    // the current one, and may differ from the working_folder argument once the user has changed
    // it.
    auto state = std::make_shared<ImportState>(ImportState{working_folder, {}, {}});
    // One file with a problem holds back the whole import: with three files read and one faulty,
    // the button stays disabled.
    const auto can_import = [state] {
        if (state->files.empty()) return false;
        for (const importer::FileRead& read : state->files)
            if (!read.problems.empty()) return false;
        return true;
    };
    // Nothing can be changed or started again while an import runs.
    const auto set_busy = [=](bool busy) {
        // Disabling the table also disables the code boxes in it. When the work ends, the import
        // button comes back only if can_import agrees, so state->files must be up to date before
        // set_busy(false).
        for (QWidget* control : std::initializer_list<QWidget*>{choose, change_folder, table})
            control->setEnabled(!busy);
        import->setEnabled(!busy && can_import());
    };

    QObject::connect(choose, &QPushButton::clicked, self, [=] {
        std::vector<fs::path> paths;
        for (const QString& path : dialogs.choose_files(self)) paths.push_back(path.toStdString());
        // Cancelling leaves the earlier files, table and report as they were.
        if (paths.empty()) return;
        set_busy(true);
        in_background(
            self, "価格ファイルを読んでいます…",
            [paths] {
                std::vector<importer::FileRead> reads;
                // Keeps the order of the choice, which matters because the first file is the one
                // passed on to next_import_step.
                for (const fs::path& path : paths) reads.push_back(importer::read_price_file(path));
                return reads;
            },
            [=](const std::vector<importer::FileRead>& reads) {
                // The order counts: show_files fills the table from the new files, and
                // set_busy(false) judges them for the import button.
                state->files = reads;
                show_files(*table, *state);
                report->setPlainText(
                    lines_text(importer::read_report(state->files, {state->working_folder})));
                set_busy(false);
            });
    });

    QObject::connect(change_folder, &QPushButton::clicked, self, [=] {
        const QString chosen = dialogs.choose_folder(self, qs(state->working_folder.string()));
        if (chosen.isEmpty()) return;
        state->working_folder = chosen.toStdString();
        folder->setText(chosen);
        // The report is made from the folder as well as the files, so it is written again for the
        // new folder; the files themselves are not read again.
        if (!state->files.empty())
            report->setPlainText(lines_text(importer::read_report(state->files, {state->working_folder})));
    });

    // Shows each step of the import dialogue and takes the next: the
    // questions asked here, the imports run in the background.
    using Advance = std::function<void(importer::ImportStep)>;
    // Held by pointer so that the function can call itself after a background import. It keeps
    // only a weak pointer to itself, since a shared one would be a cycle that is never freed; the
    // import button's click handler is the owner.
    const auto advance = std::make_shared<Advance>();
    *advance = [=, again = std::weak_ptr<Advance>(advance)](importer::ImportStep step) {
        if (!step.report.empty()) report->setPlainText(lines_text(step.report));
        // The message shows at most the first six lines, 0 to 5; the report box has them all.
        if (step.failed)
            show_message(self, {QMessageBox::Warning, QString::fromUtf8(kCaption),
                                lines_text(step.report).section('\n', 0, 5)});
        // The step names the data folder, and its parent is the working folder: ~/option225/data
        // gives ~/option225.
        if (step.written) imported(step.written->folder.parent_path());
        // Done ends the chain, and so does a question answered with no. A yes, or a step that asks
        // nothing, goes on to import step.request.
        if (step.next == importer::ImportStep::Next::Done ||
            (step.next == importer::ImportStep::Next::Ask &&
             !dialogs.confirm(self, lines_text(step.question), qs(step.accept))))
            return;
        set_busy(true);
        in_background(
            self, "価格ファイルを取り込んでいます…",
            [request = step.request] { return importer::import_outcome(request); },
            [=, request = step.request](const importer::ImportOutcome& outcome) {
                // Released before the next step, which may end the chain or ask a question; if it
                // imports again, it sets the window busy itself.
                set_busy(false);
                if (const std::shared_ptr<Advance> next = again.lock())
                    (*next)(importer::next_import_step(request, outcome, state->files.front(),
                                                       {state->working_folder}));
            });
    };

    QObject::connect(import, &QPushButton::clicked, self, [=] {
        std::vector<importer::SecurityCsv> securities;
        // Pairs each file with the code in its row by index, reading the boxes at the moment of
        // the click.
        for (std::size_t i = 0; i < state->files.size(); ++i)
            securities.push_back({state->codes[i]->value(), state->files[i].path});
        const importer::ImportRequest request = importer::working_folder_request(
            state->working_folder, securities, appsupport::local_date(clock()).year());
        (*advance)(
            importer::next_import_step(request, std::nullopt, state->files.front(), {state->working_folder}));
    });

    choose->setFocus();
    return window;
}

}  // namespace importwindow
