// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/ProtectedHead.h"

#include "platform/RegularFile.h"
#include "protect/CryptCipher.h"

#include <QFile>

namespace scrivolt {
namespace {

constexpr qsizetype kCheckLength = 4;
constexpr char kRtfStart[] = "{\\rtf";
constexpr qsizetype kRtfLength = sizeof kRtfStart - 1;
static_assert(kCheckLength + kRtfLength == kProtectedHeadLength);

} // namespace

bool looksProtected(const QByteArray& head)
{
    if (head.size() < kProtectedHeadLength)
        return false;
    bool unshifted = true;
    for (qsizetype i = 0; i < kRtfLength; ++i) {
        const int shift = static_cast<unsigned char>(head.at(kCheckLength + i) - kRtfStart[i]);
        if (shift > 9)
            return false;
        unshifted = unshifted && shift == 0;
    }
    if (!unshifted)
        return true;
    // Four bytes in front of a literal "{\rtf" are far more often blank lines before a
    // plain document than five zero draws, so here the generator decides: only a check
    // value whose password draws those five zeros makes it a protected file.
    std::uint32_t check = 0;
    for (qsizetype i = 0; i < kCheckLength; ++i)
        check |= std::uint32_t(static_cast<unsigned char>(head.at(i))) << (8 * i);
    CryptCipher cipher(check - std::uint32_t(kDefaultIntKey));
    for (qsizetype i = 0; i < kRtfLength; ++i)
        if (cipher.draw() != 0)
            return false;
    return true;
}

bool fileLooksProtected(const QString& fileName)
{
    // A FIFO would block the read; whoever opens the file next reports why it is refused.
    QFile file(fileName);
    QString reason;
    return openRegularFile(file, reason) && looksProtected(file.read(kProtectedHeadLength));
}

} // namespace scrivolt
