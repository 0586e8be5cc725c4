// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Insert menu's commands that put text or a picture at the caret: date and time
// stamps, letter phrases, special characters and pictures from files.

#include "platform/Prompts.h"

#include <QList>
#include <QString>

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class InsertCommands {
public:
    explicit InsertCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);

    // Replaces the selection with the text and leaves the caret after it.
    void insertStamp(const QString& text);
    void insertCharacter(char32_t character);
    // Asks for a picture file and inserts it at the caret.
    void insertPicture();

    // The picture dialog's types: bitmaps, metafiles, JPEG and GIF pictures, then PNG.
    static QList<FileFilter> pictureFilters();

private:
    CommandHost& m_host;
};

} // namespace scrivolt
