/*
 * Decides by file type whether a path can serve as the store, and moves a damaged store to a free
 * name beside it. Both functions look at names with lstat, so a link is seen as itself. Neither
 * opens the file, and both report by returned string, which is empty when a check passes but also
 * when a move fails.
 */
#include "store/StoreFile.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

namespace {

const char* KindName(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

QString StoreFileProblem(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0) return {};  // a new store
    if (S_ISREG(own.st_mode)) return {};
    if (!S_ISLNK(own.st_mode))
        return QStringLiteral("it is %1, not a regular file")
            .arg(QLatin1String(KindName(own.st_mode)));
    struct stat target {};
    if (::stat(name.constData(), &target) != 0)
        return QStringLiteral("it is a symbolic link to nothing that can be read");
    if (S_ISREG(target.st_mode)) return {};
    return QStringLiteral("it is a symbolic link to %1, not to a regular file")
        .arg(QLatin1String(KindName(target.st_mode)));
}

QString KeepDamagedCopy(const QString& path) {
    const QString base = path + QStringLiteral(".damaged");
    for (int number = 1; number < 10000; ++number) {
        // The first copy carries no number: x.damaged, then x.damaged.2, x.damaged.3.
        const QString kept = number == 1 ? base : base + QLatin1Char('.') + QString::number(number);
        // A link is checked too, so that no copy is ever replaced.
        struct stat st {};
        if (::lstat(QFile::encodeName(kept).constData(), &st) == 0) continue;
        // Only ENOENT shows that the name is free; after another error no name can be trusted to
        // be, so the search ends.
        if (errno != ENOENT) return {};
        // rename() would replace a copy another instance kept in the
        // meantime; link() never does, and the name is free or taken.
        const QByteArray from = QFile::encodeName(path);
        const QByteArray to = QFile::encodeName(kept);
        if (::link(from.constData(), to.constData()) == 0) {
            // Between the two calls the file has both names. If the old one cannot be removed, the
            // new one is taken back and the store stays where it was.
            if (::unlink(from.constData()) == 0) return kept;
            ::unlink(to.constData());
            return {};
        }
        // EEXIST means the name was taken since the lstat, so the next number is tried. Other
        // errors, such as a file system without hard links, fall back to QFile::rename, which does
        // not overwrite either.
        if (errno != EEXIST) return QFile::rename(path, kept) ? kept : QString();
    }
    return {};
}
