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
    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const; // empty in the find dialog
    void setReplaceText(const QString& text);
    bool matchCase() const;
    void setMatchCase(bool on);
    bool wholeWord() const;
    void setWholeWord(bool on);
    bool down() const; // the direction: down (toward the end) or up
    void setDown(bool down);
    void setDirectionVisible(bool visible);

    QLineEdit* findEdit = nullptr;
    QLineEdit* replaceEdit = nullptr; // replace dialog only
    QCheckBox* wholeWordBox = nullptr;
    QCheckBox* matchCaseBox = nullptr;
    QGroupBox* directionBox = nullptr;
    QRadioButton* upButton = nullptr;
    QRadioButton* downButton = nullptr;
    QPushButton* findNextButton = nullptr;
    QPushButton* replaceButton = nullptr;    // replace dialog only
    QPushButton* replaceAllButton = nullptr; // replace dialog only
    QPushButton* cancelButton = nullptr;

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
