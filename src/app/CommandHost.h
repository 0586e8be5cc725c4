// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The main window as its command areas see it. The areas include this, never the window's
// own header, so the window can own them without a cycle between the two.

#include <QString>

class QComboBox;
class QMenu;
class QWidget;

namespace scrivolt {

class ClockDisplay;
class CommandRegistry;
class DocumentHistoryDialog;
class FontSizeEdit;
class NumberingDialog;
class RichTextEdit;
class Ruler;
class WordCountDialog;

class CommandHost {
public:
    // The application title: the window's caption before a document is named, and the
    // first half of the caption afterwards.
    static constexpr const char* applicationTitle = "Scrivolt 2";

    // The window itself: the parent of dialogs and the object that closes or names it.
    virtual QWidget& asWidget() = 0;
    virtual RichTextEdit& editor() const = 0;
    virtual CommandRegistry& commands() = 0;

    // The bars around the editor.
    virtual Ruler& ruler() const = 0;
    virtual QComboBox& fontName() const = 0;
    virtual FontSizeEdit& fontSize() const = 0;
    virtual QMenu& colorMenu() const = 0;
    virtual QMenu& backgroundMenu() const = 0;
    virtual ClockDisplay& clock() const = 0;

    // The help file the help commands open: "WordEng.hlp" or "WordAfr.hlp".
    virtual QString helpFile() const = 0;
    virtual void setHelpFile(const QString& helpFile) = 0;

    // The windows that live beside the main one, created hidden with it.
    virtual NumberingDialog* numberingDialog() const = 0;
    virtual WordCountDialog* wordCountDialog() const = 0;
    virtual DocumentHistoryDialog* fileList() const = 0;

    // What the window shows of the document after a command changed it.
    virtual void focusEditor() = 0;
    virtual void showSelectionState() = 0;
    virtual void documentChanged() = 0;
    virtual void showModifiedState(bool modified) = 0;
    virtual void updateStatusBar() = 0;

    virtual void saveLastOpenFile() = 0;
    virtual void loadSettings() = 0;

protected:
    ~CommandHost() = default;
};

} // namespace scrivolt
