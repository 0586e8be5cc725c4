// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "document/UrlDetector.h"
#include "editor/EditorLines.h"
#include "editor/LinkPolicy.h"
#include "support/TestDoubles.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gmock/gmock.h>

namespace scrivolt::test {
namespace {

// Each detected span is cut out of the text as a substring, so the cases below compare the links
// as readable strings, and an empty list means nothing was found.
QStringList urlsIn(const QString& text)
{
    QStringList urls;
    for (const UrlSpan& span : detectUrls(text))
        urls << text.mid(span.start, span.length);
    return urls;
}

// The cases expect these results. Trailing periods, commas and semicolons are dropped, and so are
// enclosing parentheses, angle brackets and quotes. The balanced parentheses inside the wiki path
// are kept. A scheme glued to other letters, a bare prefix with nothing after it, and news: or
// javascript: text give no link.
TEST(UrlDetector, FindsLinksOfTheKnownKindsWithoutSurroundingPunctuation)
{
    struct Case {
        const char* text;
        QStringList urls;
    };
    const Case cases[] = {
        {"see http://example.com/a.", {"http://example.com/a"}},
        {"(www.example.org)", {"www.example.org"}},
        {"mailto:me@example.com, ftp://f.example.net/x;", {"mailto:me@example.com", "ftp://f.example.net/x"}},
        {"HTTPS://Example.com/p?q=1&b=2#f", {"HTTPS://Example.com/p?q=1&b=2#f"}},
        {"file:///home/u/letter.rtf", {"file:///home/u/letter.rtf"}},
        {"http://en.wikipedia.org/wiki/Foo_(bar) end", {"http://en.wikipedia.org/wiki/Foo_(bar)"}},
        {"a <http://x.org> \"www.y.org\"", {"http://x.org", "www.y.org"}},
        {"nohttp://x.org user.www.x.org", {}},
        {"www. http:// mailto:", {}},
        {"news:comp.lang javascript:alert(1)", {}},
    };
    // The source text is streamed into any failure so the failing case is named.
    for (const Case& c : cases)
        EXPECT_EQ(urlsIn(QString::fromLatin1(c.text)), c.urls) << c.text;
}

// The display formats the editor's layout carries for links, as (start, length).
QList<std::pair<int, int>> shownLinks(const QTextBlock& block)
{
    QList<std::pair<int, int>> links;
    // Only underlining is tested, so every underlined display range in the block is counted as a
    // link.
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.fontUnderline())
            links << std::pair{range.start, range.length};
    return links;
}

class LinkTest : public RichTextEditTest {
protected:
    void SetUp() override
    {
        RichTextEditTest::SetUp();
        // Every linkClicked emission is recorded with its button, so a test can compare the whole
        // sequence of clicks and not just the last one.
        QObject::connect(&m_editor, &RichTextEdit::linkClicked, &m_editor,
                         [this](const QString& url, Qt::MouseButton button) { m_clicks << std::pair{url, button}; });
    }

    // The viewport point over the middle of the character at `position`.
    QPoint over(int position)
    {
        QTextCursor c(m_editor.document());
        c.setPosition(position);
        const QRect left = m_editor.cursorRect(c);
        c.setPosition(position + 1);
        const QRect right = m_editor.cursorRect(c);
        // The midpoint of the cursor rectangles before and after the character is its horizontal
        // centre. For example, cursor x values 40 and 48 give 44.
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    // Cleared by the click test before each case, so each case sees only its own clicks.
    QList<std::pair<QString, Qt::MouseButton>> m_clicks;
};

TEST_F(LinkTest, LinksAreDetectedAsTheUserTypesWithoutChangingTheDocument)
{
    // Focus is needed so the simulated key clicks arrive as typed input.
    m_editor.setFocus();
    QTest::keyClicks(&m_editor, QStringLiteral("visit www.example.com today"));
    const QTextBlock block = m_editor.document()->firstBlock();
    EXPECT_EQ(shownLinks(block), (QList<std::pair<int, int>>{{6, 15}}));
    EXPECT_FALSE(formatAt(8).isAnchor()) << "only shown, not stored";

    // Replacing characters 6 to 21 removes the whole link text, and the display link goes with it,
    // so detection runs again after edits.
    m_editor.setSelection(6, 21, false);
    m_editor.setSelectedText(QStringLiteral("plain words"));
    EXPECT_TRUE(shownLinks(m_editor.document()->firstBlock()).isEmpty());

    // While detection is off, newly assigned text shows no link. Turning it back on detects the
    // existing text without any retyping, giving 0 to 22 for the full 22-character URL.
    m_editor.setAutoUrlDetect(false);
    m_editor.assignText(QStringLiteral("http://off.example.com"));
    EXPECT_TRUE(shownLinks(m_editor.document()->firstBlock()).isEmpty());
    m_editor.setAutoUrlDetect(true);
    EXPECT_EQ(shownLinks(m_editor.document()->firstBlock()), (QList<std::pair<int, int>>{{0, 22}}));
}

TEST_F(LinkTest, LinksAreDetectedInLoadedDocuments)
{
    QByteArray rtf("{\\rtf1\\ansi first\\par second: {\\b mailto:a@b.org}\\par}");
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::ReadOnly);
    m_editor.lines().loadFromStream(buffer);
    const QTextBlock second = m_editor.document()->firstBlock().next();
    EXPECT_EQ(shownLinks(second), (QList<std::pair<int, int>>{{8, 14}}));
    // Loading a stream leaves nothing to undo.
    EXPECT_FALSE(m_editor.canUndo());

    // Detecting the links of the whole text again is no change to the document.
    m_editor.setModified(false);
    int changes = 0;
    const QMetaObject::Connection changeCount =
        QObject::connect(&m_editor, &RichTextEdit::changed, &m_editor, [&changes] { ++changes; });
    // The guard disconnects the counter when the test body ends, before the captured local
    // `changes` goes out of scope.
    const auto disconnectCounter = qScopeGuard([&] { QObject::disconnect(changeCount); });
    m_editor.setAutoUrlDetect(false);
    // Switching detection off and on again reruns it over the whole text. That must leave the
    // links, the modified flag, the undo stack and the changed signal untouched.
    m_editor.setAutoUrlDetect(true);
    EXPECT_EQ(shownLinks(second), (QList<std::pair<int, int>>{{8, 14}}));
    EXPECT_FALSE(m_editor.modified());
    EXPECT_FALSE(m_editor.canUndo());
    EXPECT_EQ(changes, 0);
}

TEST_F(LinkTest, OnlyAPressAndReleaseOfOneButtonOnOneLinkIsAClick)
{
    // The first link covers 0 to 20 and the second starts at 25, so position 5 and position 30
    // fall inside them, and position 22 is inside " and ".
    m_editor.assignText(QStringLiteral("http://a.example.org and ftp://b.example.org"));
    const QPoint a = over(5);
    const QPoint b = over(30);
    const QPoint plain = over(22);
    struct Case {
        Qt::MouseButton press;
        QPoint pressAt;
        Qt::MouseButton release;
        QPoint releaseAt;
        QList<std::pair<QString, Qt::MouseButton>> expected;
    };
    // Only a press and release of the same button on the same link emits a click, and the right
    // button is reported as well as the left.
    const Case cases[] = {
        {Qt::LeftButton, a, Qt::LeftButton, a, {{"http://a.example.org", Qt::LeftButton}}},
        {Qt::RightButton, b, Qt::RightButton, b, {{"ftp://b.example.org", Qt::RightButton}}},
        {Qt::LeftButton, a, Qt::LeftButton, b, {}},
        {Qt::LeftButton, a, Qt::RightButton, a, {}},
        {Qt::LeftButton, plain, Qt::LeftButton, a, {}},
        {Qt::LeftButton, a, Qt::LeftButton, plain, {}},
    };
    for (const Case& c : cases) {
        m_clicks.clear();
        QTest::mousePress(m_editor.viewport(), c.press, {}, c.pressAt);
        // A release of another button arrives while the first is still held.
        QTest::mouseRelease(m_editor.viewport(), c.release, {}, c.releaseAt);
        // When the buttons differ, the pressed button is still held. It is released at the other
        // point, which is plain text when the press was on a, so the next case starts with no
        // button down and this late release adds no click.
        if (c.release != c.press)
            QTest::mouseRelease(m_editor.viewport(), c.press, {}, c.pressAt == a ? plain : a);
        // The x coordinates identify the case in a failure message.
        EXPECT_EQ(m_clicks, c.expected) << c.pressAt.x() << " to " << c.releaseAt.x();
    }
}

TEST_F(LinkTest, APointBesideTheTextIsNotOnTheLinkThatEndsTheLine)
{
    m_editor.assignText(QStringLiteral("x http://end.example.org"));
    // The point is 5 pixels inside the viewport's right edge on the link's row, past the end of
    // the text. The link is the last thing on that line, yet the point must not count as being on
    // it.
    const QPoint beyond(m_editor.viewport()->width() - 5, over(5).y());
    QTest::mouseClick(m_editor.viewport(), Qt::LeftButton, {}, beyond);
    EXPECT_TRUE(m_clicks.isEmpty());
}

TEST(LinkPolicy, OpensWebMailAndDocumentLinksOnly)
{
    // Real files are created because file links are judged by what exists on disk.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a one-byte file, optionally owner-executable, and returns its file URL as a string.
    auto write = [&dir](const QString& name, bool executable) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return QUrl::fromLocalFile(f.fileName()).toString();
    };
    const QString document = write(QStringLiteral("letter.rtf"), false);
    // run.sh and app.desktop are not executable yet are still expected to be refused, so refusal
    // does not depend only on the execute permission.
    const QString script = write(QStringLiteral("run.sh"), false);
    const QString program = write(QStringLiteral("tool"), true);
    const QString launcher = write(QStringLiteral("app.desktop"), false);
    struct Case {
        QString link;
        bool allowed;
    };
    const Case cases[] = {
        {QStringLiteral("http://example.com/"), true},
        {QStringLiteral("HTTPS://example.com/x"), true},
        {QStringLiteral("ftp://ftp.example.com/f"), true},
        {QStringLiteral("mailto:me@example.com"), true},
        {QStringLiteral("www.example.com"), true},
        {document, true},
        {script, false},
        {program, false},
        {launcher, false},
        {QUrl::fromLocalFile(dir.path()).toString(), false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.rtf"))).toString(), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("smb://server/share"), false},
        {QStringLiteral("data:text/html,x"), false},
    };
    // An allowed link must have an empty refusal, and every refused link must carry a non-empty
    // reason.
    for (const Case& c : cases) {
        const LinkCheck check = checkLink(c.link);
        EXPECT_EQ(check.allowed, c.allowed) << c.link.toStdString();
        EXPECT_EQ(check.refusal.isEmpty(), c.allowed) << c.link.toStdString();
    }
}

TEST(LinkPolicy, ALeftClickOpensAnAllowedLinkAndExplainsARefusal)
{
    TestDoubles doubles;
    EXPECT_TRUE(openLink(QStringLiteral("www.example.com"), Qt::LeftButton));
    EXPECT_FALSE(openLink(QStringLiteral("www.example.com"), Qt::RightButton));
    ASSERT_EQ(doubles.shell.calls().size(), 1);
    EXPECT_EQ(doubles.shell.calls().at(0).request, RecordingShell::Request::OpenUrl);
    EXPECT_EQ(doubles.shell.calls().at(0).target, QStringLiteral("http://www.example.com"));

    // Each expected message is answered with Ok. The refused javascript link produces a warning
    // naming it. Setting shell.accepts to false makes the open fail, which brings a second message
    // naming the link.
    doubles.prompts.expectMessage(MessageResult::Ok);
    EXPECT_FALSE(openLink(QStringLiteral("javascript:alert(1)"), Qt::LeftButton));
    doubles.shell.accepts = false;
    doubles.prompts.expectMessage(MessageResult::Ok);
    EXPECT_FALSE(openLink(QStringLiteral("http://example.com"), Qt::LeftButton));

    // The two shell calls are the www open and the http open the shell declined.
    EXPECT_EQ(doubles.shell.calls().size(), 2) << "the refused link never reached the desktop";
    ASSERT_EQ(doubles.prompts.records().size(), 2);
    EXPECT_EQ(doubles.prompts.records().at(0).messageKind, MessageKind::Warning);
    EXPECT_THAT(doubles.prompts.records().at(0).text.toStdString(), testing::HasSubstr("javascript:alert(1)"));
    EXPECT_EQ(doubles.prompts.records().at(1).text,
              QStringLiteral("The link \"http://example.com\" could not be opened."));
    EXPECT_THAT(doubles.prompts.problems(), testing::IsEmpty());
}

} // namespace
} // namespace scrivolt::test
