// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/CommandRegistry.h"
#include "app/commands/ExportCommands.h"
#include "dialogs/ExportProgressDialog.h"
#include "export/ExportError.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace scrivolt::test {
namespace {

using testing::ElementsAre;

// Exercises the main window's export commands: the proposed output name, the save dialog each
// export command opens, page-by-page image output, the PDF export that runs when another file type
// is picked, and failure on a folder that does not exist. Each test gets a fresh window from SetUp
// and types pages with typePages. It scripts the prompt double's answers in the order the command
// asks, triggers a command, then reads back the recorded prompts, the files in a temporary folder
// and the progress window. These two texts are the success messages compared against those
// records; the first is filled with the page count.
const QString kImagesMessage = QStringLiteral("[ %1 ] separate image(s) have been created from your document.");
const QString kPdfMessage = QStringLiteral("Document succesfully exported to PDF format.");

class ExportCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override { createForm(); }

    // Page 1 is a plain block and each later page opens a new block whose format forces a page
    // break before it, so 3 gives two breaks and three pages, each holding "Text of page N".
    void typePages(int pages)
    {
        QTextCursor cursor(editor().document());
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                QTextBlockFormat breakBefore;
                breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(breakBefore);
            }
            cursor.insertText(QStringLiteral("Text of page %1").arg(page));
        }
    }

    void trigger(CommandId id) { m_form->commands().action(id)->trigger(); }

    // Callers must have produced at least one prompt, since constLast needs a non-empty list.
    const PromptRecord& lastPrompt() const { return m_doubles.prompts.records().constLast(); }

    QStringList filesIn(const QTemporaryDir& dir) const
    {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    }

    // Null until an export has created the progress window as a child of the form.
    ExportProgressDialog* progress() const { return m_form->findChild<ExportProgressDialog*>(); }

    // One temporary folder per test; filesIn lists only its files, sorted by name, so output
    // compares as an ordered list.
    QTemporaryDir m_dir;
};

TEST_F(ExportCommandsTest, NameProposalDropsTheExtensionAndAddsTheSuffix)
{
    struct Case {
        ExportFormat format;
        QString document;
        QString proposal;
    };
    // Only the file's own extension is dropped: "Report.rtf" becomes "Report", a name with no dot
    // stays whole, and the dot in the folder "/a.b" is not taken for an extension. The JPEG suffix
    // is JPG.
    const Case cases[] = {
        {ExportFormat::Png, QStringLiteral("/docs/Report.rtf"), QStringLiteral("/docs/Report - PNG")},
        {ExportFormat::Pdf, QStringLiteral("Untitled.rtf"), QStringLiteral("Untitled - PDF")},
        {ExportFormat::Pdf, QStringLiteral("Untitled"), QStringLiteral("Untitled - PDF")},
        {ExportFormat::Tiff, QStringLiteral("/src/notes.h"), QStringLiteral("/src/notes - TIFF")},
        {ExportFormat::Jpeg, QStringLiteral("/a.b/Letter"), QStringLiteral("/a.b/Letter - JPG")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportCommands::proposedName(c.format, c.document), c.proposal) << c.document.toStdString();
}

TEST_F(ExportCommandsTest, EachCommandOpensTheExportDialogWithItsTitleAndType)
{
    struct Case {
        CommandId id;
        const char* title;
        int filterIndex;
        const char* proposal;
    };
    const Case cases[] = {
        {CommandId::ExportAsPdf, "Export Document As PDF", 1, "Untitled - PDF"},
        {CommandId::ExportPagesAsBitmap, "Export Document As Windows Bitmap", 2, "Untitled - BMP"},
        {CommandId::ExportPagesAsMetafile, "Export Document As Windows Enhanced Metafile", 3, "Untitled - EMF"},
        {CommandId::ExportPagesAsPng, "Export Document As Portable Network Graphic", 4, "Untitled - PNG"},
        {CommandId::ExportPagesAsJpeg, "Export Document As JPEG Image File", 5, "Untitled - JPG"},
        {CommandId::ExportPagesAsTiff, "Export Document As Tagged Information File Format", 6, "Untitled - TIFF"},
    };
    // Counting busy-cursor pushes first lets the test show that a cancelled dialog never sets a
    // busy cursor.
    const int busyBefore = m_doubles.cursor.pushes();
    for (const Case& c : cases) {
        EXPECT_TRUE(m_form->commands().action(c.id)->isEnabled()) << c.title;
        // A null answer cancels the save dialog.
        m_doubles.prompts.expectSaveFile(std::nullopt);
        trigger(c.id);
        const FileDialogOptions& options = lastPrompt().file;
        EXPECT_EQ(options.title, c.title);
        EXPECT_EQ(options.filterIndex, c.filterIndex) << c.title;
        EXPECT_EQ(options.fileName, c.proposal);
        // For every format the default extension stays pdf; only the title, the preselected filter
        // (1 for PDF through 6 for TIFF) and the proposed name change.
        EXPECT_EQ(options.defaultExtension, "pdf");
        EXPECT_TRUE(options.confirmOverwrite);
    }
    QStringList names;
    // The filters are read from the last dialog only, the TIFF one, joined as name|pattern so the
    // whole list compares in order.
    for (const FileFilter& filter : lastPrompt().file.filters)
        names << filter.name + QLatin1Char('|') + filter.pattern;
    EXPECT_THAT(names, ElementsAre("Portable Document Format (*pdf)|*.pdf", "Windows Bitmap (*.bmp)|*.bmp",
                                   "Windows Enhanced Metafile (*.emf)|*.emf",
                                   "Portable Network Graphic (*.png)|*.png",
                                   "Joint Photographic Experts Group (*.jpg)|*.jpg",
                                   "Tagged Information Format 6.0 (*.tiff)|*.tiff"));
    // A cancelled dialog writes nothing and says nothing.
    EXPECT_EQ(m_doubles.prompts.records().size(), 6);
    EXPECT_EQ(m_doubles.cursor.pushes(), busyBefore);
}

TEST_F(ExportCommandsTest, ThreePagesExportAsThreePngFilesAndTheCount)
{
    typePages(3);
    // Naming the session "Report.rtf" makes the proposal "Report - PNG".
    m_form->session().fileName = m_dir.filePath(QStringLiteral("Report.rtf"));
    m_doubles.prompts.expectSaveFile(m_dir.filePath(QStringLiteral("Report - PNG.png")));
    // The single OK answers the information message that reports the image count.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    trigger(CommandId::ExportPagesAsPng);

    // The chosen name loses its extension, then gains " - Page N" and ".png" again, one file per
    // page.
    EXPECT_THAT(filesIn(m_dir), ElementsAre("Report - PNG - Page 1.png", "Report - PNG - Page 2.png",
                                            "Report - PNG - Page 3.png"));
    EXPECT_EQ(lastPrompt().messageKind, MessageKind::Information);
    EXPECT_EQ(lastPrompt().text, kImagesMessage.arg(3));
    // The page rectangle stays with the editor; the window is gone and reads 0% again.
    EXPECT_EQ(editor().printPageRect(), exportTextRectTwips(ExportFormat::Png, DocumentExport::screenDpi()));
    ASSERT_NE(progress(), nullptr);
    EXPECT_FALSE(progress()->isVisible());
    EXPECT_EQ(progress()->progressLabel->text(), "0%");
    // Depth 0 means every busy-cursor push made during the export was popped again.
    EXPECT_EQ(m_doubles.cursor.depth(), 0);
    // With three pages rendered, at least three calls to the messages double are required.
    EXPECT_GE(m_doubles.messages.calls(), 3);
}

TEST_F(ExportCommandsTest, AnotherFileTypeIsExplainedAndTheCommandsFormatStays)
{
    typePages(1);
    // The 4 matches the PNG filter's place in the list checked above, picked in a dialog opened
    // for PDF; the two OK answers go to the warning and then to the success message.
    m_doubles.prompts.expectSaveFile(m_dir.filePath(QStringLiteral("picked")), 4);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    trigger(CommandId::ExportAsPdf);

    const QList<PromptRecord>& records = m_doubles.prompts.records();
    // The three records are, in order, the save dialog, the warning and the PDF success message,
    // so the export still runs after the warning.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1].messageKind, MessageKind::Warning);
    EXPECT_EQ(records[1].text, "This option is not available, please close the Export Dialog box and\n"
                               "select a new file format from the main menu to export your document to.");
    EXPECT_EQ(records[2].text, kPdfMessage);
    // The chosen name had no extension, so .pdf is added and the file is written as PDF, not PNG.
    EXPECT_THAT(filesIn(m_dir), ElementsAre("picked.pdf"));
    EXPECT_TRUE(readFile(m_dir.filePath(QStringLiteral("picked.pdf"))).startsWith("%PDF-1.4"));
}

TEST_F(ExportCommandsTest, AFolderThatCannotBeWrittenEndsWithTheCountThenTheError)
{
    typePages(2);
    // A separate ExportCommands over the same form and session is called directly, so the
    // ExportError reaches EXPECT_THROW.
    ExportCommands commands(*m_form, m_form->session());
    const QString missing = m_dir.filePath(QStringLiteral("gone"));

    // The subfolder "gone" is never created, so every write into it fails.
    m_doubles.prompts.expectSaveFile(missing + QStringLiteral("/out.png"));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    EXPECT_THROW(commands.exportDocument(ExportFormat::Png), ExportError);
    // The count message still appears before the error and reads 1, though two pages were typed.
    EXPECT_EQ(lastPrompt().text, kImagesMessage.arg(1));

    // The PDF names no success; the error alone follows.
    const auto promptsBefore = m_doubles.prompts.records().size();
    m_doubles.prompts.expectSaveFile(missing + QStringLiteral("/out.pdf"));
    EXPECT_THROW(commands.exportDocument(ExportFormat::Pdf), ExportError);
    // Only the save dialog record is added: PDF output has no count message, so the error is the
    // only outcome.
    EXPECT_EQ(m_doubles.prompts.records().size(), promptsBefore + 1);

    // After either failure the progress window is hidden, the busy cursor is fully popped and
    // nothing has been written in the temporary folder.
    EXPECT_FALSE(commands.progressDialog().isVisible());
    EXPECT_EQ(m_doubles.cursor.depth(), 0);
    EXPECT_THAT(filesIn(m_dir), testing::IsEmpty());
}

} // namespace
} // namespace scrivolt::test
