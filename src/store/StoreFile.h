// The store's file on disk before the settings reader sees it: is it one
// that may be read and replaced, and where a damaged one is kept.
#pragma once

#include <QString>

// Why the store at path may not be read or written (UTF-8 text for the
// player), or empty when it may: a missing file (a new store) and a regular
// file may, and so does a symbolic link to a regular file (written through,
// the link kept). Anything else is refused before it is opened: a named pipe
// would block the reader, a device or a folder is no store, and a link to
// one of them or to nothing must not be written through.
QString StoreFileProblem(const QString& path);

// Moves the damaged store at path to the first free name of path.damaged,
// path.damaged.2, path.damaged.3, ..., never over an earlier copy. Returns
// the name it was kept as, or empty when it could not be moved.
QString KeepDamagedCopy(const QString& path);
