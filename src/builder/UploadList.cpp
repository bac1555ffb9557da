/*
 * Collects the files to publish and gives them remote names that do not clash. FlattenedFileName
 * turns a path into a plain name, and Append stores the name it is asked for after checking it
 * against the earlier entries. Entry i of the three lists belongs to one file, so they must grow
 * and be cleared together.
 */
#include "builder/UploadList.h"

QString FlattenedFileName(const QString &path)
{
    // Space \ / : ! " £ $ % ^ & * ( ) + < > , ; ¬ @ # ~ { } [ ] | `, and also
    // ? and control characters, which cannot stand in an address or an FTP command.
    static const QString removed = QStringLiteral(" \\/:!\"\u00A3$%^&*()+<>,;\u00AC@#~{}[]|`?");
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        if (removed.contains(c) || c.category() == QChar::Other_Control)
            continue;
        out.append(c);
    }
    return out;
}

bool ListingUploadList::Taken(const QString &remote, const QString &localPath) const
{
    // Compared without case: some servers do not tell "A.jpg" from "a.jpg".
    for (int i = 0; i < RemoteNames.size(); ++i)
        if (RemoteNames.at(i).compare(remote, Qt::CaseInsensitive) == 0 && LocalPaths.at(i) != localPath)
            return true;
    return false;
}

QString ListingUploadList::Append(const QString &localPath, const QString &remoteName)
{
    QString name = remoteName;
    for (int i = 0; i < LocalPaths.size(); ++i) {
        // Matching on the requested name, not the stored one, finds a file again that was renamed
        // the first time.
        if (LocalPaths.at(i) == localPath && m_requested.at(i) == remoteName) {
            name = RemoteNames.at(i);
            break;
        }
    }
    if (Taken(name, localPath)) {
        // photo.jpg becomes photo_2.jpg, then photo_3.jpg; without a dot the counter goes at the
        // end.
        const qsizetype dot = remoteName.lastIndexOf(u'.');
        const QString stem = dot < 0 ? remoteName : remoteName.left(dot);
        const QString ext = dot < 0 ? QString() : remoteName.mid(dot);
        for (int n = 2;; ++n) {
            name = stem + u'_' + QString::number(n) + ext;
            if (!Taken(name, localPath))
                break;
        }
    }
    LocalPaths.append(localPath);
    RemoteNames.append(name);
    m_requested.append(remoteName);
    return name;
}

void ListingUploadList::Clear()
{
    LocalPaths.clear();
    RemoteNames.clear();
    m_requested.clear();
}
