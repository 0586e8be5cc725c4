// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandRegistry.h"

#include <QAction>

#include <stdexcept>

namespace scrivolt {

// Every action created here takes the owner as its Qt parent, and every handler connection uses it
// as context, so the actions and their connections are deleted along with the owner.
CommandRegistry::CommandRegistry(QObject* owner) : m_owner(owner) {}

QAction* CommandRegistry::add(const CommandSpec& spec)
{
    // The check comes before anything is created, so a duplicate leaves no orphan action and the
    // first declaration stays in the map.
    if (contains(spec.id))
        throw std::logic_error("command declared twice: " + commandName(spec.id).toStdString());
    auto* action = new QAction(spec.caption, m_owner);
    action->setObjectName(commandName(spec.id));
    action->setShortcut(spec.shortcut);
    action->setToolTip(shortHint(spec.hint));
    action->setStatusTip(longHint(spec.hint));
    // The lambda holds its own copy of the handler, so the spec may go out of scope once add
    // returns.
    if (spec.handler)
        QObject::connect(action, &QAction::triggered, m_owner, [handler = spec.handler] { handler(); });
    else
        action->setEnabled(false);
    // Because contains was checked above, this emplace always inserts; available records whether a
    // handler was given.
    m_actions.emplace(spec.id, Entry{action, bool(spec.handler)});
    return action;
}

void CommandRegistry::add(std::initializer_list<CommandSpec> specs)
{
    for (const CommandSpec& spec : specs)
        add(spec);
}

QAction* CommandRegistry::action(CommandId id) const
{
    const auto found = m_actions.find(id);
    if (found == m_actions.end())
        throw std::out_of_range("no command " + commandName(id).toStdString());
    return found->second.action;
}

bool CommandRegistry::available(CommandId id) const
{
    const auto found = m_actions.find(id);
    return found != m_actions.end() && found->second.available;
}

QString CommandRegistry::shortHint(const QString& hint)
{
    // Field 0 is the text before the first bar: "Save|Saves the document" gives "Save", and a hint
    // without a bar is returned whole.
    return hint.section(QLatin1Char('|'), 0, 0);
}

// section from field 1 with no end takes everything after the first bar, later bars included, so
// "a|b|c" gives "b|c".
QString CommandRegistry::longHint(const QString& hint)
{
    // A hint without a bar uses its one text for both.
    return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
}

} // namespace scrivolt
