// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The paragraph side of the window: alignment and bullet buttons, the paragraph and
// numbering dialogs, word wrap and the editor's right margin.

#include <QSize>

#include <memory>

class QActionGroup;
class QObject;

namespace scrivolt {

class CommandRegistry;
class RulerDrag;
class RichTextEdit;
class CommandHost;
struct DocumentSession;

class ParagraphCommands {
public:
    ParagraphCommands(CommandHost& host, DocumentSession& session);
    ~ParagraphCommands();

    void registerCommands(CommandRegistry& registry);

    // `tag`: 0 left, 1 right, 2 center, 3 justify; any other changes nothing.
    void alignParagraphs(int tag);
    void toggleBullets();
    void formatParagraph();
    void formatNumbering();
    void toggleWordWrap();
    void setRightMargin();
    void applyEditorLayout();
    void applyDefaultRightMargin();

    // The bullet button and the alignment buttons show the paragraph at the selection.
    void showBulletState();
    void showAlignmentState();
    // The ruler's three markers stand at the indents of the paragraph at the selection.
    void placeRulerMarkers();

    enum class Side { Left, Right };
    // An indent in points as an x on the ruler: from the left or right edge of the
    // editor's formatting rectangle.
    int indentToRulerX(int points, Side side) const;
    // A ruler x as an indent in points, truncated toward zero.
    int rulerXToIndent(int x, Side side) const;
    // The markers become draggable once the ruler exists.
    void connectRuler();

    // The editor's area inside its frame and scroll bars, whatever its margins.
    static QSize editorClientSize(const RichTextEdit& editor);

    // Window widths from which the text column keeps a fixed width.
    static constexpr int wideWindowWidth = 800;
    static constexpr int textColumnWidth = 652;
    static constexpr int largestRightMargin = 550;
    static constexpr int gutterWidth = 6;

private:
    void applyWindowMargin();

    CommandHost& m_host;
    DocumentSession& m_session;
    QActionGroup* m_alignGroup = nullptr;
    // Re-applies the layout whenever the editor's text area changes size.
    std::unique_ptr<QObject> m_layoutFollower;
    std::unique_ptr<RulerDrag> m_rulerDrag;
};

} // namespace scrivolt
