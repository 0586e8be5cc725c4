// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's document seen as its laid-out lines, and its streaming to files and
// devices through the format rule and the conversion table.

#include <QString>

class QIODevice;

namespace scrivolt {

class RichTextEdit;

class EditorLines {
public:
    static constexpr int kMaxLineLength = 4096;

    explicit EditorLines(RichTextEdit& editor);

    // Laid-out lines (each wrapped line counts), less one when the last line is empty.
    int count() const;
    // The text of line `index` without its line end, at most kMaxLineLength characters.
    QString get(int index) const;
    QString operator[](int index) const { return get(index); }

    // Nested; the outermost endUpdate repaints the editor and raises changed().
    void beginUpdate();
    void endUpdate();

    // Throw StreamError with the user's message on failure.
    void loadFromFile(const QString& fileName);
    void saveToFile(const QString& fileName);
    void loadFromStream(QIODevice& device);
    void saveToStream(QIODevice& device);
    void clear();

private:
    RichTextEdit& m_editor;
};

} // namespace scrivolt
