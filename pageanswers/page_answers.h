// What the page shows, as JSON answers: the page draws them and spells no
// word, no title and no figure of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "importer/import_dialogue.h"

namespace pageanswers {

// What the page shows when something in it fails, before the one line of
// what failed.
inline constexpr const char* kFailurePrefix = "ページの処理に失敗しました：";

// The button that opens a folder read only.
inline constexpr const char* kOpenFolderCaption = "フォルダを開く…";

// The page's own words and the roles of the panel's controls:
// {"title": the title before a folder opens, "failurePrefix",
//  "captions": {element id: {"text", "tooltip"}} of the page's buttons
//  ("actualSize" the toggle that shows the fitted panel pixel for pixel),
//  "droppedFolderUnread": the line when a folder dropped on the page cannot
//  be read there (Chromium refuses it in a page opened from a file),
//  "roles": {"priceBox", "recalcButton", "chartButton"}: control names}.
std::string page_words();

// The start-up sequence in `working_folder` on `today`, then, with `typed`,
// the typed price in the price box and a click of the recalculation button,
// as the desktop window takes them (an empty box computes from 0):
// {"sampleData", "title": the window's finished title, "panel": the state as
// the text tool's --json}, with "message" when the typed price is too large.
// A failed start-up raises its exception.
std::string panel_answer(const std::filesystem::path& working_folder, const std::optional<std::string>& typed,
                         std::chrono::year_month_day today);

// Report or question lines as the page shows them, one text.
std::string lines_text(const std::vector<std::string>& lines);

// A step of the import dialogue as the page takes it: {"report" where it
// changes, "imported", and with a question "question", "accept" and "yes":
// the "force" and "preferLater" of the request a yes goes on with}. The
// page runs an import at once: a step never asks it to.
nlohmann::json import_step_answer(const importer::ImportStep& step);

}  // namespace pageanswers
