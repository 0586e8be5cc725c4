// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/DetachedLoad.h"
#include "editor/EditorLines.h"

#include <QBuffer>
#include <QFile>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace scrivolt::test {
namespace {

class DetachedLoadTest : public RichTextEditTest {
protected:
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QLatin1String(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    void load(QByteArray rtf)
    {
        QBuffer buffer(&rtf);
        buffer.open(QIODevice::ReadOnly);
        m_editor.lines().loadFromStream(buffer);
    }

    // The (start, length) of the links a block's layout shows.
    static QList<std::pair<int, int>> shownLinks(const QTextBlock& block)
    {
        QList<std::pair<int, int>> links;
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            links << std::pair{range.start, range.length};
        return links;
    }

    QTemporaryDir m_folder;
};

TEST_F(DetachedLoadTest, AWholeLoadReplacesTheDocumentAndKeepsTheEditorsOwnSettings)
{
    m_editor.enableAdvancedTypography();
    m_editor.setWordWrap(false);
    m_editor.setUndoLimit(0);
    const QTextOption option = m_editor.document()->defaultTextOption();
    const QFont font = m_editor.document()->defaultFont();
    m_editor.assignText(QStringLiteral("old text"));
    QPointer<QTextDocument> previous(m_editor.document());
    int replaced = 0;
    QObject::connect(&m_editor, &RichTextEdit::documentReplaced, &m_editor, [&replaced] { ++replaced; });

    load("{\\rtf1\\ansi new {\\b text}\\par second}");

    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(previous.isNull()) << "the replaced document is released";
    EXPECT_EQ(m_editor.text(), "new text\r\nsecond");
    const QTextDocument* adopted = m_editor.document();
    EXPECT_TRUE(adopted->defaultTextOption().useDesignMetrics());
    EXPECT_EQ(adopted->defaultTextOption().wrapMode(), option.wrapMode());
    EXPECT_EQ(adopted->defaultFont(), font);
    EXPECT_FALSE(adopted->isUndoRedoEnabled()) << "an undo limit of 0 stays in force";
    EXPECT_FALSE(m_editor.canUndo());

    // The editor follows its new document: typing, undo and the change event.
    m_editor.setUndoLimit(100);
    int changes = 0;
    QObject::connect(&m_editor, &RichTextEdit::changed, &m_editor, [&changes] { ++changes; });
    m_editor.setFocus();
    m_editor.setSelection(0, 0, false);
    QTest::keyClicks(&m_editor, QStringLiteral("a "));
    EXPECT_EQ(m_editor.text(), "a new text\r\nsecond");
    EXPECT_GT(changes, 0);
    EXPECT_EQ(m_editor.undoKind(), udTyping);
    m_editor.undoEdit();
    EXPECT_EQ(m_editor.text(), "new text\r\nsecond");
}

TEST_F(DetachedLoadTest, AFilesDefaultTabDistanceLaysOutItsDocumentOnly)
{
    const qreal own = m_editor.document()->defaultTextOption().tabStopDistance();
    load("{\\rtf1\\deftab1134 a\\tab b\\par}");
    EXPECT_DOUBLE_EQ(m_editor.document()->defaultTextOption().tabStopDistance(), 1134 / 15.0);
    const QTextBlock block = m_editor.document()->firstBlock();
    m_editor.document()->documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLine line = block.layout()->lineAt(0);
    EXPECT_NEAR(line.cursorToX(2), 1134 / 15.0, 1.0) << "b starts at the file's first default stop";

    // The next file without a distance of its own does not inherit the last one's.
    load("{\\rtf1 a\\tab b\\par}");
    EXPECT_DOUBLE_EQ(m_editor.document()->defaultTextOption().tabStopDistance(), own);
}

TEST_F(DetachedLoadTest, ASelectionLoadStillInsertsIntoTheSameDocument)
{
    m_editor.assignText(QStringLiteral("ab"));
    QPointer<QTextDocument> before(m_editor.document());
    m_editor.setSelection(1, 1, false);
    m_editor.setStreamMode(smSelection);
    load("{\\rtf1\\ansi X}");
    EXPECT_EQ(m_editor.document(), before.data());
    EXPECT_EQ(m_editor.text(), "aXb");
}

TEST_F(DetachedLoadTest, LinksAreShownInAReplacedDocumentAndFollowEditsOfTheirParagraphs)
{
    load("{\\rtf1\\ansi see www.a.org\\par middle\\par and ftp://b.org/x\\par}");
    QTextDocument* doc = m_editor.document();
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(0)), (QList<std::pair<int, int>>{{4, 9}}));
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(2)), (QList<std::pair<int, int>>{{4, 13}}));

    // Typing a link into the middle paragraph shows it; the others keep theirs.
    const QTextBlock middle = doc->findBlockByNumber(1);
    m_editor.setFocus();
    m_editor.setSelection(middle.position() + 6, middle.position() + 6, false);
    QTest::keyClicks(&m_editor, QStringLiteral(" http://c.org"));
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(1)), (QList<std::pair<int, int>>{{7, 12}}));
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(0)), (QList<std::pair<int, int>>{{4, 9}}));
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(2)), (QList<std::pair<int, int>>{{4, 13}}));

    // Joining two paragraphs detects the joined text: the first link now runs on into
    // the next word, and the second moved.
    const QTextBlock last = doc->findBlockByNumber(2);
    m_editor.setSelection(last.position() - 1, last.position(), false);
    m_editor.deleteSelection();
    EXPECT_EQ(shownLinks(doc->findBlockByNumber(1)), (QList<std::pair<int, int>>{{7, 15}, {23, 13}}));
    EXPECT_EQ(m_editor.document()->blockCount(), 2);

    // Without detection, a loaded document shows none.
    m_editor.setAutoUrlDetect(false);
    load("{\\rtf1\\ansi see www.a.org\\par}");
    EXPECT_TRUE(shownLinks(m_editor.document()->firstBlock()).isEmpty());
}

TEST_F(DetachedLoadTest, AReadAheadServesOnlyTheSameLoadAndReportsItsFailureAsTheLoadWould)
{
    const QString first = file("first.rtf", "{\\rtf1\\ansi first file}");
    const QString second = file("second.rtf", "{\\rtf1\\ansi second file}");
    const StreamSettings settings = m_editor.streamSettings();

    DetachedLoad::startAhead(first, settings, true);
    m_editor.lines().loadFromFile(second);
    EXPECT_EQ(m_editor.text(), "second file");
    // The read ahead went with that load: a later load of its file reads the file anew.
    file("first.rtf", "{\\rtf1\\ansi first file changed}");
    m_editor.lines().loadFromFile(first);
    EXPECT_EQ(m_editor.text(), "first file changed");

    DetachedLoad::startAhead(second, settings, true);
    m_editor.lines().loadFromFile(second);
    EXPECT_EQ(m_editor.text(), "second file");

    // A load as plain text is not the read made as rich text.
    const QString other = file("other.doc", "{\\rtf1\\ansi other}");
    DetachedLoad::startAhead(other, settings, true);
    m_editor.setStreamFormat(sfPlainText);
    m_editor.lines().loadFromFile(other);
    EXPECT_EQ(m_editor.text(), "{\\rtf1\\ansi other}");
    m_editor.setStreamFormat(sfDefault);

    const QString missing = m_folder.filePath(QStringLiteral("missing.rtf"));
    QString direct;
    try {
        m_editor.lines().loadFromFile(missing);
    } catch (const StreamError& error) {
        direct = error.message();
    }
    EXPECT_FALSE(direct.isEmpty());
    DetachedLoad::startAhead(missing, settings, true);
    try {
        m_editor.lines().loadFromFile(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.message(), direct);
    }
    EXPECT_EQ(m_editor.text(), "{\\rtf1\\ansi other}") << "a failed load changes nothing";
}


// Protected text is tinted over the laid-out text wherever it is exposed: past a table and
// the empty paragraph Qt leaves unlaid before it, and with the view scrolled so that the
// exposed top falls between two paragraphs.
TEST_F(DetachedLoadTest, DecorationsReachEveryExposedParagraph)
{
    load("{\\rtf1\\ansi\\sa600 first\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
         "\\pard\\sa600 {\\protect protected text}\\par\\pard\\sa600 x\\par x\\par x\\par x\\par x\\par}");
    QTextDocument* doc = m_editor.document();
    QTextBlock tinted;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(QLatin1String("protected")))
            tinted = b;
    ASSERT_TRUE(tinted.isValid());
    const auto tintShown = [&] {
        const QRectF bounds = doc->documentLayout()->blockBoundingRect(tinted).translated(
            0, -m_editor.verticalScrollBar()->value());
        const QImage shot = m_editor.viewport()->grab().toImage();
        const QPoint probe(int(bounds.left()) + 2, int(bounds.center().y()));
        if (!shot.rect().contains(probe))
            return false;
        const QColor c = shot.pixelColor(probe);
        return c.red() > c.blue() + 5; // the warm tint over the white page
    };
    EXPECT_TRUE(tintShown()) << "past the table";
    // Scrolled so that the top edge lies in the spacing under the first paragraph.
    const QRectF first = doc->documentLayout()->blockBoundingRect(doc->firstBlock());
    m_editor.verticalScrollBar()->setValue(int(first.bottom()) - 10);
    ASSERT_GT(m_editor.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(tintShown()) << "from a top edge between paragraphs";
}

} // namespace
} // namespace scrivolt::test
