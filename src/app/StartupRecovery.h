// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// At start: the documents an earlier run left in the recovery folder are offered back.

#include "dialogs/RecoveryDialog.h"
#include "recovery/RecoveryStore.h"

#include <functional>
#include <utility>

namespace scrivolt {

class MainWindow;

// The user's answer about the offered entries: the choice and the rows it applies to.
using RecoveryAnswer = std::pair<RecoveryDialog::Choice, QList<int>>;
using RecoveryQuestion = std::function<RecoveryAnswer(const QList<RecoveryEntry>&)>;

// Shows RecoveryDialog over the window.
RecoveryAnswer askWithRecoveryDialog(QWidget* parent, const QList<RecoveryEntry>& entries);

// Offers the orphans of `store`, if any. A recovered document opens under its own name,
// modified, and its file becomes this run's recovery file; discarded entries are removed;
// the rest stay for a later start. A recovery file that cannot be read is reported and
// kept. True when a document was recovered into the editor.
bool offerRecovery(MainWindow& window, const RecoveryStore& store, const RecoveryQuestion& ask);

} // namespace scrivolt
