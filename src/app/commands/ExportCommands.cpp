// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ExportCommands.h"

#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
#include "dialogs/ExportProgressDialog.h"
#include "editor/RichTextEdit.h"
#include "export/ExportError.h"
#include "platform/BusyCursor.h"
#include "platform/Messages.h"
#include "platform/Services.h"

#include <QPainter>

#include <array>
#include <optional>

namespace scrivolt {
namespace {

// One dialog title and one file-name suffix for each export format.
struct ExportCommandText {
    const char* title;
    const char* suffix;
};

// By format, in the order of ExportFormat and of the dialog's filter list.
constexpr std::array<ExportCommandText, 6> kCommandTexts = {{
    {"Export Document As PDF", " - PDF"},
    {"Export Document As Windows Bitmap", " - BMP"},
    {"Export Document As Windows Enhanced Metafile", " - EMF"},
    {"Export Document As Portable Network Graphic", " - PNG"},
    {"Export Document As JPEG Image File", " - JPG"},
    {"Export Document As Tagged Information File Format", " - TIFF"},
}};

// Shown when the user picks another file type in the export dialog; the format stays fixed by the
// menu command that opened it.
const QString kOtherTypeWarning = QStringLiteral(
    "This option is not available, please close the Export Dialog box and\n"
    "select a new file format from the main menu to export your document to.");

// Dialog filter indices count from one and the formats from zero, so the first format, PDF at 0,
// selects filter 1, and TIFF at 5 selects filter 6.
int filterIndexOf(ExportFormat format)
{
    return int(format) + 1;
}

// The editor's range formatting, the layout every other output of the window uses.
class EditorPages : public PageFormatter {
public:
    explicit EditorPages(RichTextEdit& editor) : m_editor(editor) {}
    int textLength() const override { return m_editor.textLength(); }
    // The same twip rectangle serves as both the rendering and the page rectangle; the editor's
    // return value is handed back to the exporter unchanged.
    int formatRange(QPainter& painter, int measureDpi, const QRect& rectTwips, int from, int to) override
    {
        return m_editor.formatRange(&painter, measureDpi, rectTwips, rectTwips, from, to, true);
    }
    // release() maps to the editor's formatRange called with no arguments.
    void release() override { m_editor.formatRange(); }

private:
    RichTextEdit& m_editor;
};

// Runs pending events so that the progress window and the cursor repaint while the export blocks
// the event loop.
void letMessagesRun()
{
    services().messages->processPending();
}

} // namespace

// The progress dialog is parented to the host's widget and is made once, then reused by every
// export.
ExportCommands::ExportCommands(CommandHost& host, DocumentSession& session)
    : m_host(host), m_session(session), m_progress(new ExportProgressDialog(&host.asWidget()))
{
}

void ExportCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {ExportAsPdf, "Export Document as PDF...", {}, "|Export the Document as a PDF File.",
         [this] { exportDocument(ExportFormat::Pdf); }},
        {ExportPagesAsBitmap, "Windows Bitmap (*.bmp)...", {}, "|Export each Page as a Windows Bitmap.",
         [this] { exportDocument(ExportFormat::Bitmap); }},
        {ExportPagesAsPng, "Portable Network Graphic (*.png)...", {}, "|Export each Page as a PNG Picture.",
         [this] { exportDocument(ExportFormat::Png); }},
        {ExportPagesAsMetafile, "Windows Enhanced Metafile (*.emf)...", {},
         "|Export each Page as an Enhanced Metafile.", [this] { exportDocument(ExportFormat::Metafile); }},
        {ExportPagesAsJpeg, "Joint Photographic Experts Group (*.jpg)...", {}, "|Export each Page as a JPEG Picture.",
         [this] { exportDocument(ExportFormat::Jpeg); }},
        {ExportPagesAsTiff, "Tagged Information File Format 6.0 (*.tiff)...", {},
         "|Export each Page as a TIFF Picture.", [this] { exportDocument(ExportFormat::Tiff); }},
    });
}

// With Pdf and the name "Untitled", the result is "Untitled - PDF". Any other name first goes
// through exportBaseName.
QString ExportCommands::proposedName(ExportFormat format, const QString& documentName)
{
    // Only the extension goes: a name like "notes.h" keeps "notes", not "no".
    const QString base = documentName == u"Untitled" ? documentName : exportBaseName(documentName);
    return base + QLatin1String(kCommandTexts[std::size_t(format)].suffix);
}

FileDialogOptions ExportCommands::dialogOptions(ExportFormat format, const QString& documentName)
{
    FileDialogOptions options;
    options.title = QLatin1String(kCommandTexts[std::size_t(format)].title);
    options.filters = {
        {QStringLiteral("Portable Document Format (*pdf)"), QStringLiteral("*.pdf")},
        {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Windows Enhanced Metafile (*.emf)"), QStringLiteral("*.emf")},
        {QStringLiteral("Portable Network Graphic (*.png)"), QStringLiteral("*.png")},
        {QStringLiteral("Joint Photographic Experts Group (*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("Tagged Information Format 6.0 (*.tiff)"), QStringLiteral("*.tiff")},
    };
    // The command's own format is preselected in the list. The default extension stays "pdf"
    // whatever the format.
    options.filterIndex = filterIndexOf(format);
    options.defaultExtension = QStringLiteral("pdf");
    options.fileName = proposedName(format, documentName);
    options.confirmOverwrite = true;
    // The format is the command's: another type in the list changes nothing but is explained.
    options.onTypeChange = [format](int index) {
        if (index != filterIndexOf(format))
            services().prompts->message(MessageKind::Warning, kOtherTypeWarning);
    };
    return options;
}

void ExportCommands::exportDocument(ExportFormat format)
{
    // A cancelled dialog gives an empty optional, and nothing is exported or reported.
    const auto chosen = services().prompts->saveFile(dialogOptions(format, m_session.fileName));
    if (!chosen)
        return;

    ExportOutcome outcome;
    {
        // The busy cursor and the exporter live only inside this block. The cursor is restored and
        // the progress window hidden before any message box appears, and the events run after the
        // block let the hide take effect.
        BusyCursor busy;
        m_progress->showCentred();
        letMessagesRun();
        RichTextEdit& editor = m_host.editor();
        const QPointF dpi = DocumentExport::screenDpi();
        // The page rectangle depends on the format and the screen's dpi, and it must be set on the
        // editor before EditorPages formats any range.
        editor.setPrintPageRect(exportTextRectTwips(format, dpi));
        EditorPages pages(editor);
        DocumentExport exporter(pages, format, chosen->fileName);
        exporter.setDpi(dpi);
        // Each progress report updates the bar and pumps events. The lambda captures this and is
        // used only while the exporter exists inside this block.
        exporter.onProgress = [this](int percent) {
            m_progress->setPercent(percent);
            letMessagesRun();
        };
        outcome = exporter.run();
        m_progress->hide();
    }
    letMessagesRun();

    Prompts& prompts = *services().prompts;
    // For picture formats the count is shown even after a failure, giving the number of pages
    // written so far. PDF reports only on success.
    if (format != ExportFormat::Pdf)
        prompts.message(MessageKind::Information,
                        QStringLiteral("[ %1 ] separate image(s) have been created from your document.")
                            .arg(outcome.pages));
    else if (outcome.complete)
        prompts.message(MessageKind::Information, QStringLiteral("Document succesfully exported to PDF format."));
    // The failure is thrown only after the messages, so the user sees the page count first.
    if (!outcome.complete)
        throw ExportError(outcome.error);
}

} // namespace scrivolt
