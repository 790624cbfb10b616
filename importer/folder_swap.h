// Putting a newly written folder in the place of another in one atomic
// step, so that a kill at any instant leaves under the folder's name either
// the whole old folder or the whole new one; and the hidden staging folders
// beside it in which the new one is written.
#pragma once

#include <filesystem>

namespace importer {

// A fresh hidden folder ".NAME.import-XXXXXX" beside `folder`, locked while
// this process works in it and removed with whatever it holds when done. A
// killed process leaves it behind, unlocked, for remove_stale_staging.
struct StagingFolder {
    std::filesystem::path path;
    int lock = -1;  // the folder held open with an exclusive flock

    explicit StagingFolder(const std::filesystem::path& folder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
};

// Removes the staging folders of `folder` that no running process holds:
// those that killed imports left.
void remove_stale_staging(const std::filesystem::path& folder);

// Writes every file and folder below `path`, and `path` itself, through to
// the disk.
void sync_tree(const std::filesystem::path& path);

// Puts the folder `staged` in the place of `folder` in one rename: swapped
// with the folder there, which is then found at `staged`, or moved there
// when there is none; then writes the parent folder through to the disk.
void swap_into_place(const std::filesystem::path& staged, const std::filesystem::path& folder);

// Renames the file `from` over `to`, then writes the parent folder of `to`
// through to the disk.
void rename_into_place(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace importer
