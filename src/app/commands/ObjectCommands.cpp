// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ObjectCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandHost.h"
#include "dialogs/InsertObjectDialog.h"
#include "dialogs/ObjectPropertiesDialog.h"
#include "document/EmbeddedFile.h"
#include "document/PictureFile.h"
#include "document/TextModel.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "formats/rtf/RtfObjectGroup.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "platform/Prompts.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <stdexcept>

namespace scrivolt {

namespace {

// Far beyond any file one embeds in a letter; RTF doubles it again as hex.
constexpr qint64 maxEmbeddedBytes = 64ll * 1024 * 1024;

// This is the only verb offered in an object's submenu.
const QString openVerb = QStringLiteral("Open");

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened throws with its path and Qt's error text; insertFileObject does
    // not catch it, so it reaches that function's caller.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    // The size is checked before reading, so a file over maxEmbeddedBytes (64 MiB) is refused
    // without being loaded.
    if (file.size() > maxEmbeddedBytes)
        throw std::runtime_error(QStringLiteral("The file \"%1\" is too large to insert as an object.")
                                     .arg(path)
                                     .toStdString());
    return file.readAll();
}

// The file's icon above its name, as the document shows an object displayed as icon.
ObjectResultPicture iconPicture(const QString& path, const QString& label)
{
    // The label is drawn in 12-pixel Arial and cut in the middle to at most 160 pixels, so a long
    // name keeps both its start and its extension.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString name = metrics.elidedText(label, Qt::ElideMiddle, 160);
    // The picture is at least 48 pixels wide and 8 wider than the name: a name 100 pixels wide
    // gives a 108 by 56 image, with the 32-pixel icon at x 38, y 2 and the name in the band from y
    // 36 to 54.
    const int width = std::max(48, metrics.horizontalAdvance(name) + 8);
    QImage image(width, 56, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPixmap icon = QFileIconProvider().icon(QFileInfo(path)).pixmap(32, 32);
    const QRect iconRect((width - 32) / 2, 2, 32, 32);
    if (!icon.isNull()) {
        painter.drawPixmap(iconRect, icon);
    } else {
        // No icon theme: a sheet of paper with a folded corner.
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.setBrush(Qt::white);
        // The sheet is the icon square narrowed by 5 pixels on each side, with its top right
        // corner cut 7 pixels in and the fold drawn back in.
        const QRect r = iconRect.adjusted(5, 0, -5, 0);
        const QPolygon sheet({r.topLeft(), QPoint(r.right() - 7, r.top()), QPoint(r.right(), r.top() + 7),
                              r.bottomRight(), r.bottomLeft()});
        painter.drawPolygon(sheet);
        painter.drawPolyline(
            QPolygon({QPoint(r.right() - 7, r.top()), QPoint(r.right() - 7, r.top() + 7), QPoint(r.right(), r.top() + 7)}));
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 36, width, 18), Qt::AlignCenter, name);
    painter.end();
    ObjectResultPicture picture;
    // The image is stored as PNG bytes, with its pixel size as the source size and the same size
    // converted to twips for display.
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.sourceWidth = image.width();
    picture.sourceHeight = image.height();
    picture.widthTwips = pixelsToTwips(image.width());
    picture.heightTwips = pixelsToTwips(image.height());
    return picture;
}

// The file's own picture, when it is one we can show.
std::optional<ObjectResultPicture> filePicture(const QString& path, const QByteArray& contents)
{
    try {
        // pictureFromBytes chooses the reader from the path's suffix; anything it cannot read
        // throws PictureError, which becomes no picture, so callers fall back to an icon.
        const PictureFile file = pictureFromBytes(QFileInfo(path).suffix(), contents);
        ObjectResultPicture picture;
        picture.type = file.type;
        picture.data = file.data;
        // A picture that reports its own size in twips keeps it, and the source size is that size
        // in hundredths of a millimetre, 2540 to the inch against 1440 twips: 1440 by 720 twips
        // gives 2540 by 1270.
        if (file.widthTwips > 0) {
            picture.widthTwips = file.widthTwips;
            picture.heightTwips = file.heightTwips;
            picture.sourceWidth = int(qint64(file.widthTwips) * 2540 / 1440);
            picture.sourceHeight = int(qint64(file.heightTwips) * 2540 / 1440);
        } else {
            // Otherwise the bytes are decoded as an image and its pixel size is converted to
            // twips.
            const QImage image = QImage::fromData(file.data);
            picture.sourceWidth = image.width();
            picture.sourceHeight = image.height();
            picture.widthTwips = pixelsToTwips(image.width());
            picture.heightTwips = pixelsToTwips(image.height());
        }
        return picture;
    } catch (const PictureError&) {
        return std::nullopt;
    }
}

// Programs and scripts are never handed to the desktop, which might run them.
bool looksLikeProgram(const QFileInfo& file)
{
    static const QStringList suffixes = {
        QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"),     QStringLiteral("exe"),
        QStringLiteral("com"),     QStringLiteral("bat"), QStringLiteral("cmd"),      QStringLiteral("scr"),
        QStringLiteral("pif"),     QStringLiteral("msi"), QStringLiteral("vbs"),      QStringLiteral("js"),
        QStringLiteral("jar"),     QStringLiteral("py"),  QStringLiteral("pl"),       QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("ps1"), QStringLiteral("appimage"), QStringLiteral("lnk")};
    // A file counts as a program when it is marked executable or its lower-cased suffix is in the
    // list, so "Setup.EXE" matches.
    return file.isExecutable() || suffixes.contains(file.suffix().toLower());
}

// A name for the temporary copy: the label's file name without any folder in it.
QString safeFileName(const QString& label)
{
    // Only the part after the last slash of either kind is kept, trimmed: "C:\docs\a.txt" and
    // "../a.txt" both give "a.txt", and an empty name, "." or ".." becomes "object".
    QString name = label.section(u'/', -1).section(u'\\', -1).trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("object");
    return name;
}

} // namespace

ObjectCommands::ObjectCommands(CommandHost& host) : m_host(host) {}

ObjectCommands::~ObjectCommands() = default;

void ObjectCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {InsertObject, "&Object...", QKeySequence(Qt::Key_F4), "|Insert an Embedded Object.",
         [this] { insertObject(); }},
        {ObjectProperties, "&Object Properties...", {}, "|Properties of the Selected Object.",
         [this] { showObjectProperties(); }},
        {PasteSpecial, "Paste &Special...", {}, "|Paste the Clipboard in a Chosen Format.", [this] { pasteSpecial(); }},
    });
}

void ObjectCommands::insertObject()
{
    InsertObjectDialog dialog(&m_host.asWidget());
    // A rejected dialog or an empty file name inserts nothing; otherwise the link and
    // display-as-icon choices come from the dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.fileName().isEmpty())
        return;
    insertFileObject(dialog.fileName(), dialog.link(), dialog.displayAsIcon());
}

bool ObjectCommands::insertFileObject(const QString& path, bool link, bool displayAsIcon)
{
    const QFileInfo info(path);
    // The whole file is read even for a link, because the shown picture is made from its bytes;
    // only an embedded object keeps them in the file record.
    const QByteArray contents = readWholeFile(path);
    EmbeddedFile file;
    file.linked = link;
    file.label = info.fileName();
    file.sourcePath = info.absoluteFilePath();
    if (!link)
        file.contents = contents;
    std::optional<ObjectResultPicture> result;
    // Display as icon skips the file's own picture; a file that is not a showable picture gets the
    // icon as well, and showsIcon records which of the two happened.
    if (!displayAsIcon)
        result = filePicture(path, contents);
    const bool showsIcon = !result;
    if (!result)
        result = iconPicture(path, file.label);
    RichTextEdit& editor = m_host.editor();
    QTextDocument* document = editor.document();
    const QTextImageFormat shown =
        makePictureFormat(document, result->type, result->data, result->widthTwips, result->heightTwips);
    // The object format combines the class name, the RTF object group made from the file and its
    // result picture, and the image format that shows it, all at the result's size in twips.
    QTextImageFormat format = makeObjectFormat(document, EmbeddedFile::className(), fileObjectGroup(file, *result),
                                               shown, result->widthTwips, result->heightTwips);
    format.setProperty(ObjectShowsIcon, showsIcon);
    // ObjectCreatedHere marks an object inserted by this command; openSelectedObject asks for
    // confirmation before opening any object without the mark.
    format.setProperty(ObjectCreatedHere, true);
    if (!editor.insertImage(format))
        return false;
    // After insertion the caret follows the object, so the one character before it is selected:
    // with the caret at 21 the selection becomes 20 to 21.
    const int end = editor.selectionStart();
    editor.setSelection(end - 1, end, true);
    return true;
}

std::optional<QTextImageFormat> ObjectCommands::selectedImage()
{
    RichTextEdit& editor = m_host.editor();
    if (editor.selectionKind() != skObject || editor.selectionLength() != 1)
        return std::nullopt;
    QTextCursor c(editor.document());
    // A cursor's charFormat is the format of the character before it, so the position one past the
    // selection start reads the selected character.
    c.setPosition(editor.selectionStart() + 1);
    const QTextCharFormat format = c.charFormat();
    if (!format.isImageFormat())
        return std::nullopt;
    return format.toImageFormat();
}

bool ObjectCommands::openSelectedObject()
{
    const std::optional<QTextImageFormat> format = selectedImage();
    // Plain pictures and missing selections are not opened; false tells the caller nothing was
    // opened.
    if (!format || !isObject(*format))
        return false;
    Prompts& prompts = *services().prompts;
    const std::optional<EmbeddedFile> file = fileOfObject(format->property(ObjectProp::ObjectRtf).toByteArray());
    if (!file) {
        prompts.message(MessageKind::Warning, QStringLiteral("This object has no file that can be opened."));
        return false;
    }
    // A linked object is judged by its source path, an embedded one by the name its copy will get.
    const QString name = file->linked ? file->sourcePath : safeFileName(file->label);
    if (looksLikeProgram(QFileInfo(name))) {
        prompts.message(MessageKind::Warning,
                        QStringLiteral("The object \"%1\" was not opened: it is a program or script, "
                                       "and objects do not start programs.")
                            .arg(file->label));
        return false;
    }
    // An object without the created-here mark needs a Yes to be opened; any other answer stops.
    if (!format->boolProperty(ObjectCreatedHere)
        && prompts.message(MessageKind::Confirmation,
                           QStringLiteral("The object \"%1\" came with the document. Do you want to open "
                                          "content from the document?")
                               .arg(file->label),
                           MessageButtons::YesNo)
               != MessageResult::Yes)
        return false;
    QString path = file->sourcePath;
    if (!file->linked) {
        // Each opening gets its own copy: the program showing an earlier one may hold it.
        if (!m_openedCopies)
            m_openedCopies = std::make_unique<QTemporaryDir>();
        // Each opening gets a fresh "open-XXXXXX" subfolder inside the one temporary folder this
        // ObjectCommands keeps; the subfolder is not removed on its own, so the copy outlives this
        // call and goes when the parent folder is removed.
        QTemporaryDir folder(m_openedCopies->filePath(QStringLiteral("open-XXXXXX")));
        folder.setAutoRemove(false);
        path = folder.filePath(safeFileName(file->label));
        QFile copy(path);
        // An invalid folder, a failed open or a short write all end with the same error and a
        // false result.
        if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(file->contents) != file->contents.size()) {
            prompts.message(MessageKind::Error, QStringLiteral("The object could not be copied for opening."));
            return false;
        }
        copy.close();
        // The copy is limited to owner read and write, so it carries no execute permission.
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A linked object opens its source file in place, an embedded one its copy; a failure from the
    // shell is reported by label.
    if (!services().shell->openFile(path)) {
        prompts.message(MessageKind::Warning, QStringLiteral("The object \"%1\" could not be opened.").arg(file->label));
        return false;
    }
    return true;
}

void ObjectCommands::showObjectProperties()
{
    const std::optional<QTextImageFormat> format = selectedImage();
    if (!format)
        return;
    ObjectDescription description;
    std::optional<EmbeddedFile> file;
    if (isObject(*format)) {
        file = fileOfObject(format->property(ObjectProp::ObjectRtf).toByteArray());
        description.typeName = format->stringProperty(ObjectProp::ObjectClass);
        if (file) {
            // A linked file's size is read from disk now; an embedded one uses the stored
            // contents' size.
            description.size = file->linked ? QFileInfo(file->sourcePath).size() : file->contents.size();
            description.source = file->sourcePath;
            description.linked = file->linked;
            // Without a stored ShowsIcon property the flag is derived: the object counts as an
            // icon when its file yields no showable picture.
            description.displayAsIcon = format->hasProperty(ObjectShowsIcon)
                                            ? format->boolProperty(ObjectShowsIcon)
                                            : !filePicture(file->label, file->contents);
            // Only file objects let the dialog change how they are shown.
            description.iconChangeable = true;
        } else {
            // An object whose RTF holds no file reports the size of that RTF data instead.
            description.size = format->property(ObjectProp::ObjectRtf).toByteArray().size();
        }
    } else {
        // A plain picture is described by its type name in capitals and the size of its picture
        // data.
        description.typeName = QStringLiteral("Picture (%1)")
                                   .arg(QString::fromLatin1(pictureTypeName(readPicture(*format).type)).toUpper());
        description.size = format->property(ObjectProp::PictureData).toByteArray().size();
    }
    if (description.typeName.isEmpty())
        description.typeName = QStringLiteral("Object");
    ObjectPropertiesDialog dialog(description, &m_host.asWidget());
    // Nothing is rebuilt unless the dialog was accepted for a file object and the display choice
    // changed.
    if (dialog.exec() != QDialog::Accepted || !file || dialog.displayAsIcon() == description.displayAsIcon)
        return;
    // Showing it another way makes a new result picture; the file itself stays.
    std::optional<ObjectResultPicture> result;
    if (!dialog.displayAsIcon()) {
        QByteArray contents = file->contents;
        // A linked file is read again from its source when it still exists, so the shown picture
        // follows the current file; otherwise the stored contents are used.
        if (file->linked && QFileInfo(file->sourcePath).isFile())
            contents = readWholeFile(file->sourcePath);
        result = filePicture(file->label, contents);
    }
    // Even when a picture was asked for, a file that is not a showable picture ends as an icon.
    if (!result)
        result = iconPicture(file->sourcePath, file->label);
    QTextDocument* document = m_host.editor().document();
    const QTextImageFormat shown =
        makePictureFormat(document, result->type, result->data, result->widthTwips, result->heightTwips);
    QTextImageFormat changed = makeObjectFormat(document, EmbeddedFile::className(), fileObjectGroup(*file, *result),
                                                shown, result->widthTwips, result->heightTwips);
    changed.setProperty(ObjectShowsIcon, dialog.displayAsIcon());
    // The created-here mark is carried over, so rebuilding does not change whether opening asks
    // first.
    changed.setProperty(ObjectCreatedHere, format->boolProperty(ObjectCreatedHere));
    replaceSelectedImage(changed);
}

void ObjectCommands::pasteSpecial()
{
    // The dialog lists the forms the clipboard's current data offers; the editor gets the focus
    // back whether or not anything is pasted.
    PasteSpecialDialog dialog(pasteEntries(QGuiApplication::clipboard()->mimeData()), &m_host.asWidget());
    if (dialog.exec() == QDialog::Accepted)
        pasteAs(dialog.chosenForm(), dialog.displayAsIcon());
    m_host.focusEditor();
}

bool ObjectCommands::pasteAs(PasteForm form, bool displayAsIcon)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    RichTextEdit& editor = m_host.editor();
    switch (form) {
    case PasteForm::EmbeddedObject:
    case PasteForm::LinkSource: {
        const QString file = clipboardFile(data);
        // Both object forms need a file on the clipboard; LinkSource inserts a link and
        // EmbeddedObject a copy of the contents.
        return !file.isEmpty() && insertFileObject(file, form == PasteForm::LinkSource, displayAsIcon);
    }
    case PasteForm::RichText:
    case PasteForm::RichTextWithoutObjects: {
        QByteArray rtf;
        // The first of the three RTF types the data holds is used.
        for (const char* mime : {"text/rtf", "text/richtext", "application/rtf"}) {
            if (data->hasFormat(QString::fromLatin1(mime))) {
                rtf = data->data(QString::fromLatin1(mime));
                break;
            }
        }
        // For the form without objects the RTF is read into a scratch document and written back
        // with noObjects set, so the written RTF leaves objects out.
        if (form == PasteForm::RichTextWithoutObjects) {
            QTextDocument scratch;
            QTextCursor cursor(&scratch);
            if (!readRtf(rtf, cursor))
                return false;
            RtfWriteOptions options;
            options.noObjects = true;
            rtf = writeRtf(scratch, options);
        }
        return pasteRichText(rtf);
    }
    case PasteForm::UnformattedText:
        if (!data->hasText())
            return false;
        editor.setSelectedText(data->text());
        // As with a stamp, the caret ends after the pasted text.
        editor.setSelectionStart(editor.selectionStart() + editor.selectionLength());
        return true;
    case PasteForm::Picture: {
        // The clipboard's image is re-encoded as PNG; a null image or a failed encoding pastes
        // nothing.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return false;
        return editor.insertImage(makePictureFormat(editor.document(), PictureType::Png, png, 0, 0));
    }
    }
    return false;
}

bool ObjectCommands::pasteRichText(const QByteArray& rtf)
{
    RichTextEdit& editor = m_host.editor();
    // Read-only and plain-text editors refuse, as does any range allowEdit rejects for a paste.
    if (editor.isReadOnly() || editor.plainTextMode()
        || !editor.allowEdit(editor.selectionStart(), editor.selectionStart() + editor.selectionLength(), pmPaste))
        return false;
    // The editor's own selection stream: the rich text replaces the selection.
    const StreamModes modes = editor.streamMode();
    const StreamFormat format = editor.streamFormat();
    // Mode and format are switched to selection and rich text only for this load, then restored,
    // so later saves and loads see the editor's own settings again.
    editor.setStreamMode(smSelection);
    editor.setStreamFormat(sfRichText);
    QByteArray bytes = rtf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    editor.lines().loadFromStream(buffer);
    editor.setStreamMode(modes);
    editor.setStreamFormat(format);
    return true;
}

void ObjectCommands::replaceSelectedImage(const QTextImageFormat& format)
{
    RichTextEdit& editor = m_host.editor();
    // insertImage replaces the selected object, and the one new character at the old start is
    // selected again.
    const int start = editor.selectionStart();
    if (editor.insertImage(format))
        editor.setSelection(start, start + 1, true);
}

void ObjectCommands::updateVerbMenu(QMenu& menu, const QPoint& globalPos)
{
    // Entries added on the previous opening are taken out of the menu first and deleted later
    // rather than at once.
    for (QAction* entry : std::as_const(m_verbEntries)) {
        menu.removeAction(entry);
        // A submenu's entry belongs to the submenu.
        if (entry->menu())
            entry->menu()->deleteLater();
        else
            entry->deleteLater();
    }
    m_verbEntries.clear();
    RichTextEdit& editor = m_host.editor();
    if (editor.selectionLength() == 0) {
        // A right click does not move the caret; on an object it means that object.
        const QTextCursor at = editor.cursorForPosition(editor.viewport()->mapFromGlobal(globalPos));
        // The position under the click and the one before it are both tried, since the cursor for
        // a point can fall just after an object; the first image found is selected.
        for (const int position : {at.position(), at.position() - 1}) {
            QTextCursor c(editor.document());
            // Positions outside the text are skipped; position + 1 is used because a cursor's
            // format is that of the character before it.
            if (position < 0 || position >= editor.textLength())
                continue;
            c.setPosition(position + 1);
            if (c.charFormat().isImageFormat()) {
                editor.setSelection(position, position + 1, false);
                break;
            }
        }
    }
    const std::optional<QTextImageFormat> format = selectedImage();
    if (!format || !isObject(*format))
        return;
    // The class name titles the new entries, or "Object" when it is empty, giving "<class>
    // Properties" and a submenu of the same name.
    const QString typeName = format->stringProperty(ObjectProp::ObjectClass).isEmpty()
                                 ? QStringLiteral("Object")
                                 : format->stringProperty(ObjectProp::ObjectClass);
    m_verbEntries << menu.addSeparator();
    QAction* properties = menu.addAction(QStringLiteral("%1 Properties").arg(typeName));
    // The host widget is the connection's context object, so the connection ends when that widget
    // is destroyed.
    QObject::connect(properties, &QAction::triggered, &m_host.asWidget(), [this] { showObjectProperties(); });
    m_verbEntries << properties;
    auto* verbs = new QMenu(typeName, &menu);
    QAction* open = verbs->addAction(openVerb);
    QObject::connect(open, &QAction::triggered, &m_host.asWidget(), [this] { openSelectedObject(); });
    verbs->setDefaultAction(open);
    // Every entry added is recorded in m_verbEntries so the next call can take it out again.
    m_verbEntries << menu.addMenu(verbs);
}

} // namespace scrivolt
