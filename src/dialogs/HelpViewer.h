// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The program's help window. The help files keep their names ("WordEng.hlp",
// "WordAfr.hlp") and their numbered contexts; their pages are HTML bundled with the
// program under :/help/<language>/.

#include <QDialog>
#include <QUrl>

class QListWidget;
class QTextBrowser;

namespace scrivolt {

class HelpViewer : public QDialog {
    Q_OBJECT

public:
    static constexpr int contentsContext = 100;

    explicit HelpViewer(QWidget* parent = nullptr);

    // The page of a help file's context; an invalid URL for a file or context we do not
    // have.
    static QUrl pageUrl(const QString& helpFile, int context);

    // Shows the page of the help file's context and brings the window up; false (nothing
    // shown) when there is no such page.
    bool showHelp(const QString& helpFile, int context);

    QTextBrowser& browser() const { return *m_browser; }
    QListWidget& contents() const { return *m_contents; }

private:
    void fillContents(const QString& language);

    QListWidget* m_contents = nullptr;
    QTextBrowser* m_browser = nullptr;
    QString m_language;
    QUrl m_contentsPage;
};

} // namespace scrivolt
