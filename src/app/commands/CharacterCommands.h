// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The character side of the window: the format bar's font, size, style, position and
// colour controls, the font and colour dialogs, the underline kinds, and protected,
// disabled and hidden text; and how all of them show the text at the selection.

#include "document/TextModel.h"

#include <QStringList>

#include <array>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;

namespace scrivolt {

class CommandRegistry;
enum class CommandId;
class CommandHost;
struct DocumentSession;
class TextAttributes;

struct ColorChoice {
    const char* caption;
    ColorValue color;
};

// The colour menus' entries: the text colours first, then the backgrounds; each half the
// sixteen standard colours and the automatic one.
extern const std::array<ColorChoice, 34> colorChoices;

class CharacterCommands {
public:
    CharacterCommands(CommandHost& host, DocumentSession& session);

    void registerCommands(CommandRegistry& registry);
    // Connects the format bar's boxes and the colour menus once the bars exist.
    void connectFormatBar();

    // The selection when one character or more is selected, else the word at the caret;
    // decided afresh at every call.
    TextAttributes& commandAttributes();

    // The parts of the window's synchronisation with the selection that are about characters.
    void showStyleState();
    void showPositionState();
    void showFontState();
    void showEffectsState();

    void applyFontName(const QString& name);
    void confirmFontName();
    void applyFontSize();
    void fontSizeKeyPressed(int key);
    // Bold and Italic serve the menu and the format bar: one action each.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void applyVerticalPosition();
    void fillFontColourMenu();
    void fillBackgroundColourMenu();
    void applyFontColour(QAction* item);
    void applyBackgroundColour(QAction* item);
    // Empties both colour menus and fills them from colorChoices.
    void fillColorMenus();
    void chooseMoreFontColour();
    void chooseMoreBackgroundColour();
    void chooseFont();
    // The menu items, called after the item has toggled its own check.
    void underlineText();
    void toggleProtectedText();
    void toggleDisabledText();
    void toggleHiddenText();
    void setUnderlineType(UnderlineType kind);

    static constexpr int fontListWidth = 290;
    // The font box's list: every family once, however many foundries provide it, and the
    // common document fonts the system draws with a metric-compatible stand-in.
    static QStringList fontBoxFamilies();

private:
    // `item`: a menu item kept in step with the button.
    void toggleStyle(CommandId id, FontStyle style, std::optional<CommandId> item = {});
    void checkColorEntries(QMenu& menu, ColorValue current);
    QAction& action(CommandId id);

    CommandHost& m_host;
    DocumentSession& m_session;
};

} // namespace scrivolt
