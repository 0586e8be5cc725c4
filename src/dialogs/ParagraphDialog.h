// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The paragraph format dialog: indents, alignment and spacing of the paragraphs the
// editor's selection touches, in whole points. A dialog lives for one use:
//   ParagraphDialog(editor, window).editParagraphFormat();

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
    bool editParagraphFormat();

    // The Alignment group's item index: 0 Left, 1 Right, 2 Center, -1 when none is chosen.
    int alignmentIndex() const;
    void setAlignmentIndex(int index);

    QGroupBox* indentBox = nullptr;
    QLabel* leftLabel = nullptr;
    ParagraphSpinEdit* leftIndent = nullptr;
    QLabel* rightLabel = nullptr;
    ParagraphSpinEdit* rightIndent = nullptr;
    QLabel* firstLabel = nullptr;
    ParagraphSpinEdit* firstIndent = nullptr;

    QGroupBox* alignment = nullptr;
    QRadioButton* alignLeft = nullptr;
    QRadioButton* alignRight = nullptr;
    QRadioButton* alignCenter = nullptr;

    QGroupBox* spacingBox = nullptr;
    QLabel* beforeLabel = nullptr;
    ParagraphSpinEdit* spaceBefore = nullptr;
    QLabel* afterLabel = nullptr;
    ParagraphSpinEdit* spaceAfter = nullptr;
    QLabel* lineSpacingLabel = nullptr;
    ParagraphSpinEdit* lineSpacing = nullptr;

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void enableVersionedControls();
    void loadFrom(const ParagraphAttributes& attributes);
    void storeTo(ParagraphAttributes& attributes) const;

    RichTextEdit& m_editor;
    QButtonGroup* m_alignmentItems = nullptr;
};

} // namespace scrivolt
