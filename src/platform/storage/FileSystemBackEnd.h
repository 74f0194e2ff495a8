#pragma once
#include <filesystem>

namespace engine {

/// The two steps of a safe whole-file write that differ between the file systems the game runs
/// on: a desktop's disk and a browser page's in-memory folders backed by IndexedDB.

/// Makes the renames done in `folder` last: a directory fsync on a disk (skipped where the file
/// system cannot sync a directory), then, in a page, a write-back of the persistent folders to
/// the browser's storage. 0, or the system error of the step that failed.
int syncFolder(const std::filesystem::path& folder);

/// Renames `from` to `to` without ever replacing a file at `to` (EEXIST then). 0, or the
/// system error.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
