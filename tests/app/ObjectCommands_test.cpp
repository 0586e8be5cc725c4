// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/commands/ObjectCommands.h"
#include "document/EmbeddedFile.h"
#include "document/TextModel.h"
#include "editor/RichTextEdit.h"
#include "formats/rtf/RtfObjectGroup.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Exercises ObjectCommands on a main window built by the fixture: inserting files as embedded or
// linked objects, opening the selected object, building the object entries of the context menu,
// and listing and performing Paste Special forms. Each test writes its input files into a
// temporary directory, drives the commands, then inspects the editor, the recorded shell calls and
// the recorded prompts. The shell double records requests rather than launching anything, so
// openedCopy reads back the file that the last OpenFile request pointed at. An answer to a
// question is queued with expectMessage before the command that asks it.
class ObjectCommandsTest : public test::MainWindowFixture {
protected:
    // The form must exist before ObjectCommands is built, because the commands are constructed
    // from a reference to it.
    ObjectCommandsTest()
    {
        createForm();
        m_objects = std::make_unique<ObjectCommands>(*m_form);
    }

    // The returned path lies under the temporary directory. A failed open is recorded as a
    // non-fatal failure, and the path is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Saves the document as RTF and opens it again, as a document from elsewhere.
    void reloadThroughRtf()
    {
        const QByteArray rtf = writeRtf(*editor().document());
        // Clearing first leaves the document holding only what was read back, so the object counts
        // as one from a document and no longer as one inserted in this session.
        editor().clearAll();
        QTextCursor cursor(editor().document());
        // ASSERT_TRUE in a void helper returns only from the helper. A caller that needs to stop
        // on failure must check it for itself.
        ASSERT_TRUE(readRtf(rtf, cursor));
    }

    QByteArray openedCopy()
    {
        const auto& calls = m_doubles.shell.calls();
        // Anything other than a final OpenFile request yields an empty array. A test that expects
        // content therefore fails when nothing was opened.
        if (calls.isEmpty() || calls.last().request != RecordingShell::Request::OpenFile)
            return {};
        QFile file(calls.last().target);
        // An unreadable target yields a marker text that no test expects, so a failed read cannot
        // pass as a match.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir m_files;
    std::unique_ptr<ObjectCommands> m_objects;
};

TEST_F(ObjectCommandsTest, EmbeddedFileIsInsertedSelectedAndOpensFromATemporaryCopyWithoutAQuestion)
{
    const QString path = writeFile(QStringLiteral("notes.txt"), "minutes of the meeting");
    editor().assignText(QStringLiteral("ab"));
    // A collapsed caret at offset 1, between a and b.
    editor().setSelection(1, 1, false);
    // The second argument false embeds a copy and the third argument true shows an icon, matching
    // how the linked and picture tests use them.
    ASSERT_TRUE(m_objects->insertFileObject(path, false, true));
    // The object takes up one character at offset 1 and is left selected.
    EXPECT_EQ(editor().selectionStart(), 1);
    EXPECT_EQ(editor().selectionLength(), 1);
    const auto format = m_objects->selectedImage();
    ASSERT_TRUE(format && isObject(*format));
    QFile::remove(path); // the document holds its own copy
    ASSERT_TRUE(m_objects->openSelectedObject());
    EXPECT_EQ(openedCopy(), QByteArray("minutes of the meeting"));
    // The shell gets a temporary copy, never the removed source path.
    EXPECT_NE(m_doubles.shell.calls().last().target, path);
}

TEST_F(ObjectCommandsTest, ObjectFromADocumentOpensOnlyAfterTheQuestion)
{
    const QString path = writeFile(QStringLiteral("plan.txt"), "the plan");
    ASSERT_TRUE(m_objects->insertFileObject(path, false, true));
    reloadThroughRtf();
    editor().setSelection(0, 1, false);
    // Answering No must stop the open before any shell call is made.
    m_doubles.prompts.expectMessage(MessageResult::No);
    EXPECT_FALSE(m_objects->openSelectedObject());
    EXPECT_THAT(m_doubles.shell.calls(), testing::IsEmpty());
    m_doubles.prompts.expectMessage(MessageResult::Yes);
    EXPECT_TRUE(m_objects->openSelectedObject());
    EXPECT_EQ(openedCopy(), QByteArray("the plan"));
    // The first record is the question that was answered No, and it is a confirmation.
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Confirmation);
}

TEST_F(ObjectCommandsTest, LinkedFileOpensAtItsSourceAndProgramsAreNeverOpened)
{
    const QString document = writeFile(QStringLiteral("report.txt"), "report");
    ASSERT_TRUE(m_objects->insertFileObject(document, true, true));
    ASSERT_TRUE(m_objects->openSelectedObject());
    // A linked object opens its source file by absolute path, with no copy.
    EXPECT_EQ(m_doubles.shell.calls().last().target, QFileInfo(document).absoluteFilePath());

    // Both a shell script and a desktop entry are refused. Each refusal shows one message, which
    // must be answered Ok here.
    for (const char* name : {"setup.sh", "start.desktop"}) {
        const QString program = writeFile(QString::fromLatin1(name), "#!/bin/sh\nrm -rf ~\n");
        ASSERT_TRUE(m_objects->insertFileObject(program, false, true));
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        EXPECT_FALSE(m_objects->openSelectedObject()) << name;
    }
    // Only the linked document's open reached the shell.
    EXPECT_EQ(m_doubles.shell.calls().size(), 1);
}

TEST_F(ObjectCommandsTest, PictureFileShowsAsItsPictureUnlessShownAsIcon)
{
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = m_files.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(image.save(path));
    // Third argument false: the picture file is shown as its picture.
    ASSERT_TRUE(m_objects->insertFileObject(path, false, false));
    const auto asPicture = m_objects->selectedImage();
    ASSERT_TRUE(asPicture);
    // 10 pixels at 15 twips each (1440 twips per inch over 96 pixels) give 150 twips.
    EXPECT_EQ(readPicture(*asPicture).widthTwips, 10 * 15);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The picture data is the PNG file's bytes, unchanged.
    EXPECT_EQ(asPicture->property(ObjectProp::PictureData).toByteArray(), file.readAll());

    ASSERT_TRUE(m_objects->insertFileObject(path, false, true));
    const auto asIcon = m_objects->selectedImage();
    ASSERT_TRUE(asIcon);
    // Shown as an icon, the same file carries different picture data and the icon flag.
    EXPECT_NE(asIcon->property(ObjectProp::PictureData), asPicture->property(ObjectProp::PictureData));
    EXPECT_TRUE(asIcon->boolProperty(ObjectShowsIcon));
}

TEST_F(ObjectCommandsTest, ContextMenuGainsTheObjectEntriesOnlyWhileAnObjectIsSelected)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Cu&t"));
    const QString path = writeFile(QStringLiteral("notes.txt"), "x");
    ASSERT_TRUE(m_objects->insertFileObject(path, false, true));
    m_objects->updateVerbMenu(menu, QPoint(-1000, -1000));
    QStringList captions;
    for (QAction* action : menu.actions())
        captions << action->text();
    // A separator, then a properties item, then a submenu named after the object's class.
    EXPECT_THAT(captions, testing::ElementsAre("Cu&t", "", "Package Properties", "Package"));
    QMenu* verbs = menu.actions().last()->menu();
    ASSERT_NE(verbs, nullptr);
    ASSERT_EQ(verbs->actions().size(), 1);
    EXPECT_EQ(verbs->actions().first()->text(), QStringLiteral("Open"));
    // Open is the only verb and is also the default action.
    EXPECT_EQ(verbs->defaultAction(), verbs->actions().first());

    editor().setSelection(0, 0, false);
    editor().assignText(QStringLiteral("text only"));
    m_objects->updateVerbMenu(menu, QPoint(-1000, -1000));
    // Rebuilding with no object selected removes the entries added earlier, leaving only Cut.
    EXPECT_EQ(menu.actions().size(), 1);
}

TEST_F(ObjectCommandsTest, PasteSpecialListsWhatTheClipboardOffersInItsFixedOrder)
{
    // Never given to the clipboard, so it is deleted at the end of the test.
    auto* data = new QMimeData;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    data->setImageData(image);
    data->setText(QStringLiteral("plain"));
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 rich}");
    QStringList shown;
    for (const PasteEntry& entry : pasteEntries(data))
        shown << entry.shownAs;
    // The order is fixed by the list and not by the order in which the formats were set.
    EXPECT_THAT(shown, testing::ElementsAre("Rich Text Format", "Rich Text Format Without Objects",
                                            "Unformatted text", "Windows Bitmap"));

    const QString path = writeFile(QStringLiteral("copied.txt"), "copied file");
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(path)});
    shown.clear();
    QList<PasteForm> forms;
    for (const PasteEntry& entry : pasteEntries(file)) {
        shown << entry.shownAs;
        forms << entry.form;
    }
    // A copied file offers embedding, a link to its source and its path as text. Only the forms
    // are checked here.
    EXPECT_THAT(forms, testing::ElementsAre(PasteForm::EmbeddedObject, PasteForm::LinkSource,
                                            PasteForm::UnformattedText));
    delete data;
    delete file;
}

TEST_F(ObjectCommandsTest, PasteSpecialPastesTheChosenForm)
{
    // Rich text holding an object.
    editor().assignText(QString());
    const QString path = writeFile(QStringLiteral("n.txt"), "n");
    ASSERT_TRUE(m_objects->insertFileObject(path, false, true));
    const QByteArray withObject = writeRtf(*editor().document());
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), withObject);
    data->setText(QStringLiteral("plain words"));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    // Counts, across every fragment of the document, the ones formatted as objects and the ones
    // formatted as plain pictures. Each bool adds 0 or 1.
    const auto objectsIn = [this] {
        int objects = 0;
        int pictures = 0;
        for (QTextBlock b = editor().document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                objects += isObject(it.fragment().charFormat());
                pictures += isPicture(it.fragment().charFormat());
            }
        return std::pair(objects, pictures);
    };
    editor().assignText(QStringLiteral("[]"));
    editor().setSelection(1, 1, false);
    ASSERT_TRUE(m_objects->pasteAs(PasteForm::RichText, false));
    // Rich text keeps the object as an object.
    EXPECT_EQ(objectsIn(), std::pair(1, 0));
    editor().assignText(QStringLiteral("[]"));
    editor().setSelection(1, 1, false);
    ASSERT_TRUE(m_objects->pasteAs(PasteForm::RichTextWithoutObjects, false));
    EXPECT_EQ(objectsIn(), std::pair(0, 1)); // only the picture that showed it
    editor().assignText(QStringLiteral("[]"));
    editor().setSelection(1, 1, false);
    ASSERT_TRUE(m_objects->pasteAs(PasteForm::UnformattedText, false));
    EXPECT_EQ(editor().text(), QStringLiteral("[plain words]"));
    // The caret ends after the pasted text: 1 for the bracket plus 11 characters gives 12.
    EXPECT_EQ(editor().selectionStart(), 12);
}

} // namespace
} // namespace scrivolt
