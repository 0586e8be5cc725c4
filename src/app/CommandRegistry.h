// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Every command of the main window is declared once, by the area that handles it, as a
// QAction kept here under its CommandId (the action's objectName is the id's name). Menus,
// bars and the context menu are assembled elsewhere from lists of these ids, so creation,
// wiring and placement stay apart.

#include "app/CommandId.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QObject;

namespace scrivolt {

struct CommandSpec {
    CommandId id;
    QString caption;      // with its "&" accelerator
    QKeySequence shortcut;
    QString hint;         // "short|long": tooltip and status bar text
    // Empty for a command whose work is not available yet: the action is shown disabled.
    std::function<void()> handler;
};

class CommandRegistry {
public:
    explicit CommandRegistry(QObject* owner);

    // Creates the action. A second declaration of one id is a programming error and throws
    // std::logic_error, so two areas cannot silently claim the same command.
    QAction* add(const CommandSpec& spec);
    // Declares a table of commands in order.
    void add(std::initializer_list<CommandSpec> specs);

    // Throws std::out_of_range for an id nobody declared.
    QAction* action(CommandId id) const;
    bool contains(CommandId id) const { return m_actions.count(id) != 0; }
    // True when the command has a handler; enabling rules never enable one that has none.
    bool available(CommandId id) const;

    static QString shortHint(const QString& hint);
    static QString longHint(const QString& hint);

private:
    struct Entry {
        QAction* action;
        bool available;
    };

    QObject* m_owner;
    std::map<CommandId, Entry> m_actions;
};

} // namespace scrivolt
