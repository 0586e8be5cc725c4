// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The properties of one picture or object: its type, size and source (the link source
// of a linked file), and whether it shows as its icon, which the user may change.

#include <QDialog>

class QCheckBox;
class QLabel;

namespace scrivolt {

struct ObjectDescription {
    QString typeName;   // the full type name, also in the caption
    qint64 size = 0;    // bytes held in the document
    QString source;     // empty when unknown
    bool linked = false;
    bool displayAsIcon = false;
    bool iconChangeable = false;
};

class ObjectPropertiesDialog : public QDialog {
public:
    explicit ObjectPropertiesDialog(const ObjectDescription& object, QWidget* parent = nullptr);

    bool displayAsIcon() const;

    QLabel* typeValue = nullptr;
    QLabel* sizeValue = nullptr;
    QLabel* sourceValue = nullptr;
    QCheckBox* iconBox = nullptr;
};

} // namespace scrivolt
