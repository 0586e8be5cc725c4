// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/FontStandIns.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// The installed face that Qt takes for `face` through its substitutions, or nothing.
QString standInOf(const QString& face)
{
    const QString substitute = QFont::substitutes(face).value(0);
    return substitute.isEmpty() ? QString() : QFontInfo(QFont(substitute)).family();
}

// A document's roman, swiss or modern family must not win over the face that the font
// configuration gives a missing face (Qt lets the family's generic face win).
TEST(FontStandIns, AMappedFaceKeepsItsStandInWhateverFamilyTheDocumentGivesIt)
{
    installFontStandIns();
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(QStringLiteral("Liberation Serif"))) {
        EXPECT_EQ(standInOf(QStringLiteral("Times")), QStringLiteral("Liberation Serif"));
    }
    if (installed.contains(QStringLiteral("Liberation Mono"))) {
        EXPECT_EQ(standInOf(QStringLiteral("Courier")), QStringLiteral("Liberation Mono"));
    }
    int mapped = 0;
    for (const char* name : {"Times", "Helvetica", "Courier", "Georgia", "Consolas"}) {
        const QString face = QString::fromLatin1(name);
        const QString standIn = standInOf(face);
        if (standIn.isEmpty())
            continue;
        ++mapped;
        for (const QFont::StyleHint family : {QFont::Serif, QFont::SansSerif, QFont::TypeWriter}) {
            QFont font(face);
            font.setStyleHint(family);
            EXPECT_EQ(QFontInfo(font).family(), standIn) << name << " as " << int(family);
        }
    }
    if (mapped == 0)
        GTEST_SKIP() << "this system's fonts stand in for none of the faces";
    // A face the configuration knows nothing of keeps taking its family's generic face.
    EXPECT_TRUE(standInOf(QStringLiteral("Scrivolt No Such Face")).isEmpty());
}

} // namespace
} // namespace scrivolt
