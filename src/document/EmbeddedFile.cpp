// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/EmbeddedFile.h"

#include <QtEndian>

namespace scrivolt {

namespace {

// The format word chooses between the linked and the embedded layout of the stream. A reader
// accepts no other value.
constexpr quint32 oleVersion = 0x00000501;
constexpr quint32 formatLinked = 1;
constexpr quint32 formatEmbedded = 2;

// Writes the value as four little-endian bytes on any host byte order. putWord does the same with
// two bytes.
void putDword(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putWord(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A length-prefixed ANSI string with its terminating NUL counted.
void putAnsi(QByteArray& out, const QString& text)
{
    // The size counts the NUL: "abc" is written as 4, then 'a', 'b', 'c', 0. toLatin1 cannot hold
    // characters outside Latin-1, which is why the native data repeats its names in UTF-16.
    const QByteArray bytes = text.toLatin1();
    putDword(out, quint32(bytes.size() + 1));
    out.append(bytes);
    out.append('\0');
}

void putUnicode(QByteArray& out, const QString& text)
{
    // The count is in UTF-16 code units, and there is no terminator: "ab" is written as 2, then
    // four bytes.
    putDword(out, quint32(text.size()));
    for (const QChar c : text)
        putWord(out, c.unicode());
}

// Reads forward through untrusted bytes; every read checks what is left first.
class Reader {
public:
    // The Reader keeps a reference, so the array must outlive it. A failed read can leave the
    // position moved, so callers give up on the first false.
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool dword(quint32& value)
    {
        if (left() < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_data.constData() + m_at);
        m_at += 4;
        return true;
    }
    bool word(quint16& value)
    {
        if (left() < 2)
            return false;
        value = qFromLittleEndian<quint16>(m_data.constData() + m_at);
        m_at += 2;
        return true;
    }
    bool bytes(qsizetype count, QByteArray& value)
    {
        // A size that converts to a negative qsizetype is refused along with the ones longer than
        // what is left.
        if (count < 0 || count > left())
            return false;
        value = m_data.mid(m_at, count);
        m_at += count;
        return true;
    }
    bool ansi(QString& value)
    {
        quint32 size = 0;
        QByteArray raw;
        if (!dword(size) || !bytes(qsizetype(size), raw))
            return false;
        // The size includes the NUL. The text is cut at the first NUL, or kept whole when there is
        // none.
        value = QString::fromLatin1(raw.left(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0')));
        return true;
    }
    bool zeroTerminated(QString& value)
    {
        // Scans from the current position. Data with no NUL before its end fails the read.
        const qsizetype end = m_data.indexOf('\0', m_at);
        if (end < 0)
            return false;
        value = QString::fromLatin1(m_data.mid(m_at, end - m_at));
        m_at = end + 1;
        return true;
    }
    bool unicode(QString& value)
    {
        quint32 count = 0;
        // The product is taken in 64 bits so it cannot overflow. The whole string is checked up
        // front, so the word reads in the loop cannot fail.
        if (!dword(count) || qint64(count) * 2 > left())
            return false;
        value.clear();
        for (quint32 i = 0; i < count; ++i) {
            quint16 c = 0;
            word(c);
            value.append(QChar(c));
        }
        return true;
    }
    qsizetype left() const { return m_data.size() - m_at; }

private:
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

// Layout: a header word, the label and path as NUL-terminated Latin-1, two words, the path again
// as a sized ANSI string, the content size and bytes, then path, label and path in UTF-16.
// readPackageNative reads them in this order.
QByteArray packageNative(const EmbeddedFile& file)
{
    QByteArray out;
    putWord(out, 2);
    out.append(file.label.toLatin1()).append('\0');
    out.append(file.sourcePath.toLatin1()).append('\0');
    putWord(out, 0);
    putWord(out, 3);
    putAnsi(out, file.sourcePath);
    putDword(out, quint32(file.contents.size()));
    out.append(file.contents);
    // The same names again in UTF-16, for names outside the ANSI range.
    putUnicode(out, file.sourcePath);
    putUnicode(out, file.label);
    putUnicode(out, file.sourcePath);
    return out;
}

std::optional<EmbeddedFile> readPackageNative(const QByteArray& native)
{
    Reader in(native);
    EmbeddedFile file;
    quint16 header = 0;
    quint16 unused = 0;
    quint16 kind = 0;
    QString tempPath;
    quint32 size = 0;
    // Any failure up to and including the contents rejects the data. The UTF-16 names after them
    // are optional.
    if (!in.word(header) || !in.zeroTerminated(file.label) || !in.zeroTerminated(file.sourcePath)
        || !in.word(unused) || !in.word(kind) || !in.ansi(tempPath) || !in.dword(size)
        || !in.bytes(qsizetype(size), file.contents))
        return std::nullopt;
    QString unicodeTemp;
    QString unicodeLabel;
    QString unicodePath;
    // The UTF-16 names replace the Latin-1 ones only when all three read. The first of the three,
    // like tempPath, is read only to step past it.
    if (in.unicode(unicodeTemp) && in.unicode(unicodeLabel) && in.unicode(unicodePath)) {
        file.label = unicodeLabel;
        file.sourcePath = unicodePath;
    }
    return file;
}

} // namespace

// Layout: version, format, class name, then either the link's fields or two empty strings and the
// sized native data, then the presentation part.
QByteArray packageStream(const EmbeddedFile& file)
{
    QByteArray out;
    putDword(out, oleVersion);
    putDword(out, file.linked ? formatLinked : formatEmbedded);
    putAnsi(out, EmbeddedFile::className());
    if (file.linked) {
        putAnsi(out, file.sourcePath); // topic: the linked file
        putAnsi(out, {});              // item: the whole file
        putAnsi(out, {});              // network name
        putDword(out, 0);              // reserved
        putDword(out, 1);              // update: always
    } else {
        putAnsi(out, {});
        putAnsi(out, {});
        const QByteArray native = packageNative(file);
        putDword(out, quint32(native.size()));
        out.append(native);
    }
    // No presentation of its own: the RTF result picture shows the object.
    putDword(out, oleVersion);
    putDword(out, 0);
    return out;
}

std::optional<EmbeddedFile> readPackageStream(const QByteArray& stream)
{
    Reader in(stream);
    quint32 version = 0;
    quint32 format = 0;
    QString className;
    QString topic;
    QString item;
    // The stream must name the Package class, or nothing is returned.
    if (!in.dword(version) || !in.dword(format) || !in.ansi(className) || className != EmbeddedFile::className()
        || !in.ansi(topic) || !in.ansi(item))
        return std::nullopt;
    if (format == formatLinked) {
        EmbeddedFile file;
        file.linked = true;
        file.sourcePath = topic;
        // The label is the text after the last '/' and after the last '\\': "C:\\docs/a\\b.txt"
        // gives "a\\b.txt", then "b.txt". The rest of a linked stream is not read.
        file.label = topic.section(u'/', -1).section(u'\\', -1);
        return file;
    }
    quint32 size = 0;
    QByteArray native;
    // Any format other than linked or embedded fails here, as do sizes longer than the data.
    if (format != formatEmbedded || !in.dword(size) || !in.bytes(qsizetype(size), native))
        return std::nullopt;
    return readPackageNative(native);
}

} // namespace scrivolt
