// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The document history: the paths the user opened or saved, newest first, kept in
// "FileList.dat" in the program folder and offered in a modal window from which a
// document is reopened or entries removed.

#include <QDialog>
#include <QStringList>

#include <functional>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QRect;

namespace scrivolt {

class DocumentHistoryDialog : public QDialog {
public:
    // Reads the list from "FileList.dat" (loadList).
    explicit DocumentHistoryDialog(QWidget* parent = nullptr);
    // Writes the list back (saveList).
    ~DocumentHistoryDialog() override;

    // The main window's operations this window uses, wired by the main window.
    // querySaveChanges answers false when the user cancelled the save question;
    // openDocument throws when the file cannot be read.
    std::function<bool()> querySaveChanges;
    std::function<void(const QString& path)> openDocument;
    std::function<void()> clearEditor;

    // The history, index 0 the newest. Duplicates are kept.
    QStringList items() const;
    void insertAtTop(const QString& path);

    // While set, opening a document adds nothing to the history.
    bool suppress() const { return m_suppress; }
    void setSuppress(bool suppress) { m_suppress = suppress; }

    // "FileList.dat" in the program folder.
    static QString listFilePath();

    void loadList();
    void selectOnShow();
    void saveList();
    // The buttons: "Remove From List", "Close", "Open" (also a double-click or Enter in
    // the list), "Clear List".
    void removeSelected();
    void closeHistory();
    void openSelected();
    void clearHistory();
    // Paints row `index` of the list into `rect`.
    void drawHistoryRow(QPainter& painter, int index, const QRect& rect, bool selected) const;
    void historyListKeyPressed(QKeyEvent* event);

    QListWidget* historyList = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* clearButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();

    bool m_suppress = false;
    bool m_firstShow = true;
};

} // namespace scrivolt
