// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Insert menu's two commands that insert what a tool window offers: characters from
// the character map and faces from the emoticon picker. Both insert directly at the
// caret; the clipboard stays as the user left it.

#include "dialogs/CharacterMapDialog.h"
#include "dialogs/EmoticonPicker.h"
#include "document/EditorTypes.h"

#include <QPointer>
#include <QString>

namespace scrivolt {

class CommandHost;
class CommandRegistry;

class CharacterMapCommands {
public:
    explicit CharacterMapCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);
    // The two windows live as long as the main window and keep their state between uses.
    void createWindows();

    CharacterMapDialog* characterMap() const { return m_characterMap; }
    EmoticonPicker* emoticonPicker() const { return m_emoticonPicker; }

    // Shows the character map in the font of the selection and inserts what it hands over.
    void insertFromCharacterMap();
    // Shows the emoticon picker and inserts the face picked, if any.
    void insertEmoticon();

    // Replaces the selection with the text in the font's face and style, at the size and
    // colour of the text there, and leaves the caret after it; false when nothing was
    // inserted.
    bool insertCharacters(const QString& text, const FontValue& font);
    // Inserts the face as a picture at the caret; false when refused.
    bool insertFace(int tag);

private:
    CommandHost& m_host;
    QPointer<CharacterMapDialog> m_characterMap;
    QPointer<EmoticonPicker> m_emoticonPicker;
};

} // namespace scrivolt
