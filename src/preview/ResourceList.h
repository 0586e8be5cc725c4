// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// An owning list of shared drawing resources with a reference count per entry: an entry
// is freed when the last user releases it, or when the list is cleared.

#include <algorithm>
#include <memory>
#include <vector>

namespace scrivolt {

template <class T>
class ResourceList {
public:
    ResourceList() = default;
    ResourceList(const ResourceList&) = delete;
    ResourceList& operator=(const ResourceList&) = delete;

    // Appends an entry with one reference.
    T* adopt(std::unique_ptr<T> item)
    {
        m_items.push_back({std::move(item), 1});
        return m_items.back().item.get();
    }

    // An entry equal to `value` with one more reference when merging is on and there is
    // one, otherwise a new entry.
    T* share(const T& value)
    {
        if (m_mergeEqual) {
            for (Entry& entry : m_items) {
                if (*entry.item == value) {
                    ++entry.references;
                    return entry.item.get();
                }
            }
        }
        return adopt(std::make_unique<T>(value));
    }

    // Adds a reference to an entry; false for anything that is not one.
    bool addReference(const T* item)
    {
        Entry* entry = find(item);
        if (entry)
            ++entry->references;
        return entry != nullptr;
    }

    // Gives up one reference; the last frees the entry. Anything else is ignored.
    void release(const T* item)
    {
        const auto it = std::find_if(m_items.begin(), m_items.end(),
                                     [item](const Entry& e) { return e.item.get() == item; });
        if (it == m_items.end())
            return;
        if (--it->references <= 0)
            m_items.erase(it);
    }

    // Removes an entry whatever its references and hands it over; null for anything that
    // is not one.
    std::unique_ptr<T> take(const T* item)
    {
        const auto it = std::find_if(m_items.begin(), m_items.end(),
                                     [item](const Entry& e) { return e.item.get() == item; });
        if (it == m_items.end())
            return nullptr;
        std::unique_ptr<T> taken = std::move(it->item);
        m_items.erase(it);
        return taken;
    }
    // 0 for anything that is not an entry.
    int references(const T* item) const
    {
        const Entry* entry = const_cast<ResourceList*>(this)->find(item);
        return entry ? entry->references : 0;
    }

    bool contains(const T* item) const { return references(item) > 0; }
    int count() const { return int(m_items.size()); }
    T& at(int index) const { return *m_items.at(std::size_t(index)).item; }
    void clear() { m_items.clear(); }

    bool mergeEqual() const { return m_mergeEqual; }
    void setMergeEqual(bool merge) { m_mergeEqual = merge; }

private:
    struct Entry {
        std::unique_ptr<T> item;
        int references = 0;
    };

    Entry* find(const T* item)
    {
        for (Entry& entry : m_items) {
            if (entry.item.get() == item)
                return &entry;
        }
        return nullptr;
    }

    std::vector<Entry> m_items;
    bool m_mergeEqual = true;
};

} // namespace scrivolt
