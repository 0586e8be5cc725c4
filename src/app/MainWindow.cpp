// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/MainWindow.h"

#include "app/Autosave.h"

#include "app/CommandRegistry.h"
#include "app/commands/CharacterCommands.h"
#include "app/commands/CharacterMapCommands.h"
#include "app/commands/EditCommands.h"
#include "app/commands/ExportCommands.h"
#include "app/commands/FileCommands.h"
#include "app/commands/FindCommands.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/InsertCommands.h"
#include "app/commands/ObjectCommands.h"
#include "app/commands/ParagraphCommands.h"
#include "app/commands/PreviewCommands.h"
#include "app/commands/ProtectCommands.h"
#include "app/commands/SpellingCommands.h"
#include "app/commands/ToolsCommands.h"
#include "app/widgets/DocumentStatusBar.h"
#include "app/widgets/Ruler.h"
#include "dialogs/DocumentHistoryDialog.h"
#include "dialogs/NumberingDialog.h"
#include "dialogs/WordCountDialog.h"
#include "document/UndoCaptions.h"
#include "document/WordCount.h"
#include "editor/FindDialog.h"
#include "editor/LinkPolicy.h"
#include "editor/RichTextEdit.h"
#include "platform/BusyCursor.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

namespace scrivolt {

namespace {

// Space between the editor's edges and its text, in pixels.
constexpr int kGutterWidth = 6;

} // namespace

// Members are built in declaration order, not the order of this list. m_protectCommands
// dereferences m_fileCommands and m_wordCounter reads m_editor's document, so those members must
// be declared before them. The editor is held by reference and gets its parent below, which makes
// Qt responsible for deleting it.
MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_editor(*new RichTextEdit), m_arguments(arguments),
      m_commands(std::make_unique<CommandRegistry>(this)),
      m_editCommands(std::make_unique<EditCommands>(*this)),
      m_fileCommands(std::make_unique<FileCommands>(*this, m_session)),
      m_protectCommands(std::make_unique<ProtectCommands>(*this, m_session, *m_fileCommands)),
      m_paragraphCommands(std::make_unique<ParagraphCommands>(*this, m_session)),
      m_characterCommands(std::make_unique<CharacterCommands>(*this, m_session)),
      m_findCommands(std::make_unique<FindCommands>(*this)),
      m_toolsCommands(std::make_unique<ToolsCommands>(*this)),
      m_spellingCommands(std::make_unique<SpellingCommands>(*this)),
      m_helpCommands(std::make_unique<HelpCommands>(*this)),
      m_insertCommands(std::make_unique<InsertCommands>(*this)),
      m_characterMapCommands(std::make_unique<CharacterMapCommands>(*this)),
      m_objectCommands(std::make_unique<ObjectCommands>(*this)),
      m_exportCommands(std::make_unique<ExportCommands>(*this, m_session)),
      m_previewCommands(std::make_unique<PreviewCommands>(*this, m_session)),
      m_wordCounter(std::make_unique<WordCounter>(*m_editor.document())),
      m_autosave(std::make_unique<Autosave>(m_editor, m_session)),
      m_recoveryQuestion([this](const QList<RecoveryEntry>& entries) { return askWithRecoveryDialog(this, entries); })
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QLatin1String(applicationTitle));
    // A loaded document replaces the editor's: the counts follow it.
    connect(&m_editor, &RichTextEdit::documentReplaced, this,
            [this] { m_wordCounter = std::make_unique<WordCounter>(*m_editor.document()); });
    setAcceptDrops(true);
    resize(800, 600);

    // Each area declares its own ids. Because add throws on a second declaration, two areas
    // claiming one id stop construction. Registration has to come first, since initialiseDocument
    // below looks actions up and action() throws for an undeclared id.
    m_fileCommands->registerCommands(*m_commands);
    m_editCommands->registerCommands(*m_commands);
    m_protectCommands->registerCommands(*m_commands);
    m_paragraphCommands->registerCommands(*m_commands);
    m_characterCommands->registerCommands(*m_commands);
    m_findCommands->registerCommands(*m_commands);
    m_toolsCommands->registerCommands(*m_commands);
    m_spellingCommands->registerCommands(*m_commands);
    m_helpCommands->registerCommands(*m_commands);
    m_insertCommands->registerCommands(*m_commands);
    m_characterMapCommands->registerCommands(*m_commands);
    m_objectCommands->registerCommands(*m_commands);
    m_exportCommands->registerCommands(*m_commands);
    m_previewCommands->registerCommands(*m_commands);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ruler = new Ruler(client);
    m_paragraphCommands->connectRuler();
    column->addWidget(m_ruler);
    m_editor.setParent(client);
    // A stretch of 1 gives the editor all the height the ruler leaves.
    column->addWidget(&m_editor, 1);
    setCentralWidget(client);

    m_statusBar = new DocumentStatusBar(this);
    setStatusBar(m_statusBar);

    // The window's settings for its editor.
    m_editor.setObjectName(QStringLiteral("Editor"));
    m_editor.setFrameShape(QFrame::NoFrame);
    QFont editorFont(QStringLiteral("Arial"));
    editorFont.setPixelSize(15);
    m_editor.setFont(editorFont);
    m_editor.setHideSelection(false);
    m_editor.setHideScrollBars(false);
    m_editor.setScrollBars(ssBoth);
    m_editor.setSelectionBar(false);
    m_editor.setWantTabs(true);
    // The editor shows no menu of its own; the right click reaches editorMousePressed through the
    // event filter, which pops up m_popupMenu.
    m_editor.setContextMenuPolicy(Qt::PreventContextMenu);
    connect(&m_editor, &RichTextEdit::changed, this, &MainWindow::documentChanged);
    connect(&m_editor, &RichTextEdit::selectionMoved, this, &MainWindow::showSelectionState);
    connect(&m_editor, &RichTextEdit::linesSettled, this, &MainWindow::updateStatusBar);
    m_editor.setProtectChangeHandler(
        [this](int start, int end, bool& allow) { confirmProtectedChange(start, end, allow); });
    connect(&m_editor, &RichTextEdit::linkClicked, this, &MainWindow::followLink);
    connect(&m_editor, &RichTextEdit::textNotFound, this,
            [this](const QString& findText) { m_findCommands->reportTextNotFound(findText); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::updatePasteCommands);
    // Mouse presses and drags arrive at the viewport, not at the editor widget, so the filter is
    // installed there.
    m_editor.viewport()->installEventFilter(this);
    m_editor.viewport()->setAcceptDrops(true);

    // The bars exist before the format bar is connected. initialiseDocument then sets the actions'
    // states, and the companion windows are created last, against a ready editor.
    createBars();
    m_characterCommands->connectFormatBar();
    m_toolsCommands->connectClock();
    initialiseDocument();
    createCompanionWindows();
}

MainWindow::~MainWindow()
{
    // A normal end: the document was saved or its changes let go.
    m_autosave->finish();
    // Settings are written here, while every member is still alive; a failure is reported rather
    // than thrown out of the destructor.
    saveSettingsOnExit();
    // The editor outlives this object's members while Qt deletes the children; nothing it
    // reports then may reach them.
    m_editor.disconnect(this);
    m_editor.setProtectChangeHandler(nullptr);
    m_editor.viewport()->removeEventFilter(this);
}

// ---- Creation, showing, closing ----------------------------------------------------------

void MainWindow::initialiseDocument()
{
    m_session.defaultMarginPending = true;
    // A fresh document starts with no undo steps and the default name.
    m_editor.clearUndoHistory();
    setDocumentName(QStringLiteral("Untitled.rtf"));
    m_ruler->fillRulerTicks(m_editor.document()->defaultTextOption().tabStopDistance());
    m_editor.handleNeeded();
    showSelectionState();
    connect(&m_editor, &RichTextEdit::findDialogClosed, this, &MainWindow::focusEditor);
    m_characterCommands->fillColorMenus();
    // Underlines of other kinds, raised and lowered text, text backgrounds and the disabled
    // and hidden effects need the later versions of the control.
    const bool laterVersion = RichTextEdit::richEditVersion() >= 2;
    // Only these six commands depend on the control's version; each is enabled only when the
    // version is at least 2 and the command has a handler.
    for (const CommandId id : {CommandId::Superscript, CommandId::Subscript, CommandId::BackgroundColour,
                              CommandId::Underline, CommandId::ToggleDisabledText, CommandId::ToggleHiddenText})
        m_commands->action(id)->setEnabled(laterVersion && m_commands->available(id));
    m_editor.enableAdvancedTypography();
    readHelpLanguage();
}

// The windows that live as long as the main window, created hidden in this order: preview,
// numbering, page margins, header and footer, word count, history, character map, export
// progress, emoticons (those that exist).
void MainWindow::createCompanionWindows()
{
    m_previewCommands->createWindow();
    m_numberingDialog = new NumberingDialog(m_editor, this);
    m_wordCountDialog = new WordCountDialog(m_editor, this);
    m_fileList = new DocumentHistoryDialog(this);
    // The history dialog reaches the document only through these callbacks, so it asks to save
    // changes before it opens or clears.
    m_fileList->querySaveChanges = [this] { return querySaveChanges(); };
    m_fileList->openDocument = [this](const QString& path) { openDocument(path); };
    m_fileList->clearEditor = [this] { m_editor.clearAll(); };
    m_characterMapCommands->createWindows();
}

// showEvent calls this once, the first time the window shows; the states are shown before the
// settings load.
void MainWindow::firstShown()
{
    updateStatusBar();
    documentChanged();
    updatePasteCommands();
    focusEditor();
    loadSettings();
    // A recovered document comes before the one named on the command line, which the
    // user can open once the recovered one is dealt with.
    if (offerRecovery(*this, m_autosave->store(), m_recoveryQuestion))
        return;
    // Element 0 is the program name; the first argument after it is opened only when it names an
    // existing regular file, and the others are ignored.
    if (m_arguments.size() > 1 && QFileInfo(m_arguments.at(1)).isFile()) {
        openDocument(m_arguments.at(1));
        return;
    }
    try {
        BusyCursor busy;
        setDocumentName(QStringLiteral("Untitled.rtf"));
        m_editor.setModified(false);
        showModifiedState(false);
    } catch (const std::exception&) {
        // An empty document needs nothing from this step to be usable.
    }
}

void MainWindow::windowActivated()
{
    focusEditor();
}

void MainWindow::windowResized()
{
    // Every resize gives the right margin back to the window's width, even after the user dragged
    // it.
    m_session.defaultMarginPending = true;
    // Where the markers stand for a paragraph without indents, until the selection moves.
    m_ruler->firstInd().setCentreX(kGutterWidth);
    m_ruler->leftInd().setCentreX(kGutterWidth);
    m_paragraphCommands->applyDefaultRightMargin();
    m_paragraphCommands->applyEditorLayout();
    showSelectionState();
}

void MainWindow::windowPainted()
{
    m_paragraphCommands->applyEditorLayout();
}

bool MainWindow::mayClose()
{
    return querySaveChanges();
}

void MainWindow::fadeOutAndQuit()
{
    // A zero or negative duration skips the fade. Opacity falls linearly, for example to 0.5
    // halfway through. Each step handles non-input events for up to 15 ms and then sleeps 15 ms.
    if (m_fadeOutMs > 0) {
        // The platform's blend-and-hide: opacity down to nothing, then hidden.
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < m_fadeOutMs) {
            setWindowOpacity(1.0 - double(elapsed.elapsed()) / m_fadeOutMs);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 15);
            QThread::msleep(15);
        }
    }
    // This ends the application's event loop.
    QCoreApplication::quit();
}

void MainWindow::saveSettingsOnExit()
{
    try {
        saveSettings();
    } catch (const std::exception& error) {
        // The window is going away; say what was not kept rather than end the program.
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Error, QString::fromLocal8Bit(error.what()));
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        firstShown();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    windowResized();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    windowPainted();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowActivated();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Once closing has begun, later close events are accepted without a second prompt.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // The flag is set before the fade, because its processEvents may deliver another close event,
    // which must then pass straight through.
    m_closing = true;
    event->accept();
    m_previewCommands->releasePreview();
    fadeOutAndQuit();
}

bool MainWindow::event(QEvent* event)
{
    // Hints of menus and bars arrive as status tips; they take the whole status bar.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from handling the tip as well.
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// ---- Hints, mouse, protection, drops -------------------------------------------------------

void MainWindow::showHint(const QString& longHint)
{
    m_statusBar->setSimpleText(longHint);
}

void MainWindow::editorMousePressed(Qt::MouseButton button, const QPoint& globalPos)
{
    // The verb menu is updated for the click position before it pops up; popup does not block, and
    // other buttons do nothing.
    if (button == Qt::RightButton) {
        m_objectCommands->updateVerbMenu(*m_popupMenu, globalPos);
        m_popupMenu->popup(globalPos);
    }
}

void MainWindow::followLink(const QString& urlText, Qt::MouseButton button)
{
    openLink(urlText, button);
}

void MainWindow::confirmProtectedChange(int, int, bool& allowChange)
{
    // The range is ignored; the session flag alone decides.
    allowChange = m_session.allowProtectedChange;
}

namespace {

QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    // A null mime object or one without URLs yields an empty list; remote URLs are skipped.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

// Only the first file is opened. The window is raised first so the save prompt appears over it,
// and a cancelled prompt opens nothing.
void MainWindow::openDroppedFiles(const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return;
    raise();
    activateWindow();
    if (!querySaveChanges())
        return;
    openDocument(fileNames.first());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only when it carries at least one local file.
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    openDroppedFiles(files);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the viewport is filtered; any other object gets QMainWindow's handling.
    if (watched != m_editor.viewport())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        editorMousePressed(mouse->button(), mouse->globalPosition().toPoint());
        // Returning false lets the editor still handle the press, so the caret moves as usual.
        return false;
    }
    // Files go to the window; text dragged within the editor stays the editor's.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Without files, false leaves the drag to the editor's own text drag and drop.
        if (droppedFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        drop->acceptProposedAction();
        openDroppedFiles(files);
        return true;
    }
    default:
        return false;
    }
}

// ---- Operations other areas call --------------------------------------------------------------

bool MainWindow::querySaveChanges()
{
    // Areas that only know the window reach the file commands through these forwarders.
    return m_fileCommands->querySaveChanges();
}

void MainWindow::openDocument(const QString& fileName)
{
    m_fileCommands->openDocument(fileName);
}

void MainWindow::setDocumentName(const QString& fileName)
{
    m_fileCommands->setDocumentName(fileName);
}

void MainWindow::showModifiedState(bool modified)
{
    // Autosave is told first; panel 1 shows "Modified" or is cleared.
    m_autosave->modifiedStateShown(modified);
    m_statusBar->setPanelText(1, modified ? QStringLiteral("Modified") : QString());
}

void MainWindow::focusEditor()
{
    // Focus is set only on a visible, enabled editor.
    if (m_editor.isVisible() && m_editor.isEnabled())
        m_editor.setFocus();
}

void MainWindow::showSelectionState()
{
    // Setting the bar's controls raises their own change events; the flag makes those
    // no-ops. Restored rather than cleared, so that a nested call cannot end it early.
    const bool wasUpdating = std::exchange(m_session.updatingFormatBar, true);
    const auto restore = qScopeGuard([this, wasUpdating] { m_session.updatingFormatBar = wasUpdating; });
    m_paragraphCommands->placeRulerMarkers();
    m_characterCommands->showStyleState();
    m_paragraphCommands->showBulletState();
    m_characterCommands->showPositionState();
    m_characterCommands->showFontState();
    m_characterCommands->showEffectsState();
    m_paragraphCommands->showAlignmentState();
    updateStatusBar();
    // The default right margin is applied after the markers are placed.
    m_paragraphCommands->applyDefaultRightMargin();
}

void MainWindow::updateStatusBar()
{
    const QPoint caret = m_editor.caretPosition();
    // Caret positions are zero-based: y 4 and x 0 show "Line:   5  Col:   1", each number padded
    // to three places.
    m_statusBar->setPanelText(
        0, QString::asprintf("Line: %3d  Col: %3d", caret.y() + 1, caret.x() + 1));
    const TextCounts counts = m_wordCounter->counts();
    m_statusBar->setPanelText(3, QStringLiteral("Words: ") + QString::number(counts.words));
    m_statusBar->setPanelText(4, QStringLiteral("Characters: ") + QString::number(counts.characters()));
    // Copy, Cut and Save Selection As follow whether anything is selected; Object Properties is
    // enabled only when the selection is an object.
    const bool selected = m_editor.selectionLength() > 0;
    for (const CommandId id : {CommandId::Copy, CommandId::ContextCopy, CommandId::Cut, CommandId::ContextCut,
                              CommandId::SaveSelectionAs})
        enableCommand(id, selected);
    enableCommand(CommandId::ObjectProperties, m_editor.selectionKind() == skObject);
}

void MainWindow::documentChanged()
{
    showModifiedState(m_editor.modified());
    const bool canUndo = m_editor.canUndo();
    for (const CommandId id : {CommandId::Undo, CommandId::ContextUndo})
        enableCommand(id, canUndo);
    // The caption comes from the kind of the next undo step, so the menu names what it will undo;
    // Redo below works the same way.
    m_commands->action(CommandId::Undo)->setText(undoCaption(m_editor.undoKind()));
    const bool canRedo = m_editor.canRedo();
    for (const CommandId id : {CommandId::Redo, CommandId::ContextRedo})
        enableCommand(id, canRedo);
    m_commands->action(CommandId::Redo)->setText(redoCaption(m_editor.redoKind()));
}

void MainWindow::updatePasteCommands()
{
    // The paste commands are re-enabled on every clipboard change through the dataChanged
    // connection.
    const bool canPaste = m_editor.canPasteFromClipboard();
    for (const CommandId id : {CommandId::Paste, CommandId::ContextPaste, CommandId::PasteSpecial})
        enableCommand(id, canPaste);
}

void MainWindow::enableCommand(CommandId id, bool enabled)
{
    // The wanted state is combined with availability, so a command without a handler stays
    // disabled whatever the editor's state.
    m_commands->action(id)->setEnabled(enabled && m_commands->available(id));
}

} // namespace scrivolt
