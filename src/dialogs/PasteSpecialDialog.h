// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Lists the forms in which the clipboard can be pasted, in a fixed order: a file as an
// embedded object or as a link, rich text with and without its objects, plain text and a
// picture; only the forms the clipboard offers appear.

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QMimeData;

namespace scrivolt {

enum class PasteForm { EmbeddedObject, LinkSource, RichText, RichTextWithoutObjects, UnformattedText, Picture };

struct PasteEntry {
    PasteForm form;
    QString shownAs;    // the list's caption
    QString resultText; // named in the explanation under the list
};

QList<PasteEntry> pasteEntries(const QMimeData* data);
// The local file the clipboard names (a file copied in a file manager), or empty.
QString clipboardFile(const QMimeData* data);

class PasteSpecialDialog : public QDialog {
public:
    explicit PasteSpecialDialog(QList<PasteEntry> entries, QWidget* parent = nullptr);

    PasteForm chosenForm() const;
    bool displayAsIcon() const;

    QListWidget* formList = nullptr;
    QCheckBox* iconBox = nullptr;
    QLabel* resultLabel = nullptr;

private:
    void showChoice();

    QList<PasteEntry> m_entries;
};

} // namespace scrivolt
