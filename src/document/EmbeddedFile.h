// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A file held by the document as an object: its bytes (embedded) or only its path
// (linked). In RTF it travels as a package object in the OLE1 stream layout that word
// processors exchange, so other programs see the same file; the program never runs it.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

#include <optional>

namespace scrivolt {

struct EmbeddedFile {
    bool linked = false;
    QString label;       // the file's name, shown under the icon
    QString sourcePath;  // where the file came from; the link source of a linked file
    QByteArray contents; // the embedded bytes; empty for a link

    // "Package": the class every file object carries.
    static QString className() { return QStringLiteral("Package"); }
};

// Not saved: how this session inserted an object. A loaded object has neither, so it is
// treated as content from elsewhere.
enum EmbeddedObjectProp : int {
    ObjectShowsIcon = QTextFormat::UserProperty + 60, // bool
    ObjectCreatedHere,                                // bool
};

// The object's data stream (what RTF holds in \objdata).
QByteArray packageStream(const EmbeddedFile& file);
// Reads a stream back; empty for data that is not a package or lies about its sizes.
std::optional<EmbeddedFile> readPackageStream(const QByteArray& stream);

} // namespace scrivolt
