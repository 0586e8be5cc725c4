// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Services.h"

#include <type_traits>

namespace scrivolt {

// Replaces one service for the lifetime of the guard and puts the previous one back:
//   ScopedService guard(&Services::prompts, &scripted);
template <class T>
class ScopedService {
public:
    ScopedService(T* Services::*slot, std::type_identity_t<T>* replacement)
        : m_slot(slot), m_previous(services().*slot)
    {
        services().*m_slot = replacement;
    }
    ~ScopedService() { services().*m_slot = m_previous; }

    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* Services::*m_slot;
    T* m_previous;
};

} // namespace scrivolt
