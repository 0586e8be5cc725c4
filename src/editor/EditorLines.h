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
    int Count() const;
    // The text of line `index` without its line end, at most kMaxLineLength characters.
    QString Get(int index) const;
    QString operator[](int index) const { return Get(index); }

    // Nested; the outermost EndUpdate repaints the editor and raises changed().
    void BeginUpdate();
    void EndUpdate();

    // Throw StreamError with the user's message on failure.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);
    void LoadFromStream(QIODevice& device);
    void SaveToStream(QIODevice& device);
    void Clear();

private:
    RichTextEdit& m_editor;
};

} // namespace scrivolt
