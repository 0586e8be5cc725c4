// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/KeptField.h"

#include <QTextFormat>
#include <QVariantList>

#include <atomic>

namespace scrivolt {

namespace {

// The key on character formats that holds the list of fields.
constexpr int keptFieldProperty = QTextFormat::UserProperty + 121; // beside the kept headers' frame property

} // namespace

int newKeptFieldId()
{
    // The static atomic is set up once and shared across threads. A relaxed order is enough
    // because only distinct values matter. The first id is 1.
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::vector<KeptField> readKeptFields(const QTextFormat& format)
{
    std::vector<KeptField> fields;
    // Each entry must be [id, instruction, group], and other entries are skipped. The stored
    // order, outermost first, is kept.
    for (const QVariant& entry : format.property(keptFieldProperty).toList()) {
        const QVariantList parts = entry.toList();
        if (parts.size() == 3)
            fields.push_back({parts.at(0).toInt(), parts.at(1).toString(), keptGroupFromVariant(parts.at(2))});
    }
    return fields;
}

std::vector<int> keptFieldIds(const QTextFormat& format)
{
    std::vector<int> ids;
    for (const QVariant& entry : format.property(keptFieldProperty).toList()) {
        const QVariantList parts = entry.toList();
        // This uses the same length test as readKeptFields, so the ids match the fields it would
        // return one for one.
        if (parts.size() == 3)
            ids.push_back(parts.at(0).toInt());
    }
    return ids;
}

void setKeptFields(QTextFormat& format, const std::vector<KeptField>& fields)
{
    // An empty list clears the key rather than storing an empty list.
    if (fields.empty()) {
        format.clearProperty(keptFieldProperty);
        return;
    }
    QVariantList stored;
    for (const KeptField& field : fields)
        stored.append(QVariant(QVariantList{field.id, field.instruction, keptGroupToVariant(field.group)}));
    format.setProperty(keptFieldProperty, stored);
}

} // namespace scrivolt
