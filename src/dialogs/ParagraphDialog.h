// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The paragraph format dialog: indents, alignment and spacing of the paragraphs the
// editor's selection touches, in whole points. A dialog lives for one use:
//   ParagraphDialog(editor, window).EditParagraphFormat();

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace scrivolt {

class ParagraphSpinEdit;
class ParagraphAttributes;
class RichTextEdit;

class ParagraphDialog : public QDialog {
public:
    ParagraphDialog(RichTextEdit& editor, QWidget* parent);

    // Loads the fields from the editor's ParagraphAttributes, runs the dialog modally and,
    // when the user chose "&Apply", writes all seven values back. True after "&Apply".
    bool EditParagraphFormat();

    // The Alignment group's item index: 0 Left, 1 Right, 2 Center, -1 when none is chosen.
    int AlignmentIndex() const;
    void SetAlignmentIndex(int index);

    QGroupBox* IndentBox = nullptr;
    QLabel* LeftLabel = nullptr;
    ParagraphSpinEdit* LeftIndent = nullptr;
    QLabel* RightLabel = nullptr;
    ParagraphSpinEdit* RightIndent = nullptr;
    QLabel* FirstLabel = nullptr;
    ParagraphSpinEdit* FirstIndent = nullptr;

    QGroupBox* Alignment = nullptr;
    QRadioButton* AlignLeft = nullptr;
    QRadioButton* AlignRight = nullptr;
    QRadioButton* AlignCenter = nullptr;

    QGroupBox* SpacingBox = nullptr;
    QLabel* BeforeLabel = nullptr;
    ParagraphSpinEdit* SpaceBefore = nullptr;
    QLabel* AfterLabel = nullptr;
    ParagraphSpinEdit* SpaceAfter = nullptr;
    QLabel* LineSpacingLabel = nullptr;
    ParagraphSpinEdit* LineSpacing = nullptr;

    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void enableVersionedControls();
    void LoadFrom(const ParagraphAttributes& attributes);
    void StoreTo(ParagraphAttributes& attributes) const;

    RichTextEdit& m_editor;
    QButtonGroup* m_alignmentItems = nullptr;
};

} // namespace scrivolt
