// Finding the help file in the current folder or the program folder.
#include "windows/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace boxnaut {

namespace {

// The file's full path when folder holds it, with the last component matched without
// regard to letter case when no exact match exists; empty otherwise.
QString FindIn(const QString& folder, const QString& name) {
    const QFileInfo exact(QDir(folder).filePath(name));
    if (exact.isFile()) return exact.absoluteFilePath();
    const QFileInfo wanted(QDir(folder).filePath(name));
    const QDir parent = wanted.absoluteDir();
    if (!parent.exists()) return {};
    const QStringList entries = parent.entryList(QDir::Files | QDir::Readable);
    for (const QString& entry : entries)
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return parent.absoluteFilePath(entry);
    return {};
}

} // namespace

QString LocateHelpFile(const QString& name, const QString& programFolder) {
    QString path = name;
    path.replace('\\', '/');
    if (path.isEmpty() || path.endsWith('/')) return name;
    for (const QString& folder : {QDir::currentPath(), programFolder}) {
        if (folder.isEmpty()) continue;
        const QString found = FindIn(folder, path);
        if (!found.isEmpty()) return found;
    }
    return name;
}

QString TopicAnchor(int topic) {
    return QStringLiteral("topic%1").arg(topic);
}

} // namespace boxnaut
