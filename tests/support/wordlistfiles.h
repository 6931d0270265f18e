#pragma once

#include "core/termcodec.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace quendral::testing {

using Terms = std::vector<std::string>;

/// Writes a word-list file of terms (Windows-1252 bytes), each encoded and ended
/// by CR LF, as the word-list maker writes them.
inline bool writeWordList(const QString &path, const Terms &terms)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (const std::string &term : terms) {
        const std::string line = core::encodeTerm(term) + "\r\n";
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
    return true;
}

/// Writes the three word-list files of a program directory.
inline bool writeWordLists(const QString &directory, const Terms &ah, const Terms &iq, const Terms &rz)
{
    const QDir dir(directory);
    return writeWordList(dir.filePath(QStringLiteral("vornb.dl_")), ah)
        && writeWordList(dir.filePath(QStringLiteral("vornc.dl_")), iq)
        && writeWordList(dir.filePath(QStringLiteral("vorna.dl_")), rz);
}

} // namespace quendral::testing
