// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The main window: the editor, the bars around it and the document's session, the state
// several command areas share. The commands themselves live in commands/, one class an
// area, and reach the window only through CommandHost.

#include "app/CommandHost.h"
#include "app/DocumentSession.h"
#include "app/StartupRecovery.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QMenu;

namespace scrivolt {

class Autosave;
class CharacterCommands;
class CharacterMapCommands;
class ClockDisplay;
class HelpCommands;
class SpellingCommands;
enum class CommandId;
class CommandRegistry;
class EditCommands;
class ExportCommands;
class FileCommands;
class FindCommands;
class InsertCommands;
class ObjectCommands;
class ParagraphCommands;
class PreviewCommands;
class ProtectCommands;
class DocumentHistoryDialog;
class FontSizeEdit;
class NumberingDialog;
class WordCountDialog;
class RichTextEdit;
class Ruler;
class DocumentStatusBar;
class ToolsCommands;
class WordCounter;

class MainWindow : public QMainWindow, public CommandHost {
public:
    // `arguments` is the program's command line (arguments[0] the program); the first
    // argument after it is opened on first show when it names an existing file.
    explicit MainWindow(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- Shared state ---------------------------------------------------------------
    RichTextEdit& editor() const override { return m_editor; }
    QWidget& asWidget() override { return *this; }
    DocumentSession& session() { return m_session; }

    // ---- Operations other areas call ---------------------------------------------------
    // False when the user chose Cancel: the calling command stops.
    bool querySaveChanges();
    void openDocument(const QString& fileName);
    void setDocumentName(const QString& fileName);
    void showModifiedState(bool modified) override;
    void focusEditor() override;
    void showSelectionState() override;
    void updateStatusBar() override;
    void documentChanged() override;
    void updatePasteCommands();
    void loadSettings() override;
    void saveSettings();
    void saveLastOpenFile() override;

    CommandRegistry& commands() override { return *m_commands; }
    // The windows that live beside this one, created hidden with it.
    NumberingDialog* numberingDialog() const override { return m_numberingDialog; }
    WordCountDialog* wordCountDialog() const override { return m_wordCountDialog; }
    DocumentHistoryDialog* fileList() const override { return m_fileList; }
    PreviewCommands& previewCommands() const { return *m_previewCommands; }
    QComboBox& fontName() const override { return *m_fontName; }
    FontSizeEdit& fontSize() const override { return *m_fontSize; }
    QMenu& colorMenu() const override { return *m_colorMenu; }
    QMenu& backgroundMenu() const override { return *m_backgroundMenu; }
    DocumentStatusBar& documentStatusBar() const { return *m_statusBar; }
    Ruler& ruler() const override { return *m_ruler; }
    QMenu& popupMenu() const { return *m_popupMenu; }
    ClockDisplay& clock() const override { return *m_clock; }
    QString helpFile() const override { return m_helpFile; }
    void setHelpFile(const QString& helpFile) override { m_helpFile = helpFile; }

    // ---- Event handlers -------------------------------------------------------------------
    void initialiseDocument();
    void firstShown();
    void windowActivated();
    void windowResized();
    void windowPainted();
    bool mayClose();
    void fadeOutAndQuit();
    void saveSettingsOnExit();
    // An empty long hint brings the status bar's panels back; otherwise it shows the hint.
    void showHint(const QString& longHint);
    void editorMousePressed(Qt::MouseButton button, const QPoint& globalPos);
    void confirmProtectedChange(int startPos, int endPos, bool& allowChange);
    // A left click on a link opens it with the desktop's handler.
    void followLink(const QString& urlText, Qt::MouseButton button);
    // Files dropped on the window: the first is opened after the save question.
    void openDroppedFiles(const QStringList& fileNames);

    // The fade-out when the window closes; tests shorten it.
    void setFadeOutDuration(int milliseconds) { m_fadeOutMs = milliseconds; }
    Autosave& autosave() const { return *m_autosave; }
    // How the first show asks about documents an earlier run left behind; tests script it.
    void setRecoveryQuestion(RecoveryQuestion question) { m_recoveryQuestion = std::move(question); }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBars();
    void readHelpLanguage();
    void createCompanionWindows();
    // Enables a command that has a handler; one without stays disabled.
    void enableCommand(CommandId id, bool enabled);

    RichTextEdit& m_editor;
    QStringList m_arguments;
    // Before the command areas, which hold it.
    DocumentSession m_session;
    std::unique_ptr<CommandRegistry> m_commands;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<ProtectCommands> m_protectCommands;
    std::unique_ptr<ParagraphCommands> m_paragraphCommands;
    std::unique_ptr<CharacterCommands> m_characterCommands;
    std::unique_ptr<FindCommands> m_findCommands;
    std::unique_ptr<ToolsCommands> m_toolsCommands;
    std::unique_ptr<SpellingCommands> m_spellingCommands;
    std::unique_ptr<HelpCommands> m_helpCommands;
    std::unique_ptr<InsertCommands> m_insertCommands;
    std::unique_ptr<CharacterMapCommands> m_characterMapCommands;
    std::unique_ptr<ObjectCommands> m_objectCommands;
    std::unique_ptr<ExportCommands> m_exportCommands;
    std::unique_ptr<PreviewCommands> m_previewCommands;
    std::unique_ptr<WordCounter> m_wordCounter;
    std::unique_ptr<Autosave> m_autosave;
    RecoveryQuestion m_recoveryQuestion;
    NumberingDialog* m_numberingDialog = nullptr;
    WordCountDialog* m_wordCountDialog = nullptr;
    DocumentHistoryDialog* m_fileList = nullptr;
    QComboBox* m_fontName = nullptr;
    FontSizeEdit* m_fontSize = nullptr;
    Ruler* m_ruler = nullptr;
    ClockDisplay* m_clock = nullptr;
    DocumentStatusBar* m_statusBar = nullptr;
    QMenu* m_popupMenu = nullptr;
    QMenu* m_colorMenu = nullptr;
    QMenu* m_backgroundMenu = nullptr;
    QString m_helpFile = QStringLiteral("WordEng.hlp");
    bool m_shownOnce = false;
    bool m_closing = false;
    int m_fadeOutMs = 600;
};

} // namespace scrivolt
