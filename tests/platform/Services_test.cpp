// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/DesktopShell.h"
#include "platform/BusyCursor.h"
#include "support/TestDoubles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivolt {
namespace {

// services() holds one pointer per service, and all six are set before any test replaces them.
// Each ScopedService puts back the pointer it replaced, so nested scopes unwind innermost first:
// inner, then outer, then production.
TEST(ServicesTest, ScopedServicesSwapAndRestoreInNestingOrder)
{
    Services& s = services();
    Prompts* const production = s.prompts;
    ASSERT_NE(production, nullptr);
    ASSERT_NE(s.sound, nullptr);
    ASSERT_NE(s.clock, nullptr);
    ASSERT_NE(s.cursor, nullptr);
    ASSERT_NE(s.messages, nullptr);
    ASSERT_NE(s.shell, nullptr);

    ScriptedPrompts outer;
    ScriptedPrompts inner;
    {
        ScopedService a(&Services::prompts, &outer);
        {
            ScopedService b(&Services::prompts, &inner);
            EXPECT_EQ(s.prompts, &inner);
        }
        EXPECT_EQ(s.prompts, &outer);
    }
    EXPECT_EQ(s.prompts, production);

    Sound* const sound = s.sound;
    Shell* const shell = s.shell;
    {
        // TestDoubles replaces all six services at once and restores each of them when it goes out
        // of scope.
        TestDoubles doubles;
        EXPECT_EQ(s.prompts, &doubles.prompts);
        EXPECT_EQ(s.sound, &doubles.sound);
        EXPECT_EQ(s.clock, &doubles.clock);
        EXPECT_EQ(s.cursor, &doubles.cursor);
        EXPECT_EQ(s.messages, &doubles.messages);
        EXPECT_EQ(s.shell, &doubles.shell);
    }
    EXPECT_EQ(s.prompts, production);
    EXPECT_EQ(s.sound, sound);
    EXPECT_EQ(s.shell, shell);
}

// Each BusyCursor adds one level to the current cursor service and removes it on destruction. So
// an exception that unwinds both nested cursors brings the depth back from 2 to 0.
TEST(ServicesTest, BusyCursorIsRestoredOnAnErrorAndOnTheCursorItPushed)
{
    TestDoubles doubles;
    EXPECT_THROW(
        {
            BusyCursor busy;
            BusyCursor nested;
            EXPECT_EQ(doubles.cursor.depth(), 2);
            throw std::runtime_error("Failed to Load Stream");
        },
        std::runtime_error);
    EXPECT_EQ(doubles.cursor.depth(), 0);

    // busy is pushed onto the doubles' cursor before the swap. Locals are destroyed in reverse
    // order, so the swap is undone first and both cursors end at depth 0.
    RecordingCursor other;
    {
        BusyCursor busy;
        ScopedService swap(&Services::cursor, &other);
    }
    EXPECT_EQ(doubles.cursor.depth(), 0);
    EXPECT_EQ(other.depth(), 0);
}

// Empty fields are left out of the link, so with none given it is just "mailto:". Subject and body
// are percent-encoded, including space, &, =, +, # and CR LF, and non-ASCII text is written as
// UTF-8 bytes: "é" becomes %C3%A9.
TEST(ServicesTest, MailLinksEncodeWhatWouldSplitOrMisreadThem)
{
    const struct {
        QString to, subject, body;
        const char* expected;
    } cases[] = {
        {{}, {}, {}, "mailto:"},
        {QStringLiteral("ann@example.org"), {}, {}, "mailto:ann@example.org"},
        {QStringLiteral("ann@example.org"), QStringLiteral("Tea & cake = 1+1"), QStringLiteral("Hi #1\r\nBye"),
         "mailto:ann@example.org?subject=Tea%20%26%20cake%20%3D%201%2B1&body=Hi%20%231%0D%0ABye"},
        {{}, QStringLiteral("Café"), {}, "mailto:?subject=Caf%C3%A9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mailtoUrl(c.to, c.subject, c.body).toString(QUrl::FullyEncoded).toStdString(), c.expected);
}

} // namespace
} // namespace scrivolt
