// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's modeless find and replace dialogs. They only hold the search settings and
// report their buttons; the editor searches and replaces.

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace scrivolt {

class FindDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Find, Replace };

    FindDialog(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const; // empty in the find dialog
    void SetReplaceText(const QString& text);
    bool MatchCase() const;
    void SetMatchCase(bool on);
    bool WholeWord() const;
    void SetWholeWord(bool on);
    bool Down() const; // the direction: down (toward the end) or up
    void SetDown(bool down);
    void SetDirectionVisible(bool visible);

    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr; // replace dialog only
    QCheckBox* WholeWordBox = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QGroupBox* DirectionBox = nullptr;
    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;    // replace dialog only
    QPushButton* ReplaceAllButton = nullptr; // replace dialog only
    QPushButton* CancelButton = nullptr;

    void done(int result) override;

signals:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();
    void closed(); // after the dialog has been hidden, however it was closed

private:
    void updateButtons();

    Kind m_kind;
};

// Where a dialog of frame `dialog` goes so that it does not hide a found selection
// whose start is at `selectionTopLeft` and whose end, moved down by 20 pixels, is at
// `selectionBottomRight` (screen coordinates); nullopt to leave it where it is.
std::optional<QPoint> positionOutOfTheWay(const QRect& dialog, QPoint selectionTopLeft,
                                          QPoint selectionBottomRight, int screenHeight);

} // namespace scrivolt
