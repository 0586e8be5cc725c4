// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The character map: the 256 character codes of a font in a grid, the chosen one
// magnified with the code to type with the Alt key, and a line to compose several.
// It hands its choice back through chosenText(), never through the clipboard, which
// stays the user's.

#include "document/EditorTypes.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace scrivolt {

class GradientBar;
class RoundedPanel;

class CharacterMapDialog : public QDialog {
public:
    explicit CharacterMapDialog(QWidget* parent = nullptr);

    static constexpr int columnCount = 20;
    static constexpr int rowCount = 13;

    // The code a cell shows: its index in the grid, wrapping after 255.
    static int cellCode(int column, int row) { return (columnCount * row + column) % 256; }
    // The character of a code of the Windows ANSI code page; code 0 is no character.
    static QString characterForCode(int code);
    // What follows "ALT + ": the code with a leading zero (065, 07, 0200).
    static QString altCode(int code);

    // Selects the font in the font list and, when it is not the grid's font already,
    // shows the grid in it. The name is kept as given, also where the system shows the
    // font through a substitute.
    void setFontName(const QString& name);
    // The grid's font: its face at 12 points, navy.
    FontValue gridFont() const { return m_font; }

    // The handlers of the window's controls.
    void changeFont(const QString& name);
    void chooseCell(int column, int row);
    void insertCharacter();
    void addCharacter();
    void insertLine();

    // The cell previewed at the next showing (x: column, y: row).
    QPoint rememberedCell() const { return m_remembered; }
    // The text "  Insert" or "Insert Line" handed over at the last OK close.
    QString chosenText() const { return m_chosenText; }
    // The character the preview shows and the code the read-out shows.
    QString previewedCharacter() const;

    GradientBar* titleBar = nullptr;
    RoundedPanel* mainPanel = nullptr;
    GradientBar* bottomBar = nullptr;
    QFontComboBox* fontBox = nullptr;
    QTableWidget* grid = nullptr;
    QWidget* preview = nullptr; // the magnified character
    QLabel* altLabel = nullptr;
    QLabel* codeLabel = nullptr;
    QPushButton* insertButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* insertLineButton = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* closeButton = nullptr;

public:
    // "  Close" (and Escape): keeps the grid's current cell for the next showing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void fillGrid();

    FontValue m_font;
    QPoint m_remembered{5, 3};
    QString m_chosenText;
};

} // namespace scrivolt
