#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace runtime {

// Where writing a file failed, with the system's error number: before anything of the new content
// went out (the file could not be created, opened or put in place), or while it was written.
struct WriteFailure {
    enum class Stage { Create, Write };
    Stage stage;
    int error;
};

// Writes bytes as the whole new content of path, for every writer of a file the user chose (the
// ".sten" file, BMP pictures, the print engine's PDF); nothing when every byte is on the disk, else
// where it failed. Needs Qt Core alone, so that the print engine shares it.
//
// Atomic in every case but one: a temporary file beside the target gets the bytes, is synced, and
// is renamed over the target only then, so any failure (a full disk included) leaves the old file
// as it was and nothing beside it.
//
// The one case that is not atomic: a folder that takes no new files (no right to create one in it)
// holding a target that exists and may be written. No temporary file can go there, so the target is
// overwritten in place, as the run time would. A write that fails there is still reported, and the
// old bytes are put back over the new ones (what was there before stays whole as long as the disk
// takes back its own bytes, which a full disk does); but a process killed, or a system that stops,
// in the middle of that write leaves the file part new, part old.
//
// A target that is a folder, a device or not writable, and a missing folder on the path, fail at
// Create before anything is written.
//
// Scratch: for a file that is read back at once and rewritten at every use, never kept for the user
// (the temporary bitmap). The same rules, but the temporary file is not synced, so no output waits
// for the disk: a system that stops may lose the file, and nothing needs it then. Every write and
// the close are still checked, so a full disk fails it all the same.
enum class Keep { Durable, Scratch };
std::optional<WriteFailure> replaceFileContent(const QString &path, QByteArrayView bytes,
                                               Keep keep = Keep::Durable);

} // namespace runtime
