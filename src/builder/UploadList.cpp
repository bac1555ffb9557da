#include "builder/UploadList.h"

#include "platform/TextFile.h"

#include <QCryptographicHash>

namespace {

// A full stop this close to the end starts an extension that a shortened name keeps.
constexpr qsizetype MaxKeptExtension = 16;

qsizetype ExtensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && name.size() - dot <= MaxKeptExtension ? dot : name.size();
}

// stem + tail, the stem cut from its end so that the whole fits the host.
QString Fitted(const QString &stem, const QString &tail)
{
    return stem.left(qMax<qsizetype>(0, MaxRemoteNameLength - tail.size())) + tail;
}

// A name over the host's limit: its start, a hash of the whole path (so two
// long paths never meet in one name) and its extension.
QString Shortened(const QString &name, const QString &path)
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    const qsizetype ext = ExtensionStart(name);
    return Fitted(name.left(ext), u'_' + hash + name.mid(ext));
}

} // namespace

QString FlattenedFileName(const QString &path)
{
    // Space \ / : ! " £ $ % ^ & * ( ) + < > , ; ¬ @ # ~ { } [ ] | `, and also
    // ? and control characters, which cannot stand in an address or an FTP command.
    static const QString removed = QStringLiteral(" \\/:!\"\u00A3$%^&*()+<>,;\u00AC@#~{}[]|`?");
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (removed.contains(c) || c.category() == QChar::Other_Control)
            continue;
        // The host takes Windows-1252 names only: any other character, a pair
        // of surrogates counting as one, stands as "_".
        if (c.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate())
            ++i;
        if (c.isSurrogate() || !TextFile::FitsWindows1252(QString(c))) {
            out.append(u'_');
            continue;
        }
        out.append(c);
    }
    return out.size() > MaxRemoteNameLength ? Shortened(out, path) : out;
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
        if (LocalPaths.at(i) == localPath && m_requested.at(i) == remoteName) {
            name = RemoteNames.at(i);
            break;
        }
    }
    if (Taken(name, localPath)) {
        const qsizetype dot = remoteName.lastIndexOf(u'.');
        const QString stem = dot < 0 ? remoteName : remoteName.left(dot);
        const QString ext = dot < 0 ? QString() : remoteName.mid(dot);
        const qsizetype kept = ExtensionStart(remoteName);
        for (int n = 2;; ++n) {
            const QString counter = u'_' + QString::number(n);
            name = stem + counter + ext;
            // Still within the host's limit, with the counter kept.
            if (name.size() > MaxRemoteNameLength)
                name = Fitted(remoteName.left(kept), counter + remoteName.mid(kept));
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
