// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Embedded objects: files embedded in or linked from the document, shown as their icon
// with the file's name or as their picture, opened with the desktop's program (never run
// by us), and their properties. Pictures share the properties command.

#include "dialogs/PasteSpecialDialog.h"

#include <QList>
#include <QPoint>
#include <QTextImageFormat>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTemporaryDir;

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class ObjectCommands {
public:
    explicit ObjectCommands(CommandHost& host);
    ~ObjectCommands();

    void registerCommands(CommandRegistry& registry);

    // Asks for a file in the insert-object dialog and inserts it.
    void insertObject();
    // Inserts the file as an object over the selection and leaves it selected; throws
    // std::runtime_error when the file cannot be read.
    bool insertFileObject(const QString& path, bool link, bool displayAsIcon);
    // The "Open" verb: the file with the desktop's program (an embedded file on a
    // temporary copy), after asking when the object came with the document.
    bool openSelectedObject();
    void showObjectProperties();
    // Paste Special: the clipboard in the form the user picks from what it offers.
    void pasteSpecial();
    bool pasteAs(PasteForm form, bool displayAsIcon);

    // Adds the selected object's entries to the context menu, or removes the last ones.
    // A right click on an object with nothing selected selects it first.
    void updateVerbMenu(QMenu& menu, const QPoint& globalPos);

    // The picture or object when the selection is exactly one of them.
    std::optional<QTextImageFormat> selectedImage();

private:
    void replaceSelectedImage(const QTextImageFormat& format);
    bool pasteRichText(const QByteArray& rtf);

    CommandHost& m_host;
    std::unique_ptr<QTemporaryDir> m_openedCopies;
    QList<QAction*> m_verbEntries;
};

} // namespace scrivolt
