// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/CharacterMapCommands.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "dialogs/CharacterMapDialog.h"
#include "dialogs/EmoticonPicker.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>

namespace scrivolt {
namespace {

// Faces go into the document at twice their screen size, so that they stay sharp when
// zoomed, printed or shown on a scaled screen; the goal size keeps them at their size.
constexpr int faceResolution = 2;

} // namespace

void CharacterMapCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {InsertFromCharacterMap, "From Character Map...", {}, "|Insert Characters from the Character Map.",
         [this] { insertFromCharacterMap(); }},
        {InsertEmoticon, "Emotional Icons...", {}, "|Insert an Emotional Icon.", [this] { insertEmoticon(); }},
    });
}

void CharacterMapCommands::createWindows()
{
    m_characterMap = new CharacterMapDialog(&m_host.asWidget());
    m_emoticonPicker = new EmoticonPicker(&m_host.asWidget());
}

void CharacterMapCommands::insertFromCharacterMap()
{
    if (!m_characterMap)
        return;
    RichTextEdit& editor = m_host.editor();
    m_characterMap->setFontName(editor.selectionAttributes().name());
    if (m_characterMap->exec() != QDialog::Accepted)
        return;
    insertCharacters(m_characterMap->chosenText(), m_characterMap->gridFont());
    m_host.focusEditor();
}

bool CharacterMapCommands::insertCharacters(const QString& text, const FontValue& font)
{
    if (text.isEmpty())
        return false;
    RichTextEdit& editor = m_host.editor();
    TextAttributes& selection = editor.selectionAttributes();
    FontValue inserted = font;
    inserted.size = selection.size();
    inserted.color = selection.color();
    // The text replaces only the selection (nothing when there is none), then takes the
    // font while it is still selected: the character after the caret stays as it was.
    // A refused replacement (protected text) leaves the selection as it was, which must
    // then keep its font too.
    bool replaced = false;
    const QMetaObject::Connection watch = QObject::connect(editor.document(), &QTextDocument::contentsChanged,
                                                           [&replaced] { replaced = true; });
    editor.setSelectedText(text);
    QObject::disconnect(watch);
    const int start = editor.selectionStart();
    const int length = editor.selectionLength();
    if (!replaced || length == 0)
        return false;
    selection.assign(inserted);
    editor.setSelection(start + length, start + length, true);
    return true;
}

void CharacterMapCommands::insertEmoticon()
{
    if (!m_emoticonPicker)
        return;
    m_emoticonPicker->exec();
    if (m_emoticonPicker->chosen())
        insertFace(m_emoticonPicker->chosenFace());
    m_emoticonPicker->setChosen(false);
    m_host.focusEditor();
}

bool CharacterMapCommands::insertFace(int tag)
{
    const EmoticonPicker::Face* face = EmoticonPicker::face(tag);
    if (!face)
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!EmoticonPicker::renderFace(tag, faceResolution).save(&buffer, "PNG"))
        return false;
    RichTextEdit& editor = m_host.editor();
    return editor.insertImage(makePictureFormat(editor.document(), PictureType::Png, png,
                                                pixelsToTwips(face->size.width()),
                                                pixelsToTwips(face->size.height())));
}

} // namespace scrivolt
