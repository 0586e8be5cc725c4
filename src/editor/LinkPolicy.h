// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Which links the program opens. A link is text from the document, so it may come from
// anyone: only web and mail links and links to existing local documents that are not
// programs or scripts are handed to the desktop.

#include <QString>
#include <QUrl>

namespace scrivolt {

struct LinkCheck {
    bool allowed = false;
    QUrl url;        // what the desktop is asked to open when allowed
    QString refusal; // the message for the user otherwise
};

LinkCheck checkLink(const QString& linkText);

// What a click on a link does: with the left button an allowed link is opened with the
// desktop's default handler, any other is refused with a warning; other buttons do
// nothing. True when the desktop accepted the link.
bool openLink(const QString& linkText, Qt::MouseButton button);

} // namespace scrivolt
